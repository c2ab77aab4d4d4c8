/*
 * Shortens text held as a vector of whole UTF-8 characters. AbbreviateText works out how many
 * characters must go beyond the spaces; when the spaces alone are enough, RemoveSpacesToFit does
 * the work. Otherwise the words go through a series of passes that share one budget, each pass
 * giving up less readable text than the next, and are joined without spaces. What the passes could
 * not save is cut from the end.
 */
#include "Zorvik/Graphics/AbbreviateText.h"

#include <algorithm>
#include <cstring>

namespace Zorvik::Graphics {

namespace {

// ASCII only, whatever the process locale: other characters are never dropped as letters or
// punctuation.
bool IsLowerLetter(const std::string& c)
{
    return c.size() == 1 && c[0] >= 'a' && c[0] <= 'z';
}

bool IsPunctuationThatMayGo(const std::string& c)
{
    // Parentheses are held back from every pass, so only the final cut in AbbreviateText can
    // remove them.
    if (c.size() != 1 || c[0] == '(' || c[0] == ')')
        return false;
    auto b = static_cast<unsigned char>(c[0]);
    // The four ranges are the ASCII punctuation around the digits and letters; space (32) is
    // outside them.
    return (b >= 33 && b <= 47) || (b >= 58 && b <= 64) || (b >= 91 && b <= 96) || (b >= 123 && b <= 126);
}

bool IsInnerVowel(const std::string& c)
{
    // The search string's own terminator would match a zero character, hence the last test.
    return c.size() == 1 && std::strchr("aeiouy", c[0]) != nullptr && c[0] != '\0';
}

std::string JoinCharacters(const CTextCharacters& characters)
{
    std::string text;
    for (const std::string& c : characters)
        text += c;
    return text;
}

// Drops, from the end towards index first, the characters the test picks while budget is left.
template <typename TTest>
int DropFromEnd(CTextCharacters& word, int budget, std::size_t first, TTest drops)
{
    // Going backwards, an erase moves only characters already tested, so index i and its left
    // neighbour are still in place for the next test. The decrement inside the condition lets the
    // unsigned index stop at first without wrapping round into the loop.
    for (std::size_t i = word.size(); i-- > first && budget > 0;) {
        if (drops(word, i)) {
            word.erase(word.begin() + static_cast<std::ptrdiff_t>(i));
            --budget;
        }
    }
    return budget;
}

} // namespace

CTextCharacters SplitCharacters(const char* text)
{
    CTextCharacters characters;
    if (text == nullptr)
        return characters;
    for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p != 0;) {
        // The lead byte's high bits give the length: 0xE2 >> 4 is 0xE, so three bytes. A stray
        // continuation byte matches no pattern and counts as one.
        std::size_t length = *p < 0x80 ? 1 : (*p >> 5) == 0x6 ? 2 : (*p >> 4) == 0xE ? 3 : (*p >> 3) == 0x1E ? 4 : 1;
        std::size_t valid = 1;
        // The terminating zero is not a continuation byte, so a sequence cut off at the end of the
        // text is not read past it.
        while (valid < length && (p[valid] & 0xC0) == 0x80)
            ++valid;
        // A broken sequence gives up only its lead byte, and the bytes after it are examined
        // afresh: E2 82 41 becomes three characters.
        if (valid < length)
            length = 1;
        characters.emplace_back(reinterpret_cast<const char*>(p), length);
        p += length;
    }
    return characters;
}

bool IsDroppableCharacter(const std::string& character, bool punctuationMayGo)
{
    return IsLowerLetter(character) || (punctuationMayGo && IsPunctuationThatMayGo(character));
}

int DropPunctuation(CTextCharacters& word, int budget)
{
    return DropFromEnd(word, budget, 0, [](const CTextCharacters& w, std::size_t i) { return IsPunctuationThatMayGo(w[i]); });
}

int DropInnerVowels(CTextCharacters& word, int budget)
{
    // Starting at 1 keeps the first character, but a vowel at the end may go: "area" with a budget
    // of 3 becomes "ar" and 1 is returned.
    return DropFromEnd(word, budget, 1, [](const CTextCharacters& w, std::size_t i) { return IsInnerVowel(w[i]); });
}

int DropDoubledLetters(CTextCharacters& word, int budget, bool punctuationMayGo)
{
    // The right one of two equal neighbours goes, so "balloon" with enough budget becomes "balon".
    // The lower bound of 1 also keeps i - 1 inside the word.
    return DropFromEnd(word, budget, 1, [punctuationMayGo](const CTextCharacters& w, std::size_t i) {
        return w[i] == w[i - 1] && IsDroppableCharacter(w[i], punctuationMayGo);
    });
}

int DropInnerLowerCase(CTextCharacters& word, int budget, bool punctuationMayGo)
{
    // Both end characters are set aside so that the inner ones go first; the last character
    // follows only if budget remains. "strength" with a budget of 7 loses six inner letters, then
    // the "h", and leaves "s".
    if (word.size() >= 3) {
        CTextCharacters inner(word.begin() + 1, word.end() - 1);
        budget = DropFromEnd(inner, budget, 0, [punctuationMayGo](const CTextCharacters& w, std::size_t i) {
            return IsDroppableCharacter(w[i], punctuationMayGo);
        });
        CTextCharacters rebuilt{word.front()};
        rebuilt.insert(rebuilt.end(), inner.begin(), inner.end());
        rebuilt.push_back(word.back());
        word = rebuilt;
    }
    if (word.size() >= 2 && budget > 0 && IsDroppableCharacter(word.back(), punctuationMayGo)) {
        word.pop_back();
        --budget;
    }
    return budget;
}

std::vector<CTextCharacters> SplitWords(const CTextCharacters& text)
{
    // Starting with one empty word means back() is valid from the first character on; the empty
    // words left by leading, trailing or repeated spaces are erased below.
    std::vector<CTextCharacters> words(1);
    for (const std::string& c : text) {
        if (c == " ")
            words.emplace_back();
        else
            words.back().push_back(c);
    }
    std::erase_if(words, [](const CTextCharacters& w) { return w.empty(); });
    return words;
}

Core::CCharString RemoveSpacesToFit(const Core::CCharString& text, int maximumLength)
{
    CTextCharacters characters = SplitCharacters(text.GetString());
    int toDrop = static_cast<int>(characters.size()) - maximumLength;
    // Every single space separates two words, so two spaces in a row leave an empty word.
    std::string result;
    // Built from the back so that the last spaces go first: "a b c" with a maximum of 4 becomes "a
    // bc". With too few spaces the result stays longer than the maximum.
    for (std::size_t i = characters.size(); i-- > 0;) {
        if (characters[i] == " " && toDrop > 0) {
            --toDrop;
            continue;
        }
        result.insert(0, characters[i]);
    }
    return Core::CCharString(result.c_str());
}

Core::CCharString AbbreviateText(const Core::CCharString& text, int maximumLength, bool punctuationMayGo)
{
    if (maximumLength < 0)
        return Core::CCharString("");
    CTextCharacters characters = SplitCharacters(text.GetString());
    int length = static_cast<int>(characters.size());
    if (length < maximumLength)
        return text;
    int spaces = static_cast<int>(std::count(characters.begin(), characters.end(), std::string(" ")));
    // Once other characters must go, all spaces go as well, so they are taken off the budget
    // first. "Hello World" with a maximum of 8 gives 11 - 8 - 1 = 2, and the vowel pass makes it
    // "HellWrld".
    int budget = length - maximumLength - spaces;
    if (budget <= 0)
        return RemoveSpacesToFit(text, maximumLength);

    std::vector<CTextCharacters> words = SplitWords(characters);
    // The last word is shortened first, and the loop ends as soon as the budget is used up, which
    // turns the later passes into no-ops.
    auto runPass = [&words, &budget](auto pass) {
        for (std::size_t i = words.size(); i-- > 0 && budget > 0;)
            budget = pass(words[i], budget);
    };
    if (punctuationMayGo)
        runPass([](CTextCharacters& w, int b) { return DropPunctuation(w, b); });
    runPass([](CTextCharacters& w, int b) { return DropInnerVowels(w, b); });
    runPass([punctuationMayGo](CTextCharacters& w, int b) { return DropDoubledLetters(w, b, punctuationMayGo); });
    runPass([punctuationMayGo](CTextCharacters& w, int b) { return DropInnerLowerCase(w, b, punctuationMayGo); });

    CTextCharacters joined;
    for (const CTextCharacters& word : words)
        joined.insert(joined.end(), word.begin(), word.end());
    // Capitals, digits and non-ASCII characters survive the passes, so the rest is cut off the
    // end: "ABCDEF" with a maximum of 4 still has a budget of 2 here and becomes "ABCD".
    if (budget > 0)
        joined.resize(joined.size() > static_cast<std::size_t>(budget) ? joined.size() - budget : 0);
    return Core::CCharString(JoinCharacters(joined).c_str());
}

} // namespace Zorvik::Graphics
