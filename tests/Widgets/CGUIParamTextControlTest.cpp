/*
 * Checks a text control that displays a parameter, colours its text by pushable state and edits
 * the value as a knob does. The fixture lays the control over a green area in a window, and the
 * tests send input there, then read back the log and the pixels. Since each state has its own text
 * colour, counting pixels of an exact colour tells which state is drawn, and green tells whether
 * the background was filled.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Zorvik/Graphics/CColorDrawer.h"
#include "Zorvik/Graphics/CFont.h"
#include "Zorvik/Graphics/CFontDescription.h"
#include "Zorvik/GUI/GUIFunctions.h"
#include "Zorvik/GUI/LightWidgets/CGraphicsLightWidget.h"

#include "DataModel/Controls/TypedParam.h"
#include "NotificationCounter.h"
#include "Widgets/LightWidgetInWindow.h"
#include "Widgets/ParamLog.h"

#include <gtest/gtest.h>

using namespace Zorvik::DataModel::GUIWidgets;
using Zorvik::Graphics::CRGBColor;

namespace {

// A parameter text control from 0 to 100 ("{value}" in "%.0f") in large bold letters at the
// window's corner, each pushable state with a text colour of its own, over a green area that
// shows where the control is transparent.
class ParamTextControl : public ::testing::Test {
protected:
    static inline const CRGBColor kStateColors[PushableWidget::kStateCount] = {
        {200, 0, 0}, {0, 0, 200}, {200, 0, 200}, {0, 150, 150}, {150, 100, 0}};

    explicit ParamTextControl(bool transparent = false) : control(&param, transparent)
    {
        control.GetTextViewer().GetFormatter().SetTextTemplate("{value}");
        control.GetTextViewer().GetFormatter().SetNumberFormat("%.0f");
        Zorvik::Graphics::CFontDescription description;
        // Thick strokes leave pixels in the pure text colour inside the glyphs; thin ones could
        // consist of blended edges, which an exact match would miss.
        description.SetHeight(40, 0);
        description.SetWeight(800);
        control.GetTextGraphics().GetTextDrawer().SetFont(Zorvik::Graphics::CFont(description));
        for (int state = 0; state < PushableWidget::kStateCount; ++state)
            control.SetStateTextColor(state, kStateColors[state]);
        below.SetSize(Zorvik::Core::C2DSize(300, 200));
        window.Add(control);
        window.driver.PumpUntilIdle();
        log.Take();
    }

    // How many pixels of the control's area have the colour exactly.
    int CountPixels(const CRGBColor& color)
    {
        // Paints still waiting must be carried out first, or the count would read the previous
        // picture.
        window.driver.PumpUntilIdle();
        // Opaque alpha, then red, green and blue: (200, 0, 0) becomes 0xFFC80000. The control sits
        // at the window's corner, so its own coordinates serve for reading the window.
        const std::uint32_t word = 0xFF000000u | (color.red << 16) | (color.green << 8) | color.blue;
        const Zorvik::Core::C2DSize size = control.GetSize();
        int count = 0;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                count += window.Pixel(x, y) == word ? 1 : 0;
        return count;
    }
    // The state whose colour the glyphs have, -1 when none or several.
    int ShownState()
    {
        // -1 means no colour found yet and -2 more than one. The separate mark keeps a third match
        // from being taken for the first; both come back as -1.
        int shown = -1;
        for (int state = 0; state < PushableWidget::kStateCount; ++state)
            if (CountPixels(kStateColors[state]) > 0)
                shown = shown == -1 ? state : -2;
        return shown < 0 ? -1 : shown;
    }

    // The members are built in this order because later ones take earlier ones: the control its
    // parameter, the area its drawer, the window the area.
    CTypedParam param{2, 0.0, 100.0, 50.0};
    Zorvik::Graphics::CColorDrawer belowGraphics{CRGBColor(0, 255, 0), false};
    Zorvik::GUI::LightWidgets::CGraphicsLightWidget below{&belowGraphics, false};
    CGUIParamTextControl control;
    CLightWidgetInWindow window{below};
    CParamLog log{param};
};

class TransparentParamTextControl : public ParamTextControl {
protected:
    TransparentParamTextControl() : ParamTextControl(true) {}
};

} // namespace

TEST_F(ParamTextControl, TheTextTakesThePushedColourWhileHeldAndTheNextStateAtRelease)
{
    EXPECT_EQ(ShownState(), PushableWidget::kNormal);
    window.MoveTo(110, 110);
    EXPECT_EQ(ShownState(), PushableWidget::kHover);
    window.Button(true);
    EXPECT_EQ(ShownState(), PushableWidget::kPushed);
    // 30 pixels up add half the range, 50 + 50 = 100, so the next move is already beyond the
    // maximum and logs nothing.
    window.MoveTo(110, 80);
    window.MoveTo(350, 50);
    EXPECT_EQ(ShownState(), PushableWidget::kPushed) << "held outside the control";
    window.Button(false);
    EXPECT_EQ(ShownState(), PushableWidget::kFocus) << "released outside, the control kept the focus";
    EXPECT_EQ(log.Take(), "begin 100 end") << "60 pixels up cover the whole range";

    window.MoveTo(110, 110);
    window.Button(true);
    window.Button(false);
    // Hover takes precedence over focus: the control still has the focus, but the pointer is on
    // it.
    EXPECT_EQ(ShownState(), PushableWidget::kHover) << "released over it";
}

TEST_F(ParamTextControl, AStateColourChangesTheDrawingOnlyWhenItIsTheShownStatesAndDiffers)
{
    struct Case {
        const char* what;
        int state;
        CRGBColor color;
        int invalidations;
    };
    const CRGBColor grey(90, 90, 90);
    // The rows build on each other. The first gives the hover state a grey that is not on show
    // yet, which the checks after the loop rely on, and the last must come after the row that
    // repeats the original normal colour.
    const Case cases[] = {
        {"another state's colour", PushableWidget::kHover, grey, 0},
        {"the shown state's colour again", PushableWidget::kNormal, kStateColors[PushableWidget::kNormal], 0},
        {"an index past the states", PushableWidget::kStateCount, grey, 0},
        {"a negative index", -1, grey, 0},
        {"a new colour of the shown state", PushableWidget::kNormal, grey, 1},
    };
    for (const Case& c : cases) {
        CNotificationCounter invalidations;
        // Listening just around the one call keeps other invalidations out of the count, and the
        // listener is removed before the counter goes out of scope.
        control.GetInvalidateEvent()->AddListener(&invalidations);
        control.SetStateTextColor(c.state, c.color);
        control.GetInvalidateEvent()->RemoveListener(&invalidations);
        EXPECT_EQ(invalidations.count, c.invalidations) << c.what;
    }
    EXPECT_GT(CountPixels(grey), 0);
    window.MoveTo(110, 110);
    EXPECT_GT(CountPixels(grey), 0) << "the hover colour set before comes with the hover";
    EXPECT_EQ(CountPixels(kStateColors[PushableWidget::kHover]), 0);
}

TEST_F(ParamTextControl, TheControlGrowsAndShrinksWithItsText)
{
    // Measured with "50"; "100" has one digit more and "5" one fewer, and the control resizes
    // without being asked to.
    const int shortWidth = control.GetSize().width;
    param.SetValue(100.0);
    EXPECT_GT(control.GetSize().width, shortWidth);
    param.SetValue(5.0);
    EXPECT_LT(control.GetSize().width, shortWidth);
}

TEST_F(ParamTextControl, AnOpaqueControlFillsWithTheWindowColour)
{
    const CRGBColor window3 = Zorvik::GUI::GetSystemColor(3);
    // Both halves are needed: the window colour is present, and no green shows through between the
    // glyphs.
    EXPECT_GT(CountPixels(window3), 0);
    EXPECT_EQ(CountPixels(CRGBColor(0, 255, 0)), 0);
}

TEST_F(TransparentParamTextControl, ATransparentControlShowsWhatLiesBelow)
{
    EXPECT_GT(CountPixels(CRGBColor(0, 255, 0)), 0);
    EXPECT_EQ(CountPixels(Zorvik::GUI::GetSystemColor(3)), 0);
}

TEST_F(ParamTextControl, ItEditsAsAKnob)
{
    window.Click(110, 110, Platform::Headless::CHeadlessDriver::kRight);
    // The reset goes to 0, not to the 50 the fixture starts with.
    EXPECT_EQ(log.Take(), "begin 0 end") << "the right button resets";
    window.Key(Platform::VK_UP);
    // 100 / 60 = 1.66667, counted from the 0 left by the reset.
    EXPECT_EQ(log.Take(), "begin 1.66667 end") << "a sixtieth of the range";
    window.Type("d");
    EXPECT_EQ(log.Take(), "begin 0 end");
    window.DoubleClick(110, 110);
    // The presses of the double click involve no motion, so they add no gesture of their own.
    EXPECT_EQ(log.Take(), "") << "the fine-edit dialog begins its gesture with a value";
    window.Type("42");
    window.Key(Platform::VK_RETURN);
    EXPECT_EQ(log.Take(), "begin 42 end") << "the fine-edit dialog";
}
