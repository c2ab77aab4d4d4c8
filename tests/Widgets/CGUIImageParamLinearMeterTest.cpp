/*
 * Checks where a linear meter puts its bar and thumb, what it draws and which rectangles it
 * invalidates when its parameter moves. A small harness gives the meter solid-colour pictures,
 * margins and a hot spot, then sizes it, and the tests drive it by writing the parameter it was
 * built over. Geometry is compared as numbers, while drawings are read back as runs of colour
 * letters down one column, with a dot for rows left uncovered, so a misplaced part shows up as a
 * shifted run.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamLinearMeter.h"

#include "DataModel/Controls/TypedParam.h"
#include "Widgets/RectangleLog.h"
#include "Widgets/SolidImages.h"

#include <gtest/gtest.h>

using Zorvik::Core::C2DPoint;
using Zorvik::Core::C2DRectangle;
using Zorvik::Core::C2DSize;
using Zorvik::DataModel::GUIWidgets::CGUIImageParamLinearMeter;
using Zorvik::Graphics::CDIBBitmap;
namespace InactiveWidget = Zorvik::DataModel::GUIWidgets::InactiveWidget;

namespace {

// A linear meter whose active pictures are a blue unlit bar, a red lit bar and a green thumb,
// and whose inactive ones are cyan, magenta and yellow; sized as the skin builder does.
struct LinearMeter {
    LinearMeter(C2DSize barSize, C2DSize thumbSize, int before, int after, C2DPoint thumbCenter = C2DPoint(-1, -1),
          bool horizontal = false)
    {
        auto& graphics = meter.GetMeterGraphics();
        // The first index is the state handed to SetImage, so row 0 holds the inactive pictures
        // and row 1 the active ones; the columns are unlit bar, lit bar and thumb.
        const std::uint32_t colours[2][3] = {{Solid::kCyan, Solid::kMagenta, Solid::kYellow},
                                             {Solid::kBlue, Solid::kRed, Solid::kGreen}};
        for (int state = 0; state < 2; ++state) {
            // The vector may reallocate as it grows, but it holds pointers, so the bitmaps already
            // given to the graphics stay at the same address.
            images.push_back(MakeSolidImage(barSize, colours[state][0]));
            graphics.GetBar().GetUnlitImages().SetImage(state, *images.back());
            images.push_back(MakeSolidImage(barSize, colours[state][1]));
            graphics.GetBar().GetLitImages().SetImage(state, *images.back());
            // A width of 0 leaves the thumb without pictures, which is how a test asks for a bare
            // bar.
            if (thumbSize.width > 0) {
                images.push_back(MakeSolidImage(thumbSize, colours[state][2]));
                graphics.GetThumb().GetImages().SetImage(state, *images.back());
            }
        }
        graphics.GetBar().SetHorizontal(horizontal);
        graphics.GetBar().SetMarginBefore(before);
        graphics.GetBar().SetMarginAfter(after);
        graphics.SetThumbCenter(thumbCenter);
        // The order matters: the natural size depends on the sizes of bar and thumb, the margins
        // and the hot spot, so it is taken last. A bar of 200 with a centred thumb of 20 gives 9 +
        // 200 + 10 = 219.
        graphics.GetBar().UpdateSize();
        graphics.GetThumb().UpdateSize();
        graphics.SetSize(graphics.GetNaturalSize());
    }
    std::unique_ptr<CDIBBitmap> Drawn()
    {
        return DrawnPicture(meter.GetMeterGraphics(), meter.GetMeterGraphics().GetSize());
    }

    // Declared before the meter, which is built from its address and destroyed ahead of it.
    CTypedParam param{2, 0.0, 1.0, 0.0};
    CGUIImageParamLinearMeter meter{&param};
    std::vector<std::unique_ptr<CDIBBitmap>> images;
};

} // namespace

TEST(CGUIImageParamLinearMeter, TheThumbOverhangsTheBarAtBothEndsInsideTheNaturalSize)
{
    struct Case {
        const char* what;
        bool horizontal;
        C2DSize bar;
        C2DSize thumb;
        int thumbCenter;
        int before;
        int after;
        C2DPoint barOrigin;
        C2DSize natural;
        C2DPoint thumbAt0;
        C2DPoint thumbAt1;
    };
    // The hot spot of a centred 20-pixel thumb is its row 9. At 0 it lies on 199 + 9 = 208, the
    // last row of a bar that starts at 9, and at 1 on row 9, the first. A start margin shortens
    // the travel at the low end: 189 + 4 = 193 is row 189 of the bar, ten short of its last. An
    // end margin does so at the high end: 6 + 4 = 10 leaves ten rows above.
    const Case cases[] = {
        {"centred thumb", false, {20, 200}, {20, 20}, -1, 0, 0, {0, 9}, {20, 219}, {0, 199}, {0, 0}},
        {"no thumb", false, {20, 200}, {0, 0}, -1, 0, 0, {0, 0}, {20, 200}, {9, 199}, {9, 0}},
        {"horizontal", true, {200, 20}, {20, 20}, -1, 0, 0, {9, 0}, {219, 20}, {0, 0}, {199, 0}},
        {"wider thumb", false, {20, 200}, {30, 20}, -1, 0, 0, {5, 9}, {30, 219}, {0, 199}, {0, 0}},
        // An off-centre hot spot with unequal margins: the part above it meets the top margin.
        {"start margin", false, {20, 200}, {20, 20}, 4, 10, 0, {0, 4}, {20, 209}, {0, 189}, {0, 0}},
        {"end margin", false, {20, 200}, {20, 20}, 4, 0, 10, {0, 0}, {20, 215}, {0, 195}, {0, 6}},
    };
    for (const Case& c : cases) {
        // A coordinate of -1 means the middle of the thumb on that axis, so the table's hot spot
        // applies to the vertical rows alone.
        const C2DPoint hotSpot = c.horizontal ? C2DPoint(-1, -1) : C2DPoint(-1, c.thumbCenter);
        LinearMeter m(c.bar, c.thumb, c.before, c.after, hotSpot, c.horizontal);
        auto& graphics = m.meter.GetMeterGraphics();
        EXPECT_EQ(graphics.GetBarOrigin(), c.barOrigin) << c.what;
        EXPECT_EQ(graphics.GetNaturalSize(), c.natural) << c.what;
        EXPECT_EQ(graphics.GetBar().GetSize(), c.bar) << c.what << ": the natural size gives the bar its own";
        EXPECT_EQ(graphics.GetThumbOrigin(), c.thumbAt0) << c.what;
        m.param.SetValue(1.0);
        EXPECT_EQ(graphics.GetThumbOrigin(), c.thumbAt1) << c.what;
    }
}

TEST(CGUIImageParamLinearMeter, DrawsTheBarLitUpToThePositionWithTheThumbOverIt)
{
    LinearMeter m({20, 200}, {20, 20}, 0, 0);
    EXPECT_EQ(Runs(*m.Drawn(), true, 10), ".0-8 B9-198 G199-218");
    m.param.SetValue(0.5);
    // The thumb has 199 rows of travel, so 0.5 puts its top at 99.5, drawn from row 100. It hides
    // the row where the unlit part gives way to the lit one.
    EXPECT_EQ(Runs(*m.Drawn(), true, 10), ".0-8 B9-99 G100-119 R120-208 .209-218");
    m.param.SetValue(1.0);
    EXPECT_EQ(Runs(*m.Drawn(), true, 10), "G0-19 R20-208 .209-218");
    EXPECT_TRUE(m.meter.GetMeterGraphics().IsTransparent()) << "rows beyond the bar stay uncovered";

    LinearMeter bare({20, 200}, {0, 0}, 0, 0);
    EXPECT_FALSE(bare.meter.GetMeterGraphics().IsTransparent());
    bare.meter.GetMeterGraphics().SetSize({20, 260});
    EXPECT_EQ(bare.meter.GetMeterGraphics().GetBar().GetSize(), C2DSize(20, 260)) << "the bar takes a new length";
}

TEST(CGUIImageParamLinearMeter, AHostChangeRepaintsTheOldThumbTheNewThumbAndTheBarOnly)
{
    LinearMeter m({20, 200}, {20, 20}, 0, 0);
    CRectangleLog log(m.meter.GetMeterGraphics());
    m.param.SetValue(1.0);
    // The order counts too. Together these leave out the rest of the 20 x 219 area, so a repaint
    // of the whole meter would not match.
    const std::vector<C2DRectangle> expected = {{0, 199, 20, 20}, {0, 0, 20, 20}, {0, 9, 20, 200}};
    EXPECT_EQ(log.rectangles, expected);
}

TEST(CGUIImageParamLinearMeter, DisabledItShowsTheInactivePicturesAndItNeverTakesThePointer)
{
    LinearMeter m({20, 200}, {20, 20}, 0, 0);
    m.param.SetValue(0.5);
    m.meter.Enable(false);
    EXPECT_EQ(Runs(*m.Drawn(), true, 10), ".0-8 C9-99 Y100-119 M120-208 .209-218");
    m.meter.Enable(true);
    EXPECT_EQ(Runs(*m.Drawn(), true, 10), ".0-8 B9-99 G100-119 R120-208 .209-218");
    EXPECT_FALSE(m.meter.IsMouseSensitive());
}

TEST(CGUIImageParamLinearMeter, AReversedBindingLightsTheBarFromItsEndAndTheThumbFollows)
{
    LinearMeter m({20, 200}, {20, 20}, 0, 0);
    m.param.SetValue(0.25);
    m.meter.GetViewer().SetReversed(true);
    EXPECT_TRUE(m.meter.GetMeterGraphics().GetBar().IsReversed());
    // The thumb's top is at 0.25 * 199 = 49.75, drawn from row 50, with the lit part above it
    // instead of below.
    EXPECT_EQ(Runs(*m.Drawn(), true, 10), ".0-8 R9-49 G50-69 B70-208 .209-218");
}
