/*
 * Checks a switch that holds its parameter at the maximum while pressed and drops it to the
 * minimum when let go, together with the graphics that pick one image per pushable state. The
 * fixture puts the switch in a window and sends pointer and key input through it, then compares
 * the parameter's log of gestures and values. Each state has its own grey, so one pixel names the
 * state on show.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamToggleSwitch.h"

#include "Zorvik/Core/TValue.h"

#include "DataModel/Controls/TypedParam.h"
#include "Widgets/FilmStrips.h"
#include "Widgets/ParamLog.h"
#include "Widgets/WidgetInWindow.h"

#include <gtest/gtest.h>

using namespace Zorvik::DataModel::GUIWidgets;

namespace {

// A switch over a real parameter from -1 to 1 at 0.3, its images 40 x 40 of grey 100 + state.
class ImageToggleSwitch : public ::testing::Test {
protected:
    ImageToggleSwitch()
    {
        for (int state = 0; state < PushableWidget::kStateCount; ++state) {
            images[state] = MakeFilmStrip({40, 40}, 1, true, 0, 100 + state);
            toggle.GetImageGraphics().SetStateImage(state, *images[state]);
        }
        toggle.GetImageGraphics().UpdateSize();
        window.driver.PumpUntilIdle();
        // Empties the log, so that the first Take of a test holds nothing from the setup.
        log.Take();
    }

    CTypedParam param{2, -1.0, 1.0, 0.3};
    CGUIImageParamToggleSwitch toggle{&param};
    CWidgetInWindow window{toggle};
    std::unique_ptr<Zorvik::Graphics::CDIBBitmap> images[PushableWidget::kStateCount];
    CParamLog log{param};
};

} // namespace

TEST_F(ImageToggleSwitch, HoldingGivesTheMaximumAndLettingGoTheMinimumInOneGesture)
{
    window.MoveTo(10, 10);
    window.Button(true);
    EXPECT_EQ(log.Take(), "begin 1");
    EXPECT_EQ(window.Shown(20, 20), 100 + PushableWidget::kPushed);
    window.Button(false);
    // The release writes the minimum, not the 0.3 the parameter had before the press.
    EXPECT_EQ(log.Take(), "-1 end");
    EXPECT_EQ(window.Shown(20, 20), 100 + PushableWidget::kHover);

    window.Focus(toggle);
    window.Key(Platform::VK_RETURN, true);
    // A second key-down without a key-up acts as the repeat of a held key and must neither write
    // again nor open another gesture.
    window.Key(Platform::VK_RETURN, true);
    window.Key(Platform::VK_RETURN, false);
    EXPECT_EQ(log.Take(), "begin 1 -1 end") << "a held key";
}

TEST_F(ImageToggleSwitch, LeavingLetsGoAndComingBackHeldHoldsAgain)
{
    window.MoveTo(10, 10);
    window.Button(true);
    window.MoveTo(200, 150);
    EXPECT_EQ(log.Take(), "begin 1 -1 end");
    // The button is still down here, so coming back opens a second gesture without a new press.
    window.MoveTo(12, 12);
    EXPECT_EQ(log.Take(), "begin 1");
    window.MoveTo(200, 150);
    window.Button(false);
    EXPECT_EQ(log.Take(), "-1 end") << "released outside: nothing more";
}

TEST_F(ImageToggleSwitch, AReversedControlPulsesTheOtherWay)
{
    // Reversing swaps the two ends: the press now writes -1 and the release 1.
    toggle.GetControl().SetReversed(true);
    window.Click(10, 10);
    EXPECT_EQ(log.Take(), "begin -1 1 end");
}

TEST_F(ImageToggleSwitch, ADoubleClickGivesTwoPulses)
{
    window.Click(10, 10);
    // The driver takes screen coordinates, so this is the same point as (10, 10) above, and the
    // second press follows closely enough to count as a double click.
    window.driver.Click(110, 110);
    window.driver.PumpUntilIdle();
    EXPECT_EQ(log.Take(), "begin 1 -1 end begin 1 -1 end");
}

TEST(PushableImageWidgetGraphics, TheSizeIsTheLargestImageAndAStateWithoutImageDrawsNothing)
{
    Zorvik::Core::TValue<PushableWidget::EStateValue> state(PushableWidget::kNormal);
    CPushableImageWidgetGraphics graphics(state);
    graphics.UpdateSize();
    EXPECT_EQ(graphics.GetSize(), Zorvik::Core::C2DSize(0, 0)) << "no image";

    const auto pushed = MakeFilmStrip({30, 20}, 1, true, 0, 200);
    graphics.SetStateImage(PushableWidget::kPushed, *pushed);
    graphics.SetStateImage(7, *pushed); // ignored
    graphics.UpdateSize();
    // The size comes from the pushed image although the normal state is current, so a change of
    // state does not resize the widget.
    EXPECT_EQ(graphics.GetSize(), Zorvik::Core::C2DSize(30, 20));
    EXPECT_EQ(DrawnCorner(graphics), 0u) << "the normal state has no image";
    state.SetValue(PushableWidget::kPushed);
    EXPECT_EQ(DrawnCorner(graphics), Grey(200));
}
