/*
 * Pins down the edge cases of the small C-string helpers: null texts, start positions outside the
 * text, characters consumed by number parsing, wildcard matching and token lists. Mostly each case
 * is one call with its expected result, and the larger sets are tables run by a loop. Callers rely
 * on the exact return values, since the searches use both -1 and the text length to say that
 * nothing was found.
 */
#include "Zorvik/CoreUtilities/TextFunctions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>

using namespace Zorvik::CoreUtilities;

namespace {

TEST(TextFunctions, NullTexts)
{
    EXPECT_TRUE(StrEqual(nullptr, nullptr));
    // Null and the empty text are different here, whereas MatchWildcard takes null as empty.
    EXPECT_FALSE(StrEqual(nullptr, ""));
    EXPECT_FALSE(StrEqual("", nullptr));
    EXPECT_TRUE(StrEqual("ab", "ab"));
    EXPECT_FALSE(StrEqual("ab", "aB"));
    EXPECT_EQ(StrLength(nullptr), 0);
    EXPECT_EQ(StrLength("abc"), 3);
    EXPECT_EQ(StrFind(nullptr, "a", 0), -1);
    EXPECT_EQ(StrFindChar(nullptr, 'a', 0), -1);
    EXPECT_EQ(StrFindAnyOf(nullptr, "a", 0), -1);
    EXPECT_EQ(StrReverseFindChar(nullptr, 'a', 0), -1);
    double d = 4.0;
    int i = 4;
    EXPECT_EQ(StrToDouble(nullptr, d), 0);
    EXPECT_EQ(StrToInt(nullptr, i, 10), 0);
    EXPECT_EQ(d, 4.0) << "output untouched for null";
    EXPECT_EQ(i, 4);
    // These two return nothing to compare; the test passes if they leave null alone without
    // crashing.
    StrToUpper(nullptr);
    CapitalizeFirst(nullptr);
    EXPECT_FALSE(HasWildcard(nullptr));
    EXPECT_FALSE(ContainsToken(nullptr, "a", ';'));
    EXPECT_FALSE(ContainsToken("a", nullptr, ';'));
}

TEST(TextFunctions, Searches)
{
    EXPECT_EQ(StrFind("abcabc", "ca", 0), 2);
    // Starting at 2 skips the hit at 1, and the result 4 counts from the start of the text, not
    // from the start position.
    EXPECT_EQ(StrFind("abcabc", "bc", 2), 4);
    EXPECT_EQ(StrFind("abc", "c", 3), -1) << "start at the length";
    EXPECT_EQ(StrFind("abc", "a", -5), 0) << "negative start counts as 0";
    EXPECT_EQ(StrFind("abc", nullptr, 0), -1);

    EXPECT_EQ(StrFindChar("abc", '\0', 0), 3) << "the terminator is found";
    EXPECT_EQ(StrFindChar("abc", 'b', 2), -1);
    EXPECT_EQ(StrFindChar("abc", 'a', 9), -1) << "start past the end";

    EXPECT_EQ(StrFindAnyOf("abc", "x", 0), 3) << "none: the length";
    EXPECT_EQ(StrFindAnyOf("abc", "x", 3), -1);
    // The slash at 1 lies before the start, so the backslash at 3 is the first hit. A null set, as
    // in the next line, acts like a set that matches nothing and gives the length.
    EXPECT_EQ(StrFindAnyOf("a/b\\c", "\\/", 2), 3);
    EXPECT_EQ(StrFindAnyOf("abc", nullptr, 1), 3);

    // Here the start is where the backward search begins, and 0 stands for the end of the text.
    // From 2 the slash at 3 is out of reach and the one at 1 is found; a start past the end, such
    // as 99, acts like the end.
    EXPECT_EQ(StrReverseFindChar("a/b/c", '/', 0), 3);
    EXPECT_EQ(StrReverseFindChar("a/b/c", '/', 2), 1);
    EXPECT_EQ(StrReverseFindChar("a/b/c", '/', 99), 3);
    EXPECT_EQ(StrReverseFindChar("abc", '/', 0), -1);
}

TEST(TextFunctions, NumbersReportTheCharactersConsumed)
{
    // The consumed count includes leading spaces, sign and prefix: "  -8" gives 4 for two spaces,
    // the minus and the digit. A number too large for int is still consumed whole, all 11 digits,
    // while its value stops at INT_MAX.
    const struct {
        const char* text;
        int base;
        int consumed;
        int value;
    } ints[] = {
        {"12abc", 10, 2, 12},
        {"  -8", 10, 4, -8},
        {"0x1F", 16, 4, 31},
        {"zz", 10, 0, 0},
        {"99999999999", 10, 11, INT_MAX},
    };
    for (const auto& row : ints) {
        // Starting from -1 shows that "zz" writes a 0 even though nothing is consumed; only a null
        // text leaves the output alone.
        int value = -1;
        EXPECT_EQ(StrToInt(row.text, value, row.base), row.consumed) << row.text;
        EXPECT_EQ(value, row.value) << row.text;
    }
    double value = 0.0;
    EXPECT_EQ(StrToDouble("0.25;", value), 4);
    EXPECT_EQ(value, 0.25);
}

TEST(TextFunctions, CaseChangesInPlace)
{
    char text[] = "mixed Case 1";
    StrToUpper(text);
    EXPECT_STREQ(text, "MIXED CASE 1");
    char word[] = "reverb";
    CapitalizeFirst(word);
    EXPECT_STREQ(word, "Reverb");
    // The array holds just the terminator, so there is no letter to change and nothing behind it
    // may be touched.
    char empty[] = "";
    CapitalizeFirst(empty);
    EXPECT_STREQ(empty, "");
}

TEST(TextFunctions, MatchWildcard)
{
    // A star may take any number of characters, none included, and the pattern must cover the
    // whole text. In "abcbc" against "a*bc" the first "bc" leaves two characters over, so the star
    // has to take "bc" and let the pattern end on the second one. A stop of '\0' means that only
    // the terminator ends the texts.
    const struct {
        const char* text;
        const char* pattern;
        bool caseSensitive;
        char stop;
        bool matches;
    } rows[] = {
        {"Reverb.dll", "*.dll", true, '\0', true},
        {"reverb.DLL", "*.dll", true, '\0', false},
        {"reverb.DLL", "*.dll", false, '\0', true},
        {"abc", "a*d", true, '\0', false},
        {"abc", "*", true, '\0', true},
        {"", "*", true, '\0', true},
        {"", "", true, '\0', true},
        {"abc", "", true, '\0', false},
        {"abc", "abc", true, '\0', true},
        {"abc", "ab", true, '\0', false},
        {"ab;cd", "ab", true, ';', true},      // the stop character ends the text
        {"ab", "ab;zz", true, ';', true},      // and the pattern
        {"mississippi", "*sip*", true, '\0', true},
        {"mississippi", "m*iss*ppi", true, '\0', true},
        {"aab", "*ab", true, '\0', true},       // the star must retry after a partial match
        {"abcbc", "a*bc", true, '\0', true},
        {"abcbd", "a*bc", true, '\0', false},
        {"x.txt.bak", "*.txt", true, '\0', false},
        {"ABC", "a*C", false, '\0', true},
        {"\xC3\x89T\xC3\x89", "\xC3\xA9*", false, '\0', false}, // only A-Z fold
        {nullptr, "*", true, '\0', true},       // null as the empty text
        {"a", nullptr, true, '\0', false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(MatchWildcard(row.text, row.pattern, row.caseSensitive, row.stop), row.matches)
            << (row.text ? row.text : "(null)") << " ~ " << (row.pattern ? row.pattern : "(null)");
    }
    EXPECT_TRUE(HasWildcard("a*"));
    // Only the star is a wildcard; a question mark is an ordinary character.
    EXPECT_FALSE(HasWildcard("a?"));
}

TEST(TextFunctions, ContainsToken)
{
    // A token counts only as a whole item between separators. In "ab;b" the "b" at 1 is the tail
    // of "ab", so the search has to go on to the item at 3.
    const struct {
        const char* token;
        const char* list;
        bool contained;
    } rows[] = {
        {"b", "a;b;c", true},
        {"b", "a;bb;c", false},     // a longer item does not count
        {"bb", "a;b", false},
        {"a", "a;b", true},         // first item
        {"c", "a;b;c", true},       // last item
        {"b", "ab;b", true},        // a first occurrence that does not count, then one that does
        {"", "a;b", false},
        {"abc", "abc", true},
        {"abcd", "abc", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ContainsToken(row.token, row.list, ';'), row.contained) << row.token << " in " << row.list;
}

} // namespace

TEST(TextFunctions, StrDuplicateGivesAnOwnedCopyOrNull)
{
    EXPECT_EQ(StrDuplicate(nullptr), nullptr);
    char text[] = "abc";
    // Holding the copy in unique_ptr<char[]> releases it with delete[], so StrDuplicate has to
    // allocate with new[].
    std::unique_ptr<char[]> copy(StrDuplicate(text));
    text[0] = 'X';
    EXPECT_STREQ(copy.get(), "abc");
    std::unique_ptr<char[]> empty(StrDuplicate(""));
    EXPECT_STREQ(empty.get(), "");
}
