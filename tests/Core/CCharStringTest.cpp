/*
 * Checks a text class down to its storage: how large a block it takes, when it keeps, grows or
 * frees it, and who owns it after a hand-over. The storage count includes the closing zero byte,
 * so it is the length plus one, or 0 when nothing is stored; the capacity is the size of the
 * block. Many edits take a flag that allows shrinking. The later tests cover editing with the
 * string's own text as argument, locale-independent formatting and parsing, comparing, searching,
 * substrings and number conversion.
 */
#include "Zorvik/Core/CCharString.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

using Zorvik::Core::CCharString;

namespace {

// No storage and an empty text read the same through GetString but differ in the count. The single
// zero byte of "" is rounded up to a block of 4.
TEST(CCharStringStorage, NullTextHasNoStorageAndEmptyTextTakesOneZeroByte)
{
    CCharString s(nullptr);
    EXPECT_EQ(s.GetStorageCount(), 0);
    EXPECT_EQ(s.GetCapacity(), 0);
    EXPECT_STREQ(s.GetString(), "");
    EXPECT_EQ(s.GetLength(), 0);

    s = "";
    EXPECT_EQ(s.GetStorageCount(), 1);
    EXPECT_EQ(s.GetCapacity(), 4);
    EXPECT_STREQ(s.GetString(), "");
}

TEST(CCharStringStorage, AppendingOneCharacterAtATimeGrowsByHalfRoundedToFour)
{
    // capacity expected once the string has reached each length
    const struct {
        // Each pair of rows gives the first and last length served by one block, so growing too
        // early or too late both fail. The string is kept from row to row, so the lengths must
        // ascend.
        int length;
        int capacity;
    } rows[] = {
        {1, 4}, {3, 4},             // counts 2..4 fit the first block
        {4, 8}, {7, 8},             // count 5 needs more: max(5, 6) -> 8
        {8, 12}, {11, 12},          // count 9: max(9, 12) -> 12
        {12, 20}, {19, 20},         // count 13: max(13, 18) -> 20
        {20, 32},                   // count 21: max(21, 30) -> 32
    };
    CCharString s;
    int length = 0;
    for (const auto& row : rows) {
        while (length < row.length) {
            s.Append("x");
            ++length;
        }
        EXPECT_EQ(s.GetLength(), row.length);
        EXPECT_EQ(s.GetStorageCount(), row.length + 1);
        EXPECT_EQ(s.GetCapacity(), row.capacity) << "length " << row.length;
    }
    EXPECT_EQ(std::string(s.GetString()), std::string(20, 'x'));
}

TEST(CCharStringStorage, ShrinksOnlyWhenAllowedAndBelowTwoThirds)
{
    CCharString s("0123456789abcdefghi"); // count 20, capacity 20
    ASSERT_EQ(s.GetCapacity(), 20);

    // Two thirds of 20 is 13 in whole numbers. Twelve characters and the zero byte make exactly
    // 13, which is not enough to shrink.
    s.Truncate(12, true); // count 13 is not below 13
    EXPECT_EQ(s.GetCapacity(), 20);
    s.Truncate(11, false); // count 12 below two thirds, but shrinking not allowed
    EXPECT_EQ(s.GetCapacity(), 20);
    // The count of 12 would now allow shrinking, but a truncation that cuts nothing returns before
    // the capacity is looked at.
    s.Truncate(11, true);
    EXPECT_EQ(s.GetCapacity(), 20) << "same length: nothing to do";
    s.Truncate(10, true); // count 11 -> 12
    EXPECT_EQ(s.GetCapacity(), 12);
    EXPECT_STREQ(s.GetString(), "0123456789");
}

TEST(CCharStringStorage, ClearKeepsOrFreesTheBlock)
{
    CCharString s("hello world");
    const int capacity = s.GetCapacity();
    // Drops the text but keeps the block for reuse; GetString must then give an empty text
    // although the count is 0.
    s.Clear(false);
    EXPECT_EQ(s.GetStorageCount(), 0);
    EXPECT_EQ(s.GetCapacity(), capacity);
    EXPECT_STREQ(s.GetString(), "");

    s.Clear(true);
    EXPECT_EQ(s.GetCapacity(), 0);
}

TEST(CCharStringStorage, TruncatingALongStringWithShrinkingKeepsThePrefix)
{
    CCharString s(("ab" + std::string(38, 'x')).c_str());
    // 40 characters and the zero byte need 41, rounded up to 44. Cutting to 2 leaves 3 bytes for a
    // new block of 4, so only the kept prefix may be copied into it.
    ASSERT_EQ(s.GetCapacity(), 44);
    s.Truncate(2, true);
    EXPECT_EQ(s.GetCapacity(), 4);
    EXPECT_STREQ(s.GetString(), "ab");
}

TEST(CCharStringStorage, AssignmentReusesTheBlockUnlessShrinkingIsAllowed)
{
    CCharString s("a fairly long text of 31 chars.");
    ASSERT_EQ(s.GetCapacity(), 32);
    s.Assign("short", false);
    EXPECT_EQ(s.GetCapacity(), 32);
    // The text is the same, yet the flag matters: 6 bytes are below two thirds of 32, so the block
    // is replaced by one of 8.
    s.Assign("short", true);
    EXPECT_EQ(s.GetCapacity(), 8);
    s = nullptr;
    EXPECT_EQ(s.GetStorageCount(), 0);
    EXPECT_EQ(s.GetCapacity(), 0);
}

TEST(CCharStringStorage, ReserveKeepsTheTextAndNeverCutsIt)
{
    CCharString empty;
    // The argument counts characters, so room for the zero byte comes on top, which gives the 11
    // below. A string without storage becomes an empty text with a count of 1.
    empty.Reserve(10);
    EXPECT_EQ(empty.GetStorageCount(), 1);
    EXPECT_GE(empty.GetCapacity(), 11);
    EXPECT_STREQ(empty.GetString(), "");

    CCharString s("abcdefghijklmnopqrstuvwxyz");
    s.Reserve(2, true); // asks for less than the text: the text stays
    EXPECT_STREQ(s.GetString(), "abcdefghijklmnopqrstuvwxyz");
    EXPECT_GE(s.GetCapacity(), 27);
    s.Reserve(-5, true);
    EXPECT_EQ(s.GetLength(), 26);
}

TEST(CCharStringBlocks, AttachDetachAndDuplicateHandOverArrayBlocks)
{
    char* block = new char[4];
    std::strcpy(block, "abc");
    CCharString s;
    // Takes over the block itself, without copying, and measures it by its text: "abc" and the
    // zero byte give 4. The block has to come from new[].
    s.Attach(block);
    EXPECT_EQ(s.GetStorageCount(), 4);
    EXPECT_EQ(s.GetCapacity(), 4);
    EXPECT_EQ(s.GetString(), block);

    // Returns a fresh block that the caller must free with delete[]; the string keeps its own.
    char* copy = s.Duplicate();
    EXPECT_STREQ(copy, "abc");
    EXPECT_NE(copy, block);
    delete[] copy;

    // Gives the block up: the string is left without storage and the caller has to free it.
    char* back = s.Detach();
    EXPECT_EQ(back, block);
    EXPECT_EQ(s.GetStorageCount(), 0);
    EXPECT_EQ(s.GetCapacity(), 0);
    delete[] back;

    // Duplicate returns a block even for a string without storage, while Detach has nothing to
    // hand over there and returns null.
    char* none = CCharString().Duplicate();
    EXPECT_STREQ(none, "");
    delete[] none;
    EXPECT_EQ(CCharString().Detach(), nullptr);

    s.Attach(nullptr);
    EXPECT_EQ(s.GetCapacity(), 0);
}

TEST(CCharStringBlocks, DetachAfterClearHandsOutAnEmptyTextNotTheOldOne)
{
    CCharString s("stale");
    // The old characters may still lie in the kept block, so Detach has to put a zero byte at its
    // start before handing it out.
    s.Clear(false);
    char* block = s.Detach();
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(block, "");
    delete[] block;
}

TEST(CCharStringBlocks, ConstructorFromBlockCopiesOrTakesIt)
{
    char* block = new char[3];
    std::strcpy(block, "hi");
    {
        // Copies the text and leaves the block with the caller. The second string then takes the
        // block over and frees it, so the test has no delete of its own.
        CCharString copied(block, false);
        EXPECT_NE(copied.GetString(), block);
        CCharString owner(block, true);
        EXPECT_EQ(owner.GetString(), block);
    }
}

TEST(CCharStringEdits, AppendVariants)
{
    CCharString s("ab");
    s.Append(static_cast<const char*>(nullptr));
    s.Append("");
    EXPECT_STREQ(s.GetString(), "ab");
    s.Append("cdef", 2);
    EXPECT_STREQ(s.GetString(), "abcd");
    s.Append("xyz", -1);
    s.Append(nullptr, 3);
    EXPECT_STREQ(s.GetString(), "abcd");
    s.Append("gh", 10); // stops at the end of the text instead of reading past it
    EXPECT_STREQ(s.GetString(), "abcdgh");
    EXPECT_EQ(s.GetLength(), 6);

    CCharString empty;
    // Unlike Append("") on a string that has text, this changes the storage: the count goes from 0
    // to 1 for the zero byte.
    empty.Append(CCharString());
    EXPECT_EQ(empty.GetStorageCount(), 1) << "appending an empty string still resizes";
}

// In each step the argument points into the string's own block, which the call may overwrite,
// shift or free. The source has to be read, or kept alive, until the result is complete.
TEST(CCharStringEdits, OwnTextAsArgument)
{
    CCharString s("abc");
    s.Append(s);
    EXPECT_STREQ(s.GetString(), "abcabc");
    s.Append(s.GetString()); // reallocates while reading its own text
    EXPECT_STREQ(s.GetString(), "abcabcabcabc");
    const CCharString& itself = s;
    s = itself;
    EXPECT_STREQ(s.GetString(), "abcabcabcabc");
    // Position 9 of the 12 characters leaves "abc". Shrinking is allowed, so the block may be
    // replaced while the source still lies inside it.
    s.Assign(s.GetStringFrom(9), true);
    EXPECT_STREQ(s.GetString(), "abc");
    // Makes room after the first "a" by shifting "bc", which is also part of the inserted text.
    // Reading the source after the shift would give a wrong result; the right one is "a" + "abc" +
    // "bc".
    s.Insert(s.GetString(), 1);
    EXPECT_STREQ(s.GetString(), "aabcbc");
    // Both ends are inclusive: characters 2 and 3 of "aabcbc" are "b" and "c".
    s.AssignSubString(s, 2, 3, true);
    EXPECT_STREQ(s.GetString(), "bc");
    // The three arguments are read while the result is built, so the old text must stay untouched
    // until formatting is done.
    s.Format("%s-%s-%s", s.GetString(), s.GetString(), s.GetString());
    EXPECT_STREQ(s.GetString(), "bc-bc-bc");
}

// Valid positions run from 0 up to and including the length; outside that range the text stays as
// it was.
TEST(CCharStringEdits, Insert)
{
    const struct {
        const char* text;
        const char* inserted;
        int position;
        const char* expected;
    } rows[] = {
        {"abc", "X", 3, "abcX"},     // at the length: appends
        {"abc", "X", 0, "Xabc"},
        {"abc", "XY", 1, "aXYbc"},
        {"abc", "X", 4, "abc"},      // past the length: nothing
        {"abc", "X", -1, "abc"},     // negative: nothing
        {"abc", nullptr, 1, "abc"},  // null text: nothing
        {"", "X", 0, "X"},
    };
    for (const auto& row : rows) {
        CCharString s(row.text);
        s.Insert(row.inserted, row.position);
        EXPECT_STREQ(s.GetString(), row.expected) << row.text << " at " << row.position;
    }
}

TEST(CCharStringEdits, InsertNeverShrinks)
{
    CCharString s("a fairly long text of 31 chars.");
    // Leaves one character in a block of 32. The insertion brings the count to 3, far below two
    // thirds, and the block must still stay.
    s.Truncate(1, false);
    s.Insert("b", 1);
    EXPECT_EQ(s.GetCapacity(), 32);
}

TEST(CCharStringFormat, GrowsToHoldLongResultsAndNeverShrinks)
{
    CCharString s;
    const std::string longText(5000, 'q');
    EXPECT_TRUE(s.Format("<%s>", longText.c_str()));
    // 5000 letters and the two brackets, with one more byte in the storage count.
    EXPECT_EQ(s.GetLength(), 5002);
    EXPECT_EQ(s.GetStorageCount(), 5003);
    EXPECT_EQ(std::string(s.GetString()), "<" + longText + ">");
    const int capacity = s.GetCapacity();
    EXPECT_TRUE(s.Format("%d", 7));
    EXPECT_STREQ(s.GetString(), "7");
    EXPECT_EQ(s.GetCapacity(), capacity);
}

TEST(CCharStringFormat, UsesTheClassicLocaleWhateverTheProcessLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // A later setlocale call may overwrite the text behind the returned pointer, so the name is
    // copied before switching.
    const std::string saved = previous != nullptr ? previous : "C";
    // A locale with a decimal comma, when the system has one.
    const bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr ||
                          std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr;
    CCharString s;
    s.Format("%.2f", 1.5);
    double value = 0.0;
    const bool parsed = CCharString("2.25").ToDouble(value);
    // Restored before the checks, so that their output and the tests that follow run under the old
    // locale. Both conversions have already been made by then.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_STREQ(s.GetString(), "1.50");
    EXPECT_TRUE(parsed);
    EXPECT_EQ(value, 2.25);
    if (!switched)
        GTEST_LOG_(INFO) << "no decimal-comma locale installed; checked under the current locale only";
}

TEST(CCharStringCompare, EqualityAndOrder)
{
    // Null, the empty text and a string without storage all compare as equal, although their
    // storage counts differ.
    EXPECT_TRUE(CCharString() == nullptr);
    EXPECT_TRUE(CCharString() == "");
    EXPECT_TRUE(CCharString("") == CCharString());
    EXPECT_TRUE(CCharString("ab") == "ab");
    EXPECT_TRUE(CCharString("ab") != "abc");
    EXPECT_TRUE(CCharString("ab") != CCharString("aB"));

    // Each row is compared in both directions, so two texts wrongly treated as equal fail the
    // first check. The byte E9 is 233 unsigned and sorts after "z" (122); as a signed char it
    // would be negative and sort before it.
    const struct {
        const char* lower;
        const char* higher;
    } order[] = {
        {"B", "a"},        // upper-case letters sort first
        {"a", "ab"},       // a prefix sorts first
        {"z", "\xE9"},     // bytes compare as unsigned
        {"", "a"},
    };
    for (const auto& row : order) {
        EXPECT_TRUE(CCharString(row.lower) < CCharString(row.higher)) << row.lower;
        EXPECT_FALSE(CCharString(row.higher) < CCharString(row.lower)) << row.higher;
    }
}

TEST(CCharStringSearch, FindAndReverseFind)
{
    const CCharString abc("abc");
    const CCharString aba("aba");
    // The closing zero can be searched for and is found at the length.
    EXPECT_EQ(abc.Find('\0', 0), 3);
    EXPECT_EQ(abc.Find('c', 0), 2);
    EXPECT_EQ(abc.Find('a', 1), -1);
    EXPECT_EQ(abc.Find('a', -4), 0) << "negative start counts as 0";
    EXPECT_EQ(abc.Find('a', 10), -1) << "start past the end finds nothing";
    // An empty pattern is found at the start of "abc" but not in a string without storage.
    EXPECT_EQ(CCharString().Find("", 0), -1);
    EXPECT_EQ(abc.Find("", 0), 0);
    EXPECT_EQ(abc.Find("bc", 0), 1);
    EXPECT_EQ(abc.Find("bc", 2), -1);
    EXPECT_EQ(abc.Find("c", 3), -1);
    EXPECT_EQ(abc.Find(nullptr, 0), -1);
    // The second argument is the last index looked at, and -1 means the end of the text. With 1 as
    // the start, the "a" at index 2 is out of reach and the one at 0 is found; 99 is cut back to
    // the end.
    EXPECT_EQ(aba.ReverseFind('a', -1), 2);
    EXPECT_EQ(aba.ReverseFind('b', 0), -1);
    EXPECT_EQ(aba.ReverseFind('a', 1), 0);
    EXPECT_EQ(aba.ReverseFind('b', 99), 1);
}

TEST(CCharStringSearch, CountAndReplace)
{
    // Matches do not overlap: after the pair at 0 the search goes on at 2, giving 2 and not 3. An
    // empty or null pattern counts as 0.
    EXPECT_EQ(CCharString("aaaa").CountOccurrences("aa"), 2);
    EXPECT_EQ(CCharString("aaaa").CountOccurrences(""), 0);
    EXPECT_EQ(CCharString("aaaa").CountOccurrences(nullptr), 0);

    const struct {
        const char* text;
        const char* pattern;
        const char* replacement;
        int replaced;
        const char* expected;
    } rows[] = {
        {"aaaa", "aa", "b", 2, "bb"},                // non-overlapping, left to right
        {"a.b.c", ".", "::", 2, "a::b::c"},          // grows
        {"xyz", "q", "r", 0, "xyz"},                 // none
        {"abab", "ab", "ab", 2, "abab"},
        {"path/to/file", "/", "", 2, "pathtofile"},
        {"tail--", "--", "+", 1, "tail+"},           // occurrence at the very end
        {"aaa", nullptr, "b", 0, "aaa"},
        {"aaa", "a", nullptr, 3, ""},                // null replacement as empty
    };
    for (const auto& row : rows) {
        CCharString s(row.text);
        EXPECT_EQ(s.ReplaceAll(row.pattern, row.replacement), row.replaced) << row.text;
        EXPECT_STREQ(s.GetString(), row.expected) << row.text;
    }

    CCharString grown("a.b");
    grown.ReplaceAll(".", "--");
    EXPECT_EQ(grown.GetStorageCount(), 5);
    // "a--b" and its zero byte take 5. Growth by Append would round to a multiple of 4; replacing
    // does not.
    EXPECT_EQ(grown.GetCapacity(), 5) << "the new block fits the result exactly";

    CCharString emptied("aaa");
    EXPECT_EQ(emptied.ReplaceAll("a", ""), 3);
    // When nothing is left, the string has no storage at all, unlike one assigned "", which holds
    // one zero byte.
    EXPECT_EQ(emptied.GetStorageCount(), 0);
    EXPECT_EQ(emptied.GetCapacity(), 0);
}

TEST(CCharStringSubStrings, AssignSubStringGetSubStringAndAssignLeft)
{
    const CCharString hello("hello");
    // Both indexes are inclusive, so 1 to 2 of "hello" is "el", and a last index of -1 means up to
    // the end. The count includes the zero byte for a text, but an empty result stores nothing and
    // has 0.
    const struct {
        int first;
        int last;
        const char* expected;
        int count;
    } rows[] = {
        {1, -1, "ello", 5},
        {1, 99, "ello", 5},    // last past the end: to the end
        {1, 2, "el", 3},
        {5, 9, "", 0},         // first at the length: empty
        {3, 1, "", 0},         // last before first: empty
        {-2, 1, "he", 3},      // negative first counts as 0
    };
    for (const auto& row : rows) {
        CCharString s("previous");
        s.AssignSubString(hello, row.first, row.last, true);
        EXPECT_STREQ(s.GetString(), row.expected) << row.first << ".." << row.last;
        EXPECT_EQ(s.GetStorageCount(), row.count) << row.first << ".." << row.last;

        CCharString out("a long previous text to keep capacity");
        const int capacity = out.GetCapacity();
        hello.GetSubString(row.first, row.last, out);
        EXPECT_STREQ(out.GetString(), row.expected);
        // Only rows with a text are held to the old capacity; the empty ones are left out of this
        // check.
        if (row.count > 0) {
            EXPECT_EQ(out.GetCapacity(), capacity) << "GetSubString never shrinks";
        }
    }

    CCharString left;
    left.AssignLeft(CCharString("abc"), 10, true);
    EXPECT_STREQ(left.GetString(), "abc");
    EXPECT_EQ(left.GetLength(), 3);
    left.AssignLeft(CCharString("abc"), 2, true);
    EXPECT_STREQ(left.GetString(), "ab");
    // The flag forbids shrinking, yet a length of 0 frees the block all the same.
    left.AssignLeft(CCharString("abc"), 0, false);
    EXPECT_EQ(left.GetStorageCount(), 0);
    EXPECT_EQ(left.GetCapacity(), 0) << "n <= 0 empties with shrinking";
}

TEST(CCharStringAccess, GetStringFrom)
{
    const CCharString s("abc");
    EXPECT_STREQ(s.GetStringFrom(1), "bc");
    // At the length the result points to the string's own zero byte. Past it, or below 0, an empty
    // text comes back and never null.
    EXPECT_EQ(s.GetStringFrom(3), s.GetString() + 3);
    EXPECT_STREQ(s.GetStringFrom(4), "");
    EXPECT_STREQ(s.GetStringFrom(-1), "");
    EXPECT_STREQ(CCharString().GetStringFrom(0), "");
}

TEST(CCharStringNumbers, ToIntAndToDouble)
{
    const struct {
        const char* text;
        int base;
        bool ok;
        int value;
    } ints[] = {
        {"12abc", 10, true, 12},          // trailing text still counts
        {"abc", 10, false, 0},
        {"ff", 16, true, 255},
        {"-42", 10, true, -42},
        {"2147483648", 10, true, 2147483647},    // clamps like a 32-bit strtol
        {"-9999999999", 10, true, -2147483647 - 1},
        {"", 10, false, 0},
    };
    for (const auto& row : ints) {
        // Starts at a value that no row expects, so a failed conversion has to write 0 and cannot
        // simply leave the variable alone.
        int value = 7;
        EXPECT_EQ(CCharString(row.text).ToInt(value, row.base), row.ok) << row.text;
        EXPECT_EQ(value, row.value) << row.text;
    }

    double value = 3.0;
    EXPECT_FALSE(CCharString().ToDouble(value));
    // Parsing stops at the "x" and uses what came before: -1.5 times 100 is -150.
    EXPECT_TRUE(CCharString("-1.5e2x").ToDouble(value));
    EXPECT_EQ(value, -150.0);
}

TEST(CCharStringCase, MakeLowerFoldsOnlyAsciiLetters)
{
    // The bytes C3 89 are one accented capital letter in UTF-8. They must stay as they are while
    // the "T" between two of them is lowered.
    CCharString s("MiXeD 42 \xC3\x89T\xC3\x89");
    s.MakeLower();
    EXPECT_STREQ(s.GetString(), "mixed 42 \xC3\x89t\xC3\x89");
    CCharString empty;
    empty.MakeLower();
    EXPECT_EQ(empty.GetStorageCount(), 0);
}

TEST(CCharStringValue, CopiesAndMovesAreIndependent)
{
    CCharString a("one");
    CCharString b(a);
    // Changes only the copy; a block shared with the first string would show the "!" there too.
    b.Append("!");
    EXPECT_STREQ(a.GetString(), "one");
    // The moved-from string is not read again; its text must arrive whole, first in a new string
    // and then, by move assignment, in one that already holds a text.
    CCharString c(std::move(b));
    EXPECT_STREQ(c.GetString(), "one!");
    a = std::move(c);
    EXPECT_STREQ(a.GetString(), "one!");
}

} // namespace
