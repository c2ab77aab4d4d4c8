/*
 * Checks a text that displays a parameter, repaints when its wording changes and lets the pointer
 * through to the widget below. The fixture lays the text over a knob of the same parameter, so a
 * click on the text can be recognised by the knob's edit in the log. Repainting is judged in two
 * ways, by counting paint messages of the window and by comparing a checksum of the pixels.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamKnob.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIParamTextWidget.h"
#include "Zorvik/GUI/GUIFunctions.h"

#include "DataModel/Controls/TypedParam.h"
#include "NotificationCounter.h"
#include "Widgets/FilmStrips.h"
#include "Widgets/LightWidgetInWindow.h"
#include "Widgets/ParamLog.h"

#include "Platform/Win32/Messages.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace Zorvik::DataModel::GUIWidgets;

namespace {

// Counts the paints of a window widget.
struct CPaintCounter : Zorvik::Core::TIArgCommand<const Zorvik::GUI::IEvent&> {
    // Registers itself for the window's events and unregisters in the destructor, so the counter
    // must not outlive the widget it watches.
    explicit CPaintCounter(Zorvik::GUI::IWidget& widget) : widget(widget)
    {
        widget.GetEventReceivedEvent()->AddListener(this);
    }
    ~CPaintCounter() override { widget.GetEventReceivedEvent()->RemoveListener(this); }
    bool Execute(const Zorvik::GUI::IEvent& event) override
    {
        // Other native events pass through here as well; only paint messages add to the count.
        count += event.GetNativeEvent().GetMessage() == Platform::WM_PAINT ? 1 : 0;
        return true;
    }
    Zorvik::GUI::IWidget& widget;
    int count = 0;
};

// A parameter text over a knob of the same parameter, both at the window's corner.
class ParamTextWidget : public ::testing::Test {
protected:
    ParamTextWidget()
    {
        // The same strip for each state keeps hover or press on the knob from changing the picture
        // behind the text.
        for (int state = 0; state < PushableWidget::kStateCount; ++state)
            knob.GetKnobGraphics().SetStateImage(state, *strip);
        knob.GetKnobGraphics().UpdateSize();
        window.Add(text);
        window.driver.PumpUntilIdle();
        log.Take();
    }

    // A sum over the pixels of the text's area that changes with what is drawn there.
    std::uint64_t Picture()
    {
        // Lets pending paints happen, which also means that a call made before counting starts
        // leaves no old paint to be counted.
        window.driver.PumpUntilIdle();
        std::uint64_t sum = 0;
        const Zorvik::Core::C2DSize size = text.GetSize();
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                sum = sum * 31 + window.Pixel(x, y);
        return sum;
    }

    CTypedParam param{2, 0.0, 10.0, 1.0};
    // With two frames, the values 1 and 2 out of 10 both show the first one, so a changed picture
    // comes from the text and not from the knob.
    std::unique_ptr<Zorvik::Graphics::CDIBBitmap> strip = MakeFilmStrip({48, 48}, 2);
    CGUIImageParamKnob knob{&param};
    CGUIParamTextWidget text{&param};
    CLightWidgetInWindow window{knob};
    CParamLog log{param};
};

} // namespace

TEST(CGUIParamTextWidget, UnconnectedItShowsNoTextInTheWindowColours)
{
    CGUIParamTextWidget text;
    EXPECT_STREQ(text.GetTextViewer().GetValue(), "");
    EXPECT_TRUE(text.GetTextDrawer().GetTextColor() == Zorvik::GUI::GetSystemColor(0));
    // Not taking the pointer is what lets a click reach a widget underneath.
    EXPECT_FALSE(text.IsMouseSensitive());
}

TEST_F(ParamTextWidget, ANewTextIsRepaintedAndAnEqualOneIsNot)
{
    struct Case {
        const char* what;
        const char* textTemplate;
        double from;
        double to;
        int textChanges;
        bool repainted;
    };
    const Case cases[] = {
        {"a new value", "{text_value} {unit}", 1.0, 2.0, 1, true},
        {"a value printed the same", "{value}", 1.01, 1.02, 0, false},
    };
    for (const Case& c : cases) {
        text.GetTextViewer().GetFormatter().SetTextTemplate(c.textTemplate);
        param.SetValue(c.from);
        // The template and the starting value are set and painted before the listeners are
        // attached, so only the step to the second value is counted.
        const std::uint64_t before = Picture();
        CNotificationCounter textChanges;
        text.GetTextViewer().GetValueChangedEvent()->AddListener(&textChanges);
        CPaintCounter paints(window.adapter);
        param.SetValue(c.to);
        // Must run before the paint count is read, since the repaint takes place while this call
        // pumps the messages.
        const std::uint64_t after = Picture();
        text.GetTextViewer().GetValueChangedEvent()->RemoveListener(&textChanges);
        EXPECT_EQ(textChanges.count, c.textChanges) << c.what;
        EXPECT_EQ(paints.count > 0, c.repainted) << c.what;
        EXPECT_EQ(after != before, c.repainted) << c.what;
    }
}

TEST_F(ParamTextWidget, AClickOnTheTextReachesTheKnobBelow)
{
    param.SetValue(5.0);
    log.Take();
    // Screen point (105, 105) is (5, 5) in the window, where the text lies over the knob.
    window.Click(105, 105, Platform::Headless::CHeadlessDriver::kRight);
    EXPECT_EQ(log.Take(), "begin 0 end") << "the knob's reset";
}
