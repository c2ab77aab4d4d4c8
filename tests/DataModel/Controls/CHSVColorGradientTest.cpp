/*
 * Checks a gradient that blends two colours by hue, saturation and value rather than by channel.
 * The end colours are set as RGB, the position moves the three components linearly between them,
 * and the result is turned back into RGB. Hue runs from 0 to 6, one unit per sextant, with red at
 * 0, green at 2 and blue at 4. The byte result is truncated, while the GL result keeps the
 * fractions.
 */
#include "Zorvik/DataModel/Controls/CHSVColorGradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

using Zorvik::DataModel::Controls::CHSVColorGradient;
using Zorvik::Graphics::CRGBColor;

// Comparing texts lets a failing row print its three channels as plain numbers.
std::string Text(const CRGBColor& color)
{
    return std::to_string(color.red) + ", " + std::to_string(color.green) + ", " + std::to_string(color.blue);
}

TEST(CHSVColorGradient, ColoursBetweenTheEndsByteForByte)
{
    struct CCase {
        const char* name;
        std::optional<CRGBColor> low; // unset: the new gradient's
        std::optional<CRGBColor> high;
        double position;
        CRGBColor expected;
    };
    const CRGBColor black(0, 0, 0);
    const CRGBColor red(255, 0, 0);
    const CRGBColor blue(0, 0, 255);
    // Red to blue runs from hue 0 to 4, so 0.25 gives hue 1 (yellow), 0.5 gives hue 2 (green) and
    // 2.0 gives hue 8, outside the circle. Hue is blended as a plain number and does not take the
    // shorter way round: 5.5 and 0.5 meet at 3, which is cyan, not at red.
    for (const CCase& c : {
             CCase{"new: black at 0", {}, {}, 0.0, black},
             CCase{"new: grey 127 (trunc of 127.5) at 0.5", {}, {}, 0.5, CRGBColor(127, 127, 127)},
             CCase{"new: white at 1", {}, {}, 1.0, CRGBColor(255, 255, 255)},
             CCase{"red to blue starts the green sextant at 0.5", red, blue, 0.5, CRGBColor(0, 255, 0)},
             CCase{"red to blue passes yellow, not magenta", red, blue, 0.25, CRGBColor(255, 255, 0)},
             CCase{"black to red at 0.5: hue 0, saturation 0.5, value 127.5", black, red, 0.5,
                   CRGBColor(127, 63, 63)},
             CCase{"greys have no saturation", CRGBColor(100, 100, 100), CRGBColor(200, 200, 200), 0.5,
                   CRGBColor(150, 150, 150)},
             CCase{"a tie of red and green takes red's branch", CRGBColor(255, 255, 0), CRGBColor(255, 255, 0), 0.3,
                   CRGBColor(255, 255, 0)},
             CCase{"5.5 to 0.5 passes through 3", CRGBColor(255, 0, 127), CRGBColor(255, 127, 0), 0.5,
                   CRGBColor(0, 255, 255)},
             CCase{"a hue outside the circle gives black", red, blue, 2.0, black},
             CCase{"a position that is not a number gives black", red, blue, std::nan(""), black},
         }) {
        // A new gradient per row keeps colours set by an earlier row out of rows that leave an end
        // unset.
        CHSVColorGradient gradient;
        if (c.low)
            gradient.SetLowColor(*c.low);
        if (c.high)
            gradient.SetHighColor(*c.high);
        const CRGBColor got = gradient.GetColor(c.position);
        EXPECT_EQ(Text(got), Text(c.expected)) << c.name;
    }
}

TEST(CHSVColorGradient, SettingBlackStoresZeroHueSaturationAndValue)
{
    // Black set over pure green (hue 2, full saturation) must clear all three: black to blue at
    // 0.5 then runs from hue 0 to 4 and gives hue 2, where a kept hue of 2 would give 3.
    CHSVColorGradient gradient;
    // Leaves a hue and full saturation in the low end, so the black set next has something to
    // clear.
    gradient.SetLowColor(CRGBColor(0, 255, 0));
    gradient.SetLowColor(CRGBColor(0, 0, 0));
    gradient.SetHighColor(CRGBColor(0, 0, 255));
    EXPECT_EQ(Text(gradient.GetColor(0.0)), "0, 0, 0");
    // Hue 2, saturation 0.5, value 127.5: m = 63.75, d = 63.75, sextant 2.
    EXPECT_EQ(Text(gradient.GetColor(0.5)), "63, 127, 63");
}

TEST(CHSVColorGradient, GLColoursAreTheUnroundedComponents)
{
    CHSVColorGradient gradient;
    gradient.SetLowColor(CRGBColor(0, 0, 0));
    gradient.SetHighColor(CRGBColor(255, 0, 0));
    const std::array<double, 3> gl = gradient.GetGLColor(0.5);
    // The factor is 1/255, so 127.5 becomes 0.5 and 63.75 becomes 0.25. Going through bytes first
    // would have cut them to 127 and 63.
    EXPECT_DOUBLE_EQ(gl[0], 127.5 * 0.00392156862745098);
    EXPECT_DOUBLE_EQ(gl[1], 63.75 * 0.00392156862745098);
    EXPECT_DOUBLE_EQ(gl[2], 63.75 * 0.00392156862745098);
}

} // namespace
