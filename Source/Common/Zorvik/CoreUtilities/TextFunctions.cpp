/*
 * Searches, parses, copies and matches plain C strings, with null handled before the C library
 * sees it. Positions and lengths are int, and the searches treat a negative start as 0. Letter
 * case is folded for ASCII only, and numbers are parsed in the classic locale, so neither depends
 * on the locale the process has set.
 */
#include "Zorvik/CoreUtilities/TextFunctions.h"

#include "Zorvik/CoreUtilities/CClassicLocaleScope.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace Zorvik::CoreUtilities {

namespace {

char ToLowerAscii(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// Bytes outside a-z pass unchanged, so the multi-byte characters of a UTF-8 text stay intact.
char ToUpperAscii(char ch)
{
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

} // namespace

bool StrEqual(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::strcmp(a, b) == 0;
}

int StrLength(const char* text)
{
    if (text == nullptr)
        return 0;
    const size_t length = std::strlen(text);
    return length > INT_MAX ? INT_MAX : static_cast<int>(length);
}

int StrFind(const char* text, const char* pattern, int start)
{
    if (start < 0)
        start = 0;
    // A null text counts as length 0 and ends here too, and so does an empty pattern sought in an
    // empty text.
    if (pattern == nullptr || start >= StrLength(text))
        return -1;
    const char* found = std::strstr(text + start, pattern);
    return found != nullptr ? static_cast<int>(found - text) : -1;
}

int StrFindChar(const char* text, char ch, int start)
{
    if (start < 0)
        start = 0;
    const int length = StrLength(text);
    if (text == nullptr || start > length)
        return -1;
    // The extra byte takes in the terminator: seeking the zero character in "abc" gives 3, also
    // from start 3.
    const void* found = std::memchr(text + start, ch, static_cast<size_t>(length - start) + 1);
    return found != nullptr ? static_cast<int>(static_cast<const char*>(found) - text) : -1;
}

int StrFindAnyOf(const char* text, const char* set, int start)
{
    if (start < 0)
        start = 0;
    if (start >= StrLength(text))
        return -1;
    // strcspn stops at the terminator when nothing matches: "abc" with set "x" from 1 gives 1 + 2
    // = 3, the length.
    return start + static_cast<int>(std::strcspn(text + start, set != nullptr ? set : ""));
}

int StrReverseFindChar(const char* text, char ch, int n)
{
    if (text == nullptr)
        return -1;
    const int length = StrLength(text);
    // The search begins on the terminator itself when n does not shorten it, so seeking the zero
    // character gives the length.
    const int last = n > 0 && n < length ? n : length;
    for (int i = last; i >= 0; --i) {
        if (text[i] == ch)
            return i;
    }
    return -1;
}

int StrToDouble(const char* text, double& value)
{
    if (text == nullptr)
        return 0;
    char* end = nullptr;
    // A text without a number sets value to 0 and returns 0; only a null text leaves value as it
    // was.
    value = strtod_l(text, &end, GetClassicLocale());
    return static_cast<int>(end - text);
}

int StrToInt(const char* text, int& value, int base)
{
    if (text == nullptr)
        return 0;
    char* end = nullptr;
    const long parsed = strtol_l(text, &end, base, GetClassicLocale());
    // long is wider than int here: clamp as a 32-bit strtol would.
    value = parsed > INT_MAX ? INT_MAX : parsed < INT_MIN ? INT_MIN : static_cast<int>(parsed);
    // Leading blanks and the sign count as consumed: " 42x" gives 3.
    return static_cast<int>(end - text);
}

void StrToUpper(char* text)
{
    if (text == nullptr)
        return;
    for (; *text != '\0'; ++text)
        *text = ToUpperAscii(*text);
}

char* StrDuplicate(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const std::size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}

void CapitalizeFirst(char* text)
{
    if (text != nullptr && *text != '\0')
        *text = ToUpperAscii(*text);
}

bool HasWildcard(const char* text)
{
    return text != nullptr && std::strchr(text, '*') != nullptr;
}

// Walks both texts with one pointer each and remembers the latest star: patternStar is the pattern
// just after it, textStar the place in the text from which that part is tried again.
bool MatchWildcard(const char* text, const char* pattern, bool caseSensitive, char stop)
{
    if (text == nullptr)
        text = "";
    if (pattern == nullptr)
        pattern = "";
    const auto ends = [stop](char ch) { return ch == '\0' || ch == stop; };
    const auto same = [caseSensitive](char a, char b) {
        return caseSensitive ? a == b : ToLowerAscii(a) == ToLowerAscii(b);
    };
    const char* t = text;
    const char* p = pattern;
    const char* patternStar = nullptr;
    const char* textStar = nullptr;
    for (;;) {
        if (ends(*t)) {
            if (ends(*p))
                return true;
            if (*p == '*') {
                // A star may match nothing, so one left over at the end of the text is skipped.
                ++p;
                continue;
            }
            // The text ran out before the pattern: the part after the star is tried again from
            // textStar, which moves on by one each time. "aaab" against "*aab" passes over the
            // match at 1 in the first walk and finds it in the restart from there.
            if (textStar == nullptr || ends(*textStar))
                return false;
            t = textStar;
            p = patternStar;
            ++textStar;
            continue;
        }
        if (same(*t, *p)) {
            ++t;
            ++p;
            continue;
        }
        if (*p == '*') {
            ++p;
            patternStar = p;
            textStar = t;
            // A star at the pattern's end takes whatever is left of the text.
            if (ends(*p))
                return true;
            continue;
        }
        if (patternStar == nullptr)
            return false;
        // A match begun after the star broke off: the pattern goes back to the star, and the
        // current character may already begin a new match, as the second "a" of "aab" does for
        // "*ab".
        if (p != patternStar) {
            p = patternStar;
            if (same(*t, *p))
                ++p;
        }
        ++t;
    }
}

bool ContainsToken(const char* token, const char* list, char separator)
{
    if (token == nullptr || list == nullptr)
        return false;
    const size_t tokenLength = std::strlen(token);
    if (tokenLength == 0 || tokenLength > std::strlen(list))
        return false;
    // A hit counts only as a whole item: "b" in "ab,b" is passed over at 1, where "a" stands
    // before it, and accepted at 3.
    for (const char* found = std::strstr(list, token); found != nullptr;
         found = std::strstr(found + tokenLength, token)) {
        const bool startsItem = found == list || found[-1] == separator;
        const bool endsItem = found[tokenLength] == '\0' || found[tokenLength] == separator;
        if (startsItem && endsItem)
            return true;
    }
    return false;
}

} // namespace Zorvik::CoreUtilities
