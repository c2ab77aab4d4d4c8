/*
 * Checks word wrapping against a table of texts, widths and expected lines, with a measure that
 * counts characters so that widths can be verified by eye.
 */
#include "Platform/Gdi/WordWrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace PlatformTests {
namespace {

// A character is one unit wide.
double Length(const std::string& line)
{
    return static_cast<double>(line.size());
}

TEST(WordWrap, LinesBreakAtSpacesBeforeTheyGrowWiderThanTheWidth)
{
    struct CCase {
        const char* text;
        double width;
        std::vector<std::string> lines;
    };
    // "one two" measures 7 and just fits a width of 7, but not 6. A word wider than the limit
    // stays whole on its own line.
    const CCase cases[] = {
        {"", 10, {}},
        {"one two three", 100, {"one two three"}},
        {"one two three", 7, {"one two", "three"}},
        {"one two three", 6, {"one", "two", "three"}},
        {"a considerable word", 3, {"a", "considerable", "word"}},
        {"first\nsecond line", 100, {"first", "second line"}},
        {"first\r\nsecond", 100, {"first", "second"}},
        {"spaced   out  ", 100, {"spaced out"}},
        {"above\n\nbelow", 100, {"above", "", "below"}},
    };
    for (const CCase& c : cases)
        EXPECT_EQ(Platform::WrapWords(c.text, c.width, &Length), c.lines) << '"' << c.text << "\" in " << c.width;
}

} // namespace
} // namespace PlatformTests
