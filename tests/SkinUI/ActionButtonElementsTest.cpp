/*
 * Drives picture buttons and invisible buttons tied to model actions with simulated mouse input,
 * and checks how often the fake actions ran, which picture is shown and how large the skin became.
 * The actions are added to the model before a skin is built, so the markup can name them by id.
 * Tests then click, or press and release separately, to see at which moment an action runs.
 */
#include "SkinUI/CParamSkinFixture.h"
#include "SkinUI/StripFiles.h"

#include "GUI/FakeAction.h"

#include <string>

namespace {

// Two clearly different colours, so that a single pixel tells which picture the button shows.
constexpr std::uint32_t kActionNormal = 0x808080, kActionDisabled = 0x00FF00;

// Buttons over the actions "run" and "off" (disabled), each counting its runs.
class ActionButtonElements : public CParamSkinFixture {
protected:
    ActionButtonElements()
    {
        host.GetSkinData().GetModel().AddAction("run", &run, nullptr, false);
        host.GetSkinData().GetModel().AddAction("off", &off, nullptr, false);
        // Only this path is given to the markup. The disabled picture lies beside it and is found
        // by its "_disabled" suffix.
        image = WriteStripFile(folder, "button.bmp", 10, 10, {kActionNormal});
        WriteStripFile(folder, "button_disabled.bmp", 10, 10, {kActionDisabled});
    }
    // The buttons let go of the actions before they go.
    ~ActionButtonElements() override { host.Unload(); }
    // Moves first so that the button event lands on the given point, and handles one half of a
    // click at a time so that a test can look at the state in between.
    void Press(int x, int y, bool down)
    {
        driver.MoveMouse(x, y);
        if (down)
            driver.PressButton(Platform::Headless::CHeadlessDriver::kLeft);
        else
            driver.ReleaseButton(Platform::Headless::CHeadlessDriver::kLeft);
        driver.PumpUntilIdle();
    }

    CFakeAction run{"Run"};
    CFakeAction off{"Off", false};
    std::string image;
};

TEST_F(ActionButtonElements, AClickRunsTheActionOnReleaseOrOnThePressWhenAsked)
{
    // The tag is left open so that the second button can add an attribute before it is closed. The
    // two stand side by side, each 10 wide: x = 5 hits the first and x = 15 the second.
    const std::string button = "<IMAGE_ACTION_BUTTON action_id=\"off\" action=\"run\" image=\"" + image + "\"";
    ASSERT_TRUE(Build("<SKIN><ROW>" + button + "/>" + button + " execute_on_mouse_down=\"true\"/></ROW></SKIN>"));
    EXPECT_EQ(host.GetSize(), Zorvik::Core::C2DSize(20, 10));
    Press(5, 5, true);
    EXPECT_EQ(run.runs, 0);
    Press(5, 5, false);
    EXPECT_EQ(run.runs, 1) << "\"action\" wins over \"action_id\"";
    EXPECT_EQ(skinBegins.count, 1) << "the button's gesture is the skin's";
    EXPECT_EQ(skinEnds.count, 1);
    Press(15, 5, true);
    EXPECT_EQ(run.runs, 2);
    Press(15, 5, false);
    EXPECT_EQ(run.runs, 2);
}

TEST_F(ActionButtonElements, AButtonOverADisabledActionStartsDisabledAndFollowsIt)
{
    ASSERT_TRUE(Build("<SKIN><IMAGE_ACTION_BUTTON action_id=\"off\" image=\"" + image + "\"/></SKIN>"));
    EXPECT_EQ(Pixel(5, 5), kActionDisabled);
    Click(5, 5);
    EXPECT_EQ(off.runs, 0);
    // The action is enabled after the skin was built, so the button has to follow the change by
    // itself; pumping lets it repaint.
    off.SetEnabled(true);
    driver.PumpUntilIdle();
    EXPECT_EQ(Pixel(5, 5), kActionNormal);
    Click(5, 5);
    EXPECT_EQ(off.runs, 1);
}

TEST_F(ActionButtonElements, AnInvisibleButtonWithoutSizesIsPlacedZeroByZero)
{
    ASSERT_TRUE(Build("<SKIN><ROW><INVISIBLE_ACTION_BUTTON action=\"run\"/><WIDGET width=\"10\" height=\"10\"/></ROW>"
                      "</SKIN>"));
    // The row is as wide as the plain widget alone, 0 + 10, so the click at 5, 5 lands on that
    // widget.
    EXPECT_EQ(host.GetSize(), Zorvik::Core::C2DSize(10, 10));
    Click(5, 5);
    EXPECT_EQ(run.runs, 0) << "the button has no area";
}

TEST_F(ActionButtonElements, AnInvisibleButtonRunsOnThePressWhenAsked)
{
    ASSERT_TRUE(Build("<SKIN><INVISIBLE_ACTION_BUTTON action=\"run\" width=\"20\" height=\"10\" "
                      "execute_on_mouse_down=\"true\"/></SKIN>"));
    EXPECT_EQ(host.GetSize(), Zorvik::Core::C2DSize(20, 10));
    Press(15, 5, true);
    EXPECT_EQ(run.runs, 1);
    // The release must not run the action a second time, so the count stays at 1.
    Press(15, 5, false);
    EXPECT_EQ(run.runs, 1);
}

} // namespace
