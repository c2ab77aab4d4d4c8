/*
 * Checks how text elements are measured, drawn and dragged. The first fixture hands a drawer
 * straight to MeasureSkinText and compares the answer with what the drawer measures itself. The
 * second builds whole skins over a parameter and a string, gives the texts pure colours and judges
 * the picture by counting pixels of exactly that colour. Its gesture tests send pointer and key
 * input through the driver, then read the parameter and the counts of its begin and end capture
 * events.
 */
#include "SkinUI/CSkinBuildFixture.h"

#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/DataModel/CCaptureText.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/DataModel/Objects/CEnumToText.h"
#include "Zorvik/Graphics/CSharedFont.h"
#include "Zorvik/Graphics/CTextDrawer.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/UI/SkinTextMeasure.h"

#include "NotificationCounter.h"

#include "Platform/Win32/WindowConstants.h"

#include <string>

namespace {

using Platform::Headless::CHeadlessDriver;
using Zorvik::AppEngine::MeasureSkinText;

// Long enough to break at 200 pixels and to need still more lines at 100; the tests assert this
// before they rely on it.
const char kWords[] = "one two three four five six seven eight nine ten";

Zorvik::Containers::CNamedAttributes Attributes(std::initializer_list<std::pair<const char*, const char*>> list)
{
    Zorvik::Containers::CNamedAttributes attributes;
    for (const auto& [name, value] : list)
        attributes.SetAttribute(name, value);
    return attributes;
}

// A drawer of the words that may break them, as the text format attributes leave it.
class TextMeasure : public ::testing::Test {
protected:
    TextMeasure()
    {
        Zorvik::Graphics::CTextLayout layout;
        layout.flags = Zorvik::Graphics::CTextLayout::kWordBreak;
        drawer.SetTextLayout(layout);
        // Auto size starts off on both axes, so a drawer that follows its text later shows that
        // MeasureSkinText turned it on.
        drawer.SetAutoSize(false, false);
    }
    // A limit of 0 means no limit, so even with word breaks on this is the height of one line.
    int LineHeight() const { return drawer.MeasureText(0, nullptr).height; }

    // Declared before the drawer, which is constructed from it: members are made in this order and
    // destroyed in reverse.
    Zorvik::DataModel::CCaptureText text{kWords};
    Zorvik::Graphics::CTextDrawer drawer{text};
};

TEST_F(TextMeasure, TheLineLimitIsTheWidthScaledOrAsWritten)
{
    // These three heights must differ, or the scaled and the unscaled rule would give the same
    // answer below.
    const int oneLine = LineHeight();
    const int at200 = drawer.MeasureText(200, nullptr).height;
    const int at100 = drawer.MeasureText(100, nullptr).height;
    ASSERT_GT(at200, oneLine) << "the words need more than 200 pixels";
    ASSERT_GT(at100, at200);

    // At scale 2 with a width of 100: the scaled rule breaks at 200 pixels, the other at 100;
    // both answer the width as written and the height in skin pixels.
    const auto attributes = Attributes({{"width", "100"}});
    Zorvik::Core::C2DSize scaled = MeasureSkinText(drawer, attributes, 2.0, true, true);
    // The height is halved and rounded up: 45 device pixels would give (45 + 1) / 2 = 23 skin
    // pixels.
    EXPECT_EQ(scaled, Zorvik::Core::C2DSize(100, (at200 + 1) / 2));
    Zorvik::Core::C2DSize asWritten = MeasureSkinText(drawer, attributes, 2.0, false, false);
    EXPECT_EQ(asWritten, Zorvik::Core::C2DSize(100, (at100 + 1) / 2));
    // With a width given the drawer keeps its word break flag; without one it loses it, as the
    // next test shows.
    EXPECT_TRUE(drawer.GetTextLayout().flags & Zorvik::Graphics::CTextLayout::kWordBreak);
}

TEST_F(TextMeasure, WithoutAWidthTheTextIsNeverBrokenAndTheDrawerFollowsIt)
{
    const Zorvik::Core::C2DSize size = MeasureSkinText(drawer, Attributes({{"height", "30"}}), 1.0, true, true);
    EXPECT_FALSE(drawer.GetTextLayout().flags & Zorvik::Graphics::CTextLayout::kWordBreak);
    EXPECT_EQ(size.height, 30);
    EXPECT_EQ(size.width, drawer.MeasureText(0, nullptr).width);
    EXPECT_EQ(drawer.GetSize().width, size.width) << "auto width";
    EXPECT_NE(drawer.GetSize().height, 30) << "the height was given: not auto, left as it was";
}

TEST_F(TextMeasure, AnEmptySizeCountsAsAbsentOnlyWhenAsked)
{
    // A size unlike that of the words, so it is plain whether the drawer was resized. With the
    // last argument false the empty attributes count as given and 7 x 7 stays; with true both axes
    // become auto.
    drawer.SetSize(Zorvik::Core::C2DSize(7, 7));
    MeasureSkinText(drawer, Attributes({{"width", ""}, {"height", ""}}), 1.0, true, false);
    EXPECT_EQ(drawer.GetSize(), Zorvik::Core::C2DSize(7, 7)) << "written: not auto";
    MeasureSkinText(drawer, Attributes({{"width", ""}, {"height", ""}}), 1.0, true, true);
    EXPECT_EQ(drawer.GetSize(), drawer.MeasureText(0, nullptr));
}

TEST_F(TextMeasure, ANonPositiveScaleMeasuresNothing)
{
    // Skin pixels are device pixels divided by the scale, which has no answer for 0, so the size
    // is empty.
    EXPECT_EQ(MeasureSkinText(drawer, Attributes({}), 0.0, true, true), Zorvik::Core::C2DSize(0, 0));
}

// Skins of text elements over "gain" (0 to 10, default 5) and the string "name".
class TextElements : public CSkinBuildFixture {
protected:
    TextElements()
    {
        gain = new Zorvik::DataModel::Objects::CCaptureParam;
        gain->GetWritableInfo().SetType(2);
        gain->GetWritableInfo().SetMax(10.0);
        // The default differs from the starting value of 0, so a reset can be told from no change.
        gain->GetWritableInfo().SetDefaultValue(5.0);
        gain->SetValue(0.0);
        host.GetSkinData().GetModel().AddCaptureParam("gain", gain, nullptr, true);
        name = new Zorvik::DataModel::Objects::CCaptureString;
        name->SetValue("Lead");
        host.GetSkinData().GetModel().AddString("name", name, nullptr, true);
        // One gesture should raise each event once; the counters tell a single drag from several.
        gain->GetBeginCaptureEvent()->AddListener(&begins);
        gain->GetEndCaptureEvent()->AddListener(&ends);
    }
    // The skin is unloaded in the body, before the two counters are destroyed, so an event raised
    // on the way still finds its listener.
    ~TextElements() override { host.Unload(); }

    // The pixels of that colour in the rectangle.
    int CountPixels(std::uint32_t color, int x0, int y0, int x1, int y1) const
    {
        // The right and bottom edges are excluded. Only the exact colour counts, so a blended edge
        // pixel is left out, and the tests mostly ask for more than a small number rather than an
        // exact one.
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x)
                count += Pixel(x, y) == color ? 1 : 0;
        }
        return count;
    }
    void Press(int x, int y, bool alt)
    {
        // The clock moves on first, which puts time between this press and an earlier click.
        driver.AdvanceClock(1000);
        // Alt goes down before the button, so the press itself already carries it.
        if (alt)
            driver.PressKey(Platform::VK_MENU);
        driver.MoveMouse(x, y);
        driver.PumpUntilIdle();
        driver.PressButton(CHeadlessDriver::kLeft);
        driver.PumpUntilIdle();
    }
    void Release(bool alt)
    {
        // The button comes up before Alt, so Alt is held for the whole click. The flag must match
        // the one given to Press, or the key stays down.
        driver.ReleaseButton(CHeadlessDriver::kLeft);
        if (alt)
            driver.ReleaseKey(Platform::VK_MENU);
        driver.PumpUntilIdle();
    }

    Zorvik::DataModel::Objects::CCaptureParam* gain = nullptr;
    Zorvik::DataModel::Objects::CCaptureString* name = nullptr;
    CNotificationCounter begins, ends;
};

TEST_F(TextElements, ATextBreaksItsLinesAtTheScaledWidth)
{
    const std::string words = kWords;
    Zorvik::DataModel::CCaptureText text{kWords};
    Zorvik::Graphics::CTextDrawer drawer{text};
    Zorvik::Graphics::CTextLayout layout;
    layout.flags = Zorvik::Graphics::CTextLayout::kWordBreak;
    drawer.SetTextLayout(layout);
    // The element below names no font, so the drawer takes the handler's current one to make the
    // heights comparable.
    drawer.SetFont(*handler.GetCurrentTextStyle().font);
    // A width of 100 at scale 2 is a line limit of 200 device pixels; the assertion makes sure
    // that a limit of 100 would be noticed.
    const int at200 = drawer.MeasureText(200, nullptr).height;
    ASSERT_NE(at200, drawer.MeasureText(100, nullptr).height);
    ASSERT_TRUE(Build("<SKIN><TEXT value=\"" + words + "\" width=\"100\" multiline=\"true\" word_break=\"true\"/></SKIN>", 2.0));
    // The skin's pixels are doubled: the height measured in device pixels comes back rounded.
    EXPECT_EQ(host.GetSize(), Zorvik::Core::C2DSize(200, 2 * ((at200 + 1) / 2)));
}

// A text with word breaks draws the lines it was measured with, one under the other: as many
// bands of ink as the measured height holds lines (words without an i or j, whose dots would
// make bands of their own).
TEST_F(TextElements, ATextWithWordBreaksDrawsTheLinesItWasMeasuredWith)
{
    const std::string text = "<TEXT value=\"one two three four seven ten dozen hundred\" font_size=\"20\" text_color=\"#FF0000\"";
    for (const double scale : {1.0, 2.0}) {
        // The text is first built without a width, as a single line, to learn the line height at
        // this scale.
        ASSERT_TRUE(Build("<SKIN>" + text + "/></SKIN>", scale));
        const int lineHeight = host.GetSize().height - 3;
        host.Unload();
        ASSERT_TRUE(Build("<SKIN>" + text + " width=\"100\" word_break=\"true\"/></SKIN>", scale));
        const Zorvik::Core::C2DSize size = host.GetSize();
        // Half a line is added so that the division rounds to the nearest count: with a line
        // height of 24 and a height of 73, (70 + 12) / 24 gives 3.
        const int lines = (size.height - 3 + lineHeight / 2) / lineHeight;
        // At least three lines are required, so a text that was not broken cannot pass.
        ASSERT_GE(lines, 3) << scale;
        int bands = 0;
        bool inked = false;
        for (int y = 0; y < size.height; ++y) {
            const bool row = CountPixels(0xFF0000, 0, y, size.width, y + 1) > 0;
            // A band starts at a row with ink that follows one without: rows of blank, ink, ink,
            // blank, ink make two bands.
            bands += row && !inked ? 1 : 0;
            inked = row;
        }
        EXPECT_EQ(bands, lines) << scale;
        host.Unload();
    }
}

TEST_F(TextElements, WithoutAWidthATextKeepsOneLineAndTakesTheWidthOfItsText)
{
    const std::string words = kWords;
    ASSERT_TRUE(Build("<SKIN><TEXT value=\"" + words + "\" word_break=\"true\" multiline=\"true\"/></SKIN>"));
    const Zorvik::Core::C2DSize broken = host.GetSize();
    host.Unload();
    ASSERT_TRUE(Build("<SKIN><TEXT value=\"" + words + "\"/></SKIN>"));
    EXPECT_EQ(broken, host.GetSize());
    // Both skins could be equally wrong, so the width must also exceed 200 pixels: the words
    // really stand on one line.
    EXPECT_GT(broken.width, 200);
}

TEST_F(TextElements, ATextShowsItsValueOrItsString)
{
    // An empty "string_id" is no string: the value shows.
    ASSERT_TRUE(Build("<SKIN><TEXT string_id=\"\" font_size=\"24\" value=\"WWWW\" text_color=\"#FF0000\" width=\"100\" height=\"30\"/>"
                      "<TEXT string_id=\"name\" font_size=\"24\" value=\"WWWW\" text_color=\"#0000FF\" width=\"100\" height=\"30\"/></SKIN>"));
    EXPECT_GT(CountPixels(0xFF0000, 0, 0, 100, 30), 20);
    // Blue ink alone does not tell the string from the value "WWWW". Emptying the string does: the
    // value would have left its ink there.
    const int lead = CountPixels(0x0000FF, 0, 30, 100, 60);
    EXPECT_GT(lead, 20);
    name->SetValue("");
    driver.PumpUntilIdle();
    EXPECT_EQ(CountPixels(0x0000FF, 0, 30, 100, 60), 0) << "the string's text follows it";
}

TEST_F(TextElements, AParamTextShowsItsParameterAndLetsClicksThrough)
{
    ASSERT_TRUE(Build("<SKIN><PARAM_TEXT param_id=\"gain\" value_format=\".2\" font_size=\"24\" text_color=\"#00FF00\" width=\"100\" height=\"30\"/></SKIN>"));
    const int zero = CountPixels(0x00FF00, 0, 0, 100, 30);
    EXPECT_GT(zero, 20);
    gain->SetValue(8.88);
    driver.PumpUntilIdle();
    // Other digits cover another number of pixels, so a changed count shows that the text was
    // drawn again.
    EXPECT_NE(CountPixels(0x00FF00, 0, 0, 100, 30), zero);
    Press(50, 15, false);
    Release(false);
    // The click landed in the middle of the text, yet no capture began on the parameter.
    EXPECT_EQ(begins.count, 0);
}

// A parameter whose own formatter names its values, as a script's enumerated parameter's does
// ("1/1;1/2;1/4;1/8"), reads as the host shows it through "{text_value}", which the element
// shows without a "content" (as "{text_value} {unit}": a parameter without a unit leaves a space
// after its text); "{value}" is the number, in the element's number format. Each is drawn exactly
// as a TEXT of its words below it, centred.
TEST_F(TextElements, AParamTextShowsAnEnumeratedParameterByItsText)
{
    auto* division = new Zorvik::DataModel::Objects::CCaptureParam;
    division->GetWritableInfo().SetType(1);
    division->GetWritableInfo().SetMax(3.0);
    // The texts belong to the values from 0 upwards, so the value 2 set below reads as the third
    // one, "1/4".
    division->GetWritableInfo().SetValueToText(new Zorvik::DataModel::Objects::CEnumToText("1/1;1/2;1/4;1/8", 0), 1);
    division->SetValue(2.0);
    host.GetSkinData().GetModel().AddCaptureParam("division", division, nullptr, true);
    const struct {
        const char* content; // the attribute, when given
        const char* shown;
    } rows[] = {{"", "1/4 "}, {"content=\"{text_value}\"", "1/4"}, {"content=\"{value}\"", "2.0"}};
    // The element and its reference text share one look, so the only thing that can make them
    // differ is the words.
    const std::string look = " font_size=\"24\" text_color=\"#FF0000\" width=\"100\" height=\"30\"";
    std::string skin = "<SKIN>";
    for (const auto& row : rows)
        skin += "<PARAM_TEXT param_id=\"division\" " + std::string(row.content) + look + "/><TEXT value=\"" +
                row.shown + "\"" + look + "/>";
    ASSERT_TRUE(Build(skin + "</SKIN>"));
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(rows[row].shown);
        // Each pair takes 60 pixels: the second parameter text fills rows 60 to 89 and its
        // reference rows 90 to 119.
        const int top = 60 * row;
        EXPECT_GT(CountPixels(0xFF0000, 0, top, 100, top + 30), 20);
        // Counts the pixels that are pure red in one picture but not in the other 30 rows below.
        // The ink check above keeps two empty pictures from passing as equal.
        int differing = 0;
        for (int y = top; y < top + 30; ++y)
            for (int x = 0; x < 100; ++x)
                differing += (Pixel(x, y) == 0xFF0000) != (Pixel(x, y + 30) == 0xFF0000) ? 1 : 0;
        EXPECT_EQ(0, differing);
    }
}

TEST_F(TextElements, AParamTextControlDragsInOneGestureAndResetsOnAltClick)
{
    ASSERT_TRUE(Build("<SKIN><WIDGET width=\"60\" height=\"60\"/><PARAM_TEXT_CONTROL param_id=\"gain\" width=\"60\" "
                      "height=\"20\" pixel_range=\"100\"/></SKIN>"));
    // The widget above takes 60 pixels, so the control spans rows 60 to 79 and the drag has room
    // upwards. It leaves the control at once and must go on outside it.
    Press(30, 70, false);
    driver.MoveMouse(30, 50);
    driver.PumpUntilIdle();
    driver.MoveMouse(30, 20);
    driver.PumpUntilIdle();
    Release(false);
    // From 70 to 20 is 50 pixels, half of the pixel range, and half of 0 to 10 is 5.
    EXPECT_NEAR(gain->GetValue(), 5.0, 1e-9) << "50 of 100 pixels upwards";
    EXPECT_EQ(begins.count, 1);
    EXPECT_EQ(ends.count, 1);

    // The drag ended on 5, which is also the default, so the value is moved away or the reset
    // would not show.
    gain->SetValue(1.0);
    Press(30, 70, true);
    Release(true);
    EXPECT_EQ(gain->GetValue(), 5.0);
}

TEST_F(TextElements, AParamTextControlHorizontalDragsAlongX)
{
    ASSERT_TRUE(Build("<SKIN><PARAM_TEXT_CONTROL param_id=\"gain\" width=\"60\" height=\"20\" pixel_range=\"50\" "
                      "orientation=\"horizontal\"/></SKIN>"));
    Press(10, 10, false);
    driver.MoveMouse(35, 10);
    driver.PumpUntilIdle();
    Release(false);
    // 25 of 50 pixels to the right is half the range, hence 5; y stays the same throughout.
    EXPECT_NEAR(gain->GetValue(), 5.0, 1e-9);
}

TEST_F(TextElements, TheHoverColourAloneColoursHoverFocusAndPushed)
{
    // A broken colour is no colour: the focus one follows the hover one all the same.
    ASSERT_TRUE(Build("<SKIN><PARAM_TEXT_CONTROL param_id=\"gain\" width=\"60\" height=\"30\" font_size=\"24\" text_color=\"#FF0000\" "
                      "text_color_hover=\"#0000FF\" text_color_focus=\"#zz\"/><WIDGET width=\"60\" height=\"30\"/></SKIN>"));
    EXPECT_GT(CountPixels(0xFF0000, 0, 0, 60, 30), 10);
    driver.MoveMouse(30, 15);
    driver.PumpUntilIdle();
    EXPECT_EQ(CountPixels(0xFF0000, 0, 0, 60, 30), 0);
    EXPECT_GT(CountPixels(0x0000FF, 0, 0, 60, 30), 10) << "hover";
    driver.PressButton(CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
    EXPECT_GT(CountPixels(0x0000FF, 0, 0, 60, 30), 10) << "pushed";
    driver.ReleaseButton(CHeadlessDriver::kLeft);
    // Row 45 lies in the widget below the control, so hover and push are over and only the focus
    // from the click can keep the text blue.
    driver.MoveMouse(30, 45);
    driver.PumpUntilIdle();
    EXPECT_GT(CountPixels(0x0000FF, 0, 0, 60, 30), 10) << "focus, once the pointer left";
}

TEST_F(TextElements, AHugeTextMeasuresAndDraws)
{
    // One word without a space: there is no place to break it, even in the element that has a
    // width of 100 and word breaks.
    const std::string huge(100000, 'W');
    ASSERT_TRUE(Build("<SKIN><TEXT value=\"" + huge + "\"/><TEXT value=\"" + huge + "\" width=\"100\" word_break=\"true\"/>"
                      "<PARAM_TEXT param_id=\"gain\" content=\"" + huge + "\"/></SKIN>"));
    // A width that overflowed into a negative number would fail here.
    EXPECT_GT(host.GetSize().width, 0);
}

} // namespace
