/*
 * Checks that an integer replaces the old text with plain decimal digits, even under a locale that
 * groups digits, and that the last argument decides whether the string's block may shrink.
 */
#include "Zorvik/Core/IntToText.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <string>

using Zorvik::Core::CCharString;
using Zorvik::Core::IntToText;

namespace {

TEST(IntToText, WritesPlainDecimalDigits)
{
    const struct {
        int value;
        const char* text;
    } rows[] = {
        {0, "0"},
        {42, "42"},
        {-7, "-7"},
        {1234567, "1234567"},          // no grouping
        {INT_MAX, "2147483647"},
        {INT_MIN, "-2147483648"},
    };
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string it returned.
    const std::string saved = previous != nullptr ? previous : "C";
    // If this locale is not installed, the call changes nothing and the rows run under the current
    // one.
    std::setlocale(LC_ALL, "de_DE.utf8"); // grouping locales must not matter
    for (const auto& row : rows) {
        CCharString text("old");
        IntToText(row.value, text, true);
        EXPECT_STREQ(text.GetString(), row.text);
    }
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(IntToText, PassesTheShrinkChoiceOn)
{
    CCharString text("a text long enough to have a large block");
    // Taken while the long text is still held, so it is the capacity that must remain without
    // shrinking.
    const int capacity = text.GetCapacity();
    IntToText(5, text, false);
    EXPECT_EQ(text.GetCapacity(), capacity);
    IntToText(5, text, true);
    EXPECT_EQ(text.GetCapacity(), 4);
}

} // namespace
