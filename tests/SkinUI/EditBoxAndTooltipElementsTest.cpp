/*
 * Drives edit boxes and tooltips built from skin text with simulated mouse, keys and clock, and
 * checks the native windows and the model values behind them. The fixture supplies a numeric
 * parameter and a string for the skins to name by id. Box tests type into the child control and
 * compare the logged sequence of gestures and values. Tip tests rest the pointer, advance the
 * clock by the delay and look for a visible window other than the test's own. The driver is pumped
 * after each input so that its messages are handled before anything is checked.
 */
#include "SkinUI/CSkinBuildFixture.h"

#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/Graphics/IFont.h"
#include "Zorvik/Graphics/IFontDescription.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"

#include "SkinUI/StripFiles.h"
#include "Widgets/ParamLog.h"

#include "Platform/Win32/CommonControls.h"
#include "Platform/Win32/WindowConstants.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <string>

namespace {

// Skins of edit boxes and tips over "gain" (-12 to 12) and the string "tip".
class EditBoxAndTooltipElements : public CSkinBuildFixture {
protected:
    EditBoxAndTooltipElements()
    {
        gain = new Zorvik::DataModel::Objects::CCaptureParam;
        gain->GetWritableInfo().SetType(2);
        gain->GetWritableInfo().SetMin(-12.0);
        gain->GetWritableInfo().SetMax(12.0);
        gain->SetValue(0.0);
        host.GetSkinData().GetModel().AddCaptureParam("gain", gain, nullptr, true);
        tip = new Zorvik::DataModel::Objects::CCaptureString;
        tip->SetValue("Hello");
        host.GetSkinData().GetModel().AddString("tip", tip, nullptr, true);
    }
    // Closes the skin before the base fixture is taken down, while everything the elements are
    // connected to still exists.
    ~EditBoxAndTooltipElements() override { host.Unload(); }

    // The first child window of the host, which is the edit control in these skins, or null when
    // there is no child.
    Platform::HWND Control() const { return Platform::GetWindow(host.GetSystemObject(), Platform::GW_CHILD); }
    void TypeIntoBox(const char* text)
    {
        driver.Click(10, 10);
        driver.PumpUntilIdle();
        // From 0 to -1 selects the whole text, so what is typed next replaces the old content
        // instead of being added to it. The click before it gives the control the focus.
        Platform::SendMessage(Control(), Platform::EM_SETSEL, 0, -1);
        driver.TypeText(text);
        driver.PumpUntilIdle();
    }
    void Return()
    {
        driver.TypeKey(Platform::VK_RETURN);
        driver.PumpUntilIdle();
    }
    // The tip shown: a visible top-level window besides the test's own, or null.
    Platform::HWND ShownTip() const
    {
        // Hidden windows are passed over, so a tip that exists but is not showing does not count.
        for (Platform::HWND window = Platform::GetWindow(top, Platform::GW_HWNDFIRST); window != nullptr;
             window = Platform::GetWindow(window, Platform::GW_HWNDNEXT)) {
            if (window != top && Platform::IsWindowVisible(window))
                return window;
        }
        return nullptr;
    }
    static std::string TextOf(Platform::HWND hwnd)
    {
        // Filled with zeros, so the result is an empty string if no text is copied. Longer texts
        // are cut at 255 characters.
        char text[256] = {};
        Platform::GetWindowText(hwnd, text, sizeof text);
        return text;
    }

    Zorvik::DataModel::Objects::CCaptureParam* gain = nullptr;
    Zorvik::DataModel::Objects::CCaptureString* tip = nullptr;
};

TEST_F(EditBoxAndTooltipElements, AParameterBoxWritesAtReturnUnlessItChangesOnType)
{
    ASSERT_TRUE(Build("<SKIN><PARAM_TEXT_EDIT_BOX param_id=\"gain\" value_format=\".0\" background_color=\"#00FF00\"/></SKIN>"));
    ASSERT_NE(Control(), nullptr);
    // No size is given in the skin, so this is the box's default. The pixel near the right edge is
    // clear of the short text and shows the background.
    EXPECT_EQ(host.GetSize(), Zorvik::Core::C2DSize(100, 20));
    EXPECT_EQ(Pixel(95, 10), 0x00FF00u);
    CParamLog log(*gain);
    TypeIntoBox("-6");
    // The click alone begins the gesture. The typed text is not written to the parameter before
    // Return.
    EXPECT_EQ(log.Take(), "begin");
    Return();
    // Return writes the value and closes the gesture, and a new one begins at once because the box
    // keeps the focus.
    EXPECT_EQ(log.Take(), "-6 end begin");
}

TEST_F(EditBoxAndTooltipElements, AParameterBoxThatChangesOnTypeWritesAtEachKey)
{
    ASSERT_TRUE(Build("<SKIN><PARAM_TEXT_EDIT_BOX param_id=\"gain\" change_on_type=\"true\" width=\"40\" height=\"30\"/></SKIN>"));
    EXPECT_EQ(host.GetSize(), Zorvik::Core::C2DSize(40, 30));
    CParamLog log(*gain);
    TypeIntoBox("8");
    EXPECT_EQ(log.Take(), "begin 8") << "written at the key, inside the focus gesture";
    TypeIntoBox("-6");
    // The first key replaces the selected 8 with a bare sign, and only the second key completes a
    // number. There is no new begin, as the focus never left the box.
    EXPECT_EQ(log.Take(), "-6") << "a lone sign is no number yet: nothing is written for it";
}

TEST_F(EditBoxAndTooltipElements, AStringBoxWritesItsStringAtReturn)
{
    ASSERT_TRUE(Build("<SKIN><TEXT_EDIT_BOX string_id=\"tip\"/></SKIN>"));
    TypeIntoBox("Bye");
    // Still the old string after typing, which shows that the write waits for Return.
    EXPECT_STREQ(tip->GetValue(), "Hello");
    Return();
    EXPECT_STREQ(tip->GetValue(), "Bye");
}

TEST_F(EditBoxAndTooltipElements, AStringTipShowsOverItsWidgetAfterItsDelayInItsColour)
{
    ASSERT_TRUE(Build("<SKIN><WIDGET width=\"60\" height=\"40\"><TOOLTIP string_id=\"tip\" delay_ms=\"300\" "
                      "background_color=\"#00FF00\" text_color=\"#0000FF\"/></WIDGET><WIDGET width=\"60\" height=\"100\"/></SKIN>"));
    driver.MoveMouse(30, 20);
    driver.PumpUntilIdle();
    // One millisecond short of the 300 in the skin, so the tip must not be there yet. The next
    // step completes the delay exactly.
    driver.AdvanceClock(299);
    driver.PumpUntilIdle();
    EXPECT_EQ(ShownTip(), nullptr);
    driver.AdvanceClock(1);
    driver.PumpUntilIdle();
    const Platform::HWND shown = ShownTip();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(TextOf(shown), "Hello");
    // The mask drops the top byte, leaving the red, green and blue to compare. The point (1, 1) is
    // in the tip's corner, away from its text.
    EXPECT_EQ(driver.GetWindowPixel(shown, 1, 1) & 0xFFFFFF, 0x00FF00u);
}

TEST_F(EditBoxAndTooltipElements, ABrokenTipColourIsTheSystemsTipColour)
{
    // The colour text cannot be read as a colour, yet the build succeeds and the tip falls back to
    // the system's background.
    ASSERT_TRUE(Build("<SKIN><WIDGET width=\"60\" height=\"40\"><TOOLTIP text=\"Hi\" delay_ms=\"0\" background_color=\"#zz\"/>"
                      "</WIDGET><WIDGET width=\"60\" height=\"100\"/></SKIN>"));
    driver.MoveMouse(30, 20);
    driver.PumpUntilIdle();
    driver.AdvanceClock(1);
    driver.PumpUntilIdle();
    const Platform::HWND shown = ShownTip();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(TextOf(shown), "Hi");
    EXPECT_EQ(driver.GetWindowPixel(shown, 1, 1) & 0xFFFFFF, 0xFFFFE1u);
}

TEST_F(EditBoxAndTooltipElements, AParameterTipFollowsItsParametersText)
{
    // An unknown tip style does not fail the build or keep the tip from showing.
    ASSERT_TRUE(Build("<SKIN><WIDGET width=\"60\" height=\"40\"><PARAM_TOOLTIP param_id=\"gain\" value_format=\".1\" "
                      "delay_ms=\"10\" tip_style=\"unknown\"/></WIDGET><WIDGET width=\"60\" height=\"100\"/></SKIN>"));
    gain->SetValue(8.5);
    driver.MoveMouse(30, 20);
    driver.PumpUntilIdle();
    driver.AdvanceClock(10);
    driver.PumpUntilIdle();
    const Platform::HWND shown = ShownTip();
    ASSERT_NE(shown, nullptr);
    // A find from the end limited to position 0 is a test for a prefix, so whatever follows the
    // number is left open.
    EXPECT_EQ(TextOf(shown).rfind("8.5", 0), 0u) << TextOf(shown);
    // Changed while the tip is up. The same window is read again without moving the pointer, so
    // the text must be updated in place.
    gain->SetValue(-3.0);
    driver.PumpUntilIdle();
    EXPECT_EQ(TextOf(shown).rfind("-3.0", 0), 0u) << TextOf(shown);
}

// The knob and the text in the tip's widget take the mouse; the tip still shows over them, not
// only over the widget's empty space, and closes once the pointer leaves the widget.
TEST_F(EditBoxAndTooltipElements, AParameterTipShowsOverTheWidgetsInsideItsWidget)
{
    const Zorvik::Tests::TempFolder folder;
    const std::string strip = WriteStripFile(folder, "knob.bmp", 40, 40, {0xFF0000, 0x0000FF});
    ASSERT_TRUE(Build("<SKIN><WIDGET layout_type=\"layer_stack\" width=\"100\" height=\"100\">"
                      "<IMAGE_PARAM_KNOB param_id=\"gain\" image=\"" + strip + "\" images_count=\"2\" h_position=\"10\" "
                      "v_position=\"10\"/><PARAM_TEXT_CONTROL param_id=\"gain\" h_position=\"10\" v_position=\"60\" "
                      "width=\"80\" height=\"20\"/><PARAM_TOOLTIP param_id=\"gain\" value_format=\".1\" delay_ms=\"10\"/>"
                      "</WIDGET><WIDGET width=\"60\" height=\"100\"/></SKIN>"));
    // Moves the pointer and lets the tip's delay of 10 ms pass, pumping after each so that the
    // move is handled before the clock advances.
    const auto restAt = [&](int x, int y) {
        driver.MoveMouse(x, y);
        driver.PumpUntilIdle();
        driver.AdvanceClock(10);
        driver.PumpUntilIdle();
    };
    // The knob covers 10 to 50 both ways, so (30, 30) is its middle. The text covers 10 to 90
    // across and 60 to 80 down, so (50, 70) is its middle, and (95, 5) lies in neither.
    for (auto [x, y, over] : {std::tuple{30, 30, "the knob"}, std::tuple{50, 70, "the value"}, std::tuple{95, 5, "empty space"}}) {
        restAt(x, y);
        EXPECT_NE(ShownTip(), nullptr) << over;
    }
    restAt(30, 30);
    ASSERT_NE(ShownTip(), nullptr);
    // The tip's widget is 100 high, so a y of 150 is below it.
    restAt(30, 150);
    EXPECT_EQ(ShownTip(), nullptr) << "the pointer left the widget from the knob";
}

TEST_F(EditBoxAndTooltipElements, ThePlainTipFontIsMadeOnceFromTheSystemTipFont)
{
    const Zorvik::Graphics::IFont& font = handler.GetDefaultTooltipFont();
    // The same address from a second call shows that the font is kept and not made anew.
    EXPECT_EQ(&handler.GetDefaultTooltipFont(), &font);
    EXPECT_GT(font.GetDescription().GetHeight(), 0);
}

} // namespace
