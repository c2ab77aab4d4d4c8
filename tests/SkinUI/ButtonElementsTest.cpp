/*
 * Builds stepping buttons, a switch that works while held, and menu buttons over the parameter
 * "p", then checks the parameter's value, the picture shown and the number of gestures after
 * simulated input. Changes to the parameter's range or type are made before the skin is built. A
 * click is expected to be one begin and one end for the parameter and for the skin, whether or not
 * the value moves. The looping rules run as a table of cases through one parameterized test.
 */
#include "SkinUI/CParamSkinFixture.h"
#include "SkinUI/StripFiles.h"

#include <string>
#include <vector>

namespace {

// One colour per state, so a single pixel identifies the picture on screen.
constexpr std::uint32_t kButtonNormal = 0x808080, kButtonHover = 0x0000FF, kButtonPushed = 0xFF0000, kButtonDisabled = 0x00FF00;

using ButtonElements = CParamSkinFixture;

// A film strip of three 10 x 10 frames under the button "b" over "p"; three clicks and the
// values they left.
struct CButtonCase {
    const char* what;
    const char* attributes;
    // Written to "b.loop" after the build, unless negative.
    double loopWritten;
    // Also decides how often the test clicks: one click per value listed.
    std::vector<double> values;
};

class ParamButton : public ButtonElements, public ::testing::WithParamInterface<CButtonCase> {};

// Three images give three positions, so one step is 1 / (3 - 1) = 0.5 of the range. From 0 the
// clicks reach 0.5 and 1.0; the third either wraps to 0.0 or stays at 1.0.
TEST_P(ParamButton, StepsThroughThePositions)
{
    const CButtonCase& c = GetParam();
    // Marked as used before the build, so that the button's "b.loop" parameter can be looked up
    // afterwards.
    UseName("b.loop");
    const std::string strip = WriteStripFile(folder, "b.bmp", 10, 10, {kButtonNormal, kButtonHover, kButtonPushed});
    ASSERT_TRUE(Build("<SKIN><IMAGE_PARAM_BUTTON id=\"b\" param_id=\"p\" images_count=\"3\" image=\"" + strip + "\" " +
                      c.attributes + "/></SKIN>"));
    EXPECT_EQ(host.GetSize(), Zorvik::Core::C2DSize(10, 10)) << "one frame";
    // A negative entry leaves the looping as the attribute set it; 0 and 1 are written to the
    // model and must override the attribute.
    if (c.loopWritten >= 0.0) {
        ASSERT_NE(Writable("b.loop"), nullptr);
        Writable("b.loop")->SetValue(c.loopWritten);
    }
    std::vector<double> values;
    for (std::size_t click = 0; click < c.values.size(); ++click) {
        Click(5, 5);
        values.push_back(param->GetValue());
    }
    EXPECT_EQ(values, c.values) << c.what;
    // Holds for the cases that stop as well: their third click leaves the value at 1.0 and still
    // counts as a gesture.
    EXPECT_EQ(paramBegins.count, static_cast<int>(c.values.size())) << "a click is one gesture";
    EXPECT_EQ(skinEnds.count, static_cast<int>(c.values.size()));
}

// The last two rows write the opposite of what the markup asked for, so they pass only if the
// model's value is the one obeyed.
INSTANTIATE_TEST_SUITE_P(
    Loops, ParamButton,
    ::testing::Values(CButtonCase{"loops by default", "", -1.0, {0.5, 1.0, 0.0}},
                      CButtonCase{"stops at the last", "loop=\"false\"", -1.0, {0.5, 1.0, 1.0}},
                      CButtonCase{"only \"false\" stops", "loop=\"False\"", -1.0, {0.5, 1.0, 0.0}},
                      CButtonCase{"the model stops it", "", 0.0, {0.5, 1.0, 1.0}},
                      CButtonCase{"the model loops it", "loop=\"false\"", 1.0, {0.5, 1.0, 0.0}}));

TEST_F(ButtonElements, AnInvisibleButtonStepsOverTheSizeTheLayoutGivesIt)
{
    ASSERT_TRUE(Build("<SKIN><LAYER_STACK><WIDGET width=\"30\" height=\"20\"/><INVISIBLE_PARAM_BUTTON "
                      "param_id=\"p\" positions_count=\"2\" width=\"100%\" height=\"100%\"/></LAYER_STACK></SKIN>"));
    // The point lies near the far corner of the 30 x 20 stack, so it hits only if the percentages
    // were resolved against the whole stack. With two positions one step goes from 0 straight to
    // 1.
    Click(25, 15);
    EXPECT_EQ(param->GetValue(), 1.0) << "the button fills its stack";
}

TEST_F(ButtonElements, ASwitchHoldsItsMaximumAndShowsItsStates)
{
    // "_hover" and "_disabled" are files beside the picture; the pushed one is named.
    const std::string image = WriteStripFile(folder, "sw.bmp", 10, 10, {kButtonNormal});
    WriteStripFile(folder, "sw_hover.bmp", 10, 10, {kButtonHover});
    WriteStripFile(folder, "sw_disabled.bmp", 10, 10, {kButtonDisabled});
    const std::string pushed = WriteStripFile(folder, "held.bmp", 10, 10, {kButtonPushed});
    // A minimum of -2 tells "back to the minimum" apart from "back to zero" when the switch is
    // released.
    param->GetWritableInfo().SetMin(-2.0);
    const std::string element =
        "<IMAGE_PARAM_TOGGLE_SWITCH param_id=\"p\" image=\"" + image + "\" image_pushed=\"" + pushed + "\"";
    ASSERT_TRUE(Build("<SKIN><ROW>" + element + "/>" + element + " enabled=\"false\"/></ROW></SKIN>"));
    EXPECT_EQ(host.GetSize(), Zorvik::Core::C2DSize(20, 10));
    EXPECT_EQ(Pixel(5, 5), kButtonNormal);
    EXPECT_EQ(Pixel(15, 5), kButtonDisabled);

    driver.MoveMouse(5, 5);
    driver.PumpUntilIdle();
    EXPECT_EQ(Pixel(5, 5), kButtonHover);
    driver.PressButton(Platform::Headless::CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
    // Checked while the mouse button is still down, since the maximum lasts only as long as the
    // press.
    EXPECT_EQ(param->GetValue(), 1.0);
    EXPECT_EQ(Pixel(5, 5), kButtonPushed);
    driver.ReleaseButton(Platform::Headless::CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
    EXPECT_EQ(param->GetValue(), -2.0);
    // Press and release together form one gesture, although the value changed twice.
    EXPECT_EQ(paramBegins.count, 1);
    EXPECT_EQ(paramEnds.count, 1);
    EXPECT_EQ(skinBegins.count, 1);

    Click(15, 5);
    EXPECT_EQ(paramBegins.count, 1) << "the disabled switch holds nothing";
}

TEST_F(ButtonElements, AMenuButtonChoosesAPositionByItsText)
{
    // With this type and a range of 0 to 3 the menu lists four positions, one for each whole
    // value.
    param->GetWritableInfo().SetType(1);
    param->GetWritableInfo().SetMax(3.0);
    param->GetWritableInfo().SetDefaultValue(0.0);
    const std::string image = WriteStripFile(folder, "menu.bmp", 20, 10, {kButtonNormal});
    // The value format gives two decimals and the content wraps it, so 2 becomes "#2.00".
    ASSERT_TRUE(Build("<SKIN><IMAGE_PARAM_MENU_BUTTON param_id=\"p\" value_format=\".2\" content=\"#{value}\" image=\"" +
                      image + "\"/></SKIN>"));
    // The answer must be waiting before the click that opens the menu. Index 2 is the third item,
    // whose value is 2.
    driver.GetMenus().AddChoice({2});
    Click(5, 5);
    const auto shown = driver.GetMenus().GetShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.back().items, (std::vector<std::string>{"#0.00", "#1.00", "#2.00", "#3.00"}));
    // The check mark shows the value held when the menu opened, 0, and not the one chosen
    // afterwards.
    EXPECT_EQ(shown.back().checked, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(shown.back().point.x, 10) << "at the button's centre";
    EXPECT_EQ(param->GetValue(), 2.0);
    EXPECT_EQ(paramBegins.count, 1);
    EXPECT_EQ(skinEnds.count, 1);
}

TEST_F(ButtonElements, AnInvisibleMenuButtonPopsUpAtTheCentreOfTheAreaTheLayoutGivesIt)
{
    param->GetWritableInfo().SetType(1);
    param->GetWritableInfo().SetMax(3.0);
    ASSERT_TRUE(Build("<SKIN><LAYER_STACK><WIDGET width=\"40\" height=\"30\"/><INVISIBLE_PARAM_MENU_BUTTON "
                      "param_id=\"p\" width=\"100%\" height=\"100%\"/></LAYER_STACK></SKIN>"));
    driver.GetMenus().AddChoice({3});
    // Clicks away from the middle on purpose: the menu must open at 40 / 2, 30 / 2 = 20, 15 and
    // not at the mouse.
    Click(35, 25);
    const auto shown = driver.GetMenus().GetShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.back().point.x, 20);
    EXPECT_EQ(shown.back().point.y, 15);
    EXPECT_EQ(param->GetValue(), 3.0);
}

} // namespace
