#include "Zorvik/DataModel/Controls/CHSVColorGradient.h"

#include <gtest/gtest.h>

namespace {

using Zorvik::DataModel::Controls::CHSVColorGradient;
using Zorvik::Graphics::CRGBColor;

TEST(CHSVColorGradient, ColoursBetweenTheEnds)
{
    struct CCase {
        const char* name;
        CRGBColor low;
        CRGBColor high;
        double position;
        CRGBColor expected;
    };
    for (const CCase& c : {
             CCase{"new: black to white", CRGBColor(), CRGBColor(255, 255, 255), 0.5, CRGBColor(127, 127, 127)},
             CCase{"greys have hue 0 and no saturation", CRGBColor(100, 100, 100), CRGBColor(200, 200, 200), 0.5,
                   CRGBColor(150, 150, 150)},
             CCase{"a tie of red and green is yellow", CRGBColor(255, 255, 0), CRGBColor(255, 255, 0), 0.3,
                   CRGBColor(255, 255, 0)},
             CCase{"a tie of green and blue is cyan", CRGBColor(0, 255, 255), CRGBColor(0, 255, 255), 0.0,
                   CRGBColor(0, 255, 255)},
             CCase{"5.5 to 0.5 passes through 3", CRGBColor(255, 0, 127), CRGBColor(255, 127, 0), 0.5,
                   CRGBColor(0, 255, 255)},
         }) {
        SCOPED_TRACE(c.name);
        CHSVColorGradient gradient;
        gradient.SetLowColor(c.low);
        gradient.SetHighColor(c.high);
        const CRGBColor got = gradient.GetColor(c.position);
        EXPECT_NEAR(got.red, c.expected.red, 1);
        EXPECT_NEAR(got.green, c.expected.green, 1);
        EXPECT_NEAR(got.blue, c.expected.blue, 1);
        const std::array<double, 3> gl = gradient.GetGLColor(c.position);
        EXPECT_NEAR(gl[0] * 255.0, got.red, 1.0);
    }
}

} // namespace
