/*
 * Moves a simulated pointer over widgets with tooltips and checks when a tip shows, where, with
 * what text, and which messages its native control receives. The driver's clock is advanced by set
 * amounts, so delays are checked to the millisecond. A test creates a tip in its target, sets the
 * delays with Prepare, moves onto the target and reads the result from the native window with
 * Shown. The first fixture offers a native target; a second one derives from it and adds an
 * adapter holding light widgets.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamTooltip.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysStringTooltip.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/GUI/CLightWidget.h"
#include "Zorvik/GUI/CLightWidgetAdapter.h"
#include "Zorvik/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zorvik/GUI/Widgets/CTooltip.h"
#include "Zorvik/Graphics/CColorDrawer.h"
#include "Zorvik/Graphics/CFont.h"
#include "Zorvik/Graphics/IFontDescription.h"

#include "DataModel/Controls/TypedParam.h"
#include "GUI/TestWidget.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/CommonControls.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Zorvik::GUI::Widgets;
using Zorvik::Core::C2DPoint;
using Zorvik::Core::C2DSize;
using Platform::Headless::CHeadlessDriver;

namespace {

// What reaches a tooltip control, recorded in front of its procedure.
struct CSentMessage {
    Platform::UINT message;
    Platform::WPARAM wParam;
    Platform::LPARAM lParam;
};
// Global because a window procedure is a plain function without a fixture to reach. The fixture's
// constructor empties it, so no test sees the messages of another.
std::vector<CSentMessage> sentToTip;
// The procedure that Record replaced. There is room for one, so only one tip at a time can be
// recorded.
Platform::WNDPROC tipProcedure = nullptr;

// Notes a message first, then passes it on unchanged and returns the control's own result, so the
// control behaves as it would without the recording.
Platform::LRESULT RecordingProcedure(Platform::HWND hwnd, Platform::UINT message, Platform::WPARAM wParam,
                                     Platform::LPARAM lParam)
{
    // The tooltip control's own messages start at WM_USER; ordinary window messages below it are
    // left out, except for the font, so that counts stay exact.
    if (message >= Platform::WM_USER || message == Platform::WM_SETFONT)
        sentToTip.push_back({message, wParam, lParam});
    return Platform::CallWindowProc(tipProcedure, hwnd, message, wParam, lParam);
}

// A native target at (10, 10) to (110, 60) of a window whose client area starts at (100, 100)
// on the screen; the delays are 100 ms initial and 1000 ms shown.
class SystemTooltipsTest : public ::testing::Test {
protected:
    SystemTooltipsTest()
    {
        CTestWidget::RegisterClass();
        top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 100,
                                       100, 400, 300, nullptr, nullptr, nullptr, &host);
        // The target is placed inside the top window, so that window has to exist first.
        target.Create(top, 10, 10, 100, 50);
        sentToTip.clear();
    }
    ~SystemTooltipsTest() override
    {
        Platform::DestroyWindow(top);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    // The tip must have been created already, as the procedure is swapped on its native window.
    // Messages sent before this call are not recorded.
    void Record(CTooltipBase& tip)
    {
        // SetWindowLongPtr returns the previous procedure, which the recording needs to pass
        // messages on.
        tipProcedure = reinterpret_cast<Platform::WNDPROC>(Platform::SetWindowLongPtr(
            tip.GetSystemObject(), Platform::GWLP_WNDPROC, reinterpret_cast<Platform::LONG_PTR>(&RecordingProcedure)));
    }
    static int CountSent(Platform::UINT message)
    {
        int count = 0;
        for (const CSentMessage& sent : sentToTip)
            count += sent.message == message ? 1 : 0;
        return count;
    }
    void MoveTo(int x, int y)
    {
        // Takes screen coordinates: the target covers (110, 110) to (210, 160), so (150, 130) lies
        // on it and (300, 250) beside it.
        driver.MoveMouse(x, y);
        driver.PumpUntilIdle();
    }
    void Wait(int milliseconds)
    {
        // The pump after the advance lets the control handle whatever has come due, so the tip is
        // up to date on return.
        driver.AdvanceClock(static_cast<std::uint64_t>(milliseconds));
        driver.PumpUntilIdle();
    }
    void Button(bool press)
    {
        if (press)
            driver.PressButton(CHeadlessDriver::kLeft);
        else
            driver.ReleaseButton(CHeadlessDriver::kLeft);
        driver.PumpUntilIdle();
    }
    // The tip's text when it shows, else "hidden".
    static std::string Shown(CTooltipBase& tip)
    {
        // Visibility is asked first because a hidden window keeps its text. An empty result
        // therefore means a tip that shows without text.
        if (!Platform::IsWindowVisible(tip.GetSystemObject()))
            return "hidden";
        char text[256] = {};
        Platform::GetWindowText(tip.GetSystemObject(), text, sizeof text);
        return text;
    }
    static void Prepare(CTooltipBase& tip)
    {
        // With 100 ms, Wait(99) followed by Wait(1) tests both sides of the limit.
        tip.SetDelay(100);
        tip.SetShowTime(1000);
    }

    CHeadlessDriver driver;
    CTestWidget host;
    CTestWidget target;
    Platform::HWND top = nullptr;
};

} // namespace

TEST_F(SystemTooltipsTest, ATipShowsAfterTheDelayBelowThePointerAndFollowsItsText)
{
    CTooltip tip;
    ASSERT_TRUE(tip.CreateInWidget(target));
    Prepare(tip);
    Record(tip);
    EXPECT_EQ(Platform::GetWindowLongPtr(tip.GetSystemObject(), Platform::GWL_STYLE) & Platform::WS_POPUP,
              static_cast<Platform::LONG_PTR>(Platform::WS_POPUP));
    // The tip is a popup owned by the target, not its child, so it may extend past the target's
    // edges.
    EXPECT_EQ(Platform::GetWindow(tip.GetSystemObject(), Platform::GW_OWNER), target.GetSystemObject());
    MoveTo(150, 130);
    Wait(99);
    EXPECT_EQ(Shown(tip), "hidden");
    Wait(1);
    EXPECT_EQ(Shown(tip), "") << "a text never set replaces the placeholder";
    Platform::RECT place;
    Platform::GetWindowRect(tip.GetSystemObject(), &place);
    // The tip's left edge is at the pointer; its top only has to be somewhere lower, whatever the
    // gap.
    EXPECT_EQ(place.left, 150);
    EXPECT_GT(place.top, 130);

    tip.SetText("Gain");
    EXPECT_EQ(Shown(tip), "Gain");
    // The count runs from Record on, so it shows that one SetText sends a single update.
    EXPECT_EQ(CountSent(Platform::TTM_UPDATETIPTEXT), 1);
    Wait(1000);
    EXPECT_EQ(Shown(tip), "hidden") << "the show time is over";
    MoveTo(151, 130);
    Wait(500);
    EXPECT_EQ(Shown(tip), "hidden") << "stays closed until the pointer leaves";
    // Leaving and coming back begins a new hover, which may show the tip again after the full
    // delay.
    MoveTo(300, 250);
    MoveTo(150, 130);
    Wait(100);
    EXPECT_EQ(Shown(tip), "Gain");
    MoveTo(300, 250);
    EXPECT_EQ(Shown(tip), "hidden") << "the pointer left the target";
}

// Lines are 16 pixels high inside a padding of 4 on each side.
TEST_F(SystemTooltipsTest, AMaximumWidthWrapsTheTextAtSpacesAndKeepsItsLineBreaks)
{
    // A maximum of -1 turns off wrapping and line breaks alike, so "first\nsecond" stays on one
    // line. With a width set the breaks count, as in the 4096 case with its two lines.
    struct CCase {
        Platform::LPARAM maxWidth;
        const char* text;
        // 0: more than one, however the font measures the words.
        int lines;
    } cases[] = {
        {-1, "one two three four five six seven", 1},
        {100, "one two three four five six seven eight", 0},
        {-1, "first\nsecond", 1},
        {4096, "first line\r\nsecond line", 2},
        {10, "unbreakable", 1},
    };
    CTooltip tip;
    ASSERT_TRUE(tip.CreateInWidget(target));
    Prepare(tip);
    MoveTo(150, 130);
    // The clock is not advanced again in this test, so the tip stays open through all the cases.
    Wait(100);
    for (const CCase& each : cases) {
        // Set before the text, so that the new text is laid out with this width.
        Platform::SendMessage(tip.GetSystemObject(), Platform::TTM_SETMAXTIPWIDTH, 0, each.maxWidth);
        tip.SetText(each.text);
        ASSERT_NE(Shown(tip), "hidden");
        Platform::RECT place;
        Platform::GetWindowRect(tip.GetSystemObject(), &place);
        if (each.lines == 0) {
            // At least two lines: 16 * 2 + 8 = 40 pixels, the 8 being the padding above and below.
            EXPECT_GE(place.bottom - place.top, 16 * 2 + 8) << each.text;
            EXPECT_LE(place.right - place.left, 100 + 8) << each.text;
        } else {
            // One line makes 24 pixels, two make 40.
            EXPECT_EQ(place.bottom - place.top, 16 * each.lines + 8) << each.text;
        }
        if (each.maxWidth == 10) {
            EXPECT_GT(place.right - place.left, 10 + 8) << "a word wider than the maximum keeps its own line";
        }
    }
}

TEST_F(SystemTooltipsTest, APressHidesTheTipUnlessShowOnClickShowsItAtOnce)
{
    CTooltip tip;
    tip.SetText("Cutoff");
    ASSERT_TRUE(tip.CreateInWidget(target));
    Prepare(tip);
    MoveTo(150, 130);
    Wait(100);
    ASSERT_EQ(Shown(tip), "Cutoff");
    Button(true);
    EXPECT_EQ(Shown(tip), "hidden");
    Button(false);
    EXPECT_EQ(Shown(tip), "hidden");
    // After a press, one pixel within the target is enough for a new hover; after the show time
    // has run out, the pointer has to leave first.
    MoveTo(151, 130);
    Wait(99);
    EXPECT_EQ(Shown(tip), "hidden") << "a new hover waits the delay again";
    Wait(1);
    EXPECT_EQ(Shown(tip), "Cutoff");

    tip.SetShowOnClick(true);
    // Lets the show time run out, so that the tip is hidden before the press that must bring it
    // up.
    Wait(1000);
    ASSERT_EQ(Shown(tip), "hidden");
    Button(true);
    EXPECT_EQ(Shown(tip), "Cutoff") << "no waiting";
    Button(false);
}

TEST_F(SystemTooltipsTest, SettersReachTheControlAsItsMessages)
{
    CTooltip tip(1);
    tip.SetDelay(50);
    ASSERT_TRUE(tip.CreateInWidget(target));
    // Only the low byte is compared: the control's own style bits lie there, while general ones
    // such as WS_POPUP are higher.
    EXPECT_EQ(Platform::GetWindowLongPtr(tip.GetSystemObject(), Platform::GWL_STYLE) & 0xFF, 0x43) << "balloon";
    EXPECT_EQ(Platform::SendMessage(tip.GetSystemObject(), Platform::TTM_GETDELAYTIME, Platform::TTDT_INITIAL, 0), 50)
        << "a delay set before creation applies at creation";
    // Starts after creation, which keeps the messages sent by the creation itself out of the count
    // below.
    Record(tip);
    tip.SetDelay(-1);
    tip.SetShowTime(70000);
    tip.SetBackgroundColor(0x102030);
    tip.SetTextColor(0xA0B0C0);
    // SetDelay sends two messages, for the initial and the reshow delay; the show time and the two
    // colours send one each, which makes five.
    ASSERT_EQ(sentToTip.size(), 5u);
    // Delays travel in the low 16 bits: -1 becomes 0xFFFF, and 70000 becomes 70000 - 65536 = 4464.
    const std::vector<std::pair<Platform::WPARAM, Platform::LPARAM>> delays{
        {Platform::TTDT_INITIAL, 0xFFFF}, {Platform::TTDT_RESHOW, 0xFFFF}, {Platform::TTDT_AUTOPOP, 70000 & 0xFFFF}};
    for (std::size_t index = 0; index < delays.size(); ++index) {
        EXPECT_EQ(sentToTip[index].message, Platform::TTM_SETDELAYTIME);
        EXPECT_EQ(sentToTip[index].wParam, delays[index].first);
        EXPECT_EQ(sentToTip[index].lParam, delays[index].second);
    }
    EXPECT_EQ(Platform::SendMessage(tip.GetSystemObject(), Platform::TTM_GETDELAYTIME, Platform::TTDT_INITIAL, 0),
              static_cast<Platform::LRESULT>(Platform::GetDoubleClickTime()))
        << "-1 asks for the default";
    // Colours go in with red in the highest byte, but a native colour has blue there, so the outer
    // bytes change places: 0x102030 arrives as 0x302010.
    EXPECT_EQ(Platform::SendMessage(tip.GetSystemObject(), Platform::TTM_GETTIPBKCOLOR, 0, 0), 0x302010);
    EXPECT_EQ(Platform::SendMessage(tip.GetSystemObject(), Platform::TTM_GETTIPTEXTCOLOR, 0, 0), 0xC0B0A0);
    // The test never set a width, and the five messages held none, so this comes from the
    // creation. It is also what lets line breaks count in a tip's text.
    EXPECT_EQ(Platform::SendMessage(tip.GetSystemObject(), Platform::TTM_GETMAXTIPWIDTH, 0, 0), 4096);
}

TEST_F(SystemTooltipsTest, AFontSetBeforeCreationAppliesAtCreation)
{
    Zorvik::Graphics::CFont font(static_cast<Platform::HFONT>(Platform::GetStockObject(Platform::DEFAULT_GUI_FONT)));
    font.GetDescription().SetHeight(20, 1);
    CTooltip tip;
    tip.SetFont(font);
    // The font can be read back while there is no window yet.
    EXPECT_NE(tip.GetFont(), nullptr);
    ASSERT_TRUE(tip.CreateInWidget(target));
    Zorvik::Graphics::IFont* used = tip.GetFont();
    // Compared with the tip's own font and not with the one passed in, so it does not matter
    // whether SetFont copies. The height below shows that the description came across.
    EXPECT_EQ(reinterpret_cast<Platform::HFONT>(Platform::SendMessage(tip.GetSystemObject(), Platform::WM_GETFONT, 0, 0)),
              used->GetNativeHandle());
    EXPECT_EQ(used->GetDescription().GetHeight(), 20);

    CTooltip plain;
    ASSERT_TRUE(plain.CreateInWidget(target));
    EXPECT_EQ(plain.GetFont()->GetNativeHandle(),
              static_cast<Platform::HFONT>(Platform::GetStockObject(Platform::DEFAULT_GUI_FONT)))
        << "the system's tooltip font is learnt from the control";
}

TEST_F(SystemTooltipsTest, ParameterAndStringTipsShowTheirObjectsText)
{
    CTypedParam param{2, 0.0, 1.0, 0.5};
    Zorvik::DataModel::GUIWidgets::CGUISysParamTooltip paramTip(&param);
    ASSERT_TRUE(paramTip.CreateInWidget(target));
    Prepare(paramTip);
    MoveTo(150, 130);
    Wait(100);
    EXPECT_EQ(Shown(paramTip), std::string(paramTip.GetTextViewer().GetValue()));
    // Kept as a copy, because the next SetValue changes what the tip shows.
    const std::string before = Shown(paramTip);
    param.SetValue(1.0);
    EXPECT_NE(Shown(paramTip), before) << "follows the value";
    EXPECT_EQ(Shown(paramTip), std::string(paramTip.GetTextViewer().GetValue()));
    // Closes the first tip, so that returning to the shared target starts a new hover for the
    // second.
    MoveTo(300, 250);

    // Declared before the tip that connects to it, so it is still alive when the tip is destroyed.
    Zorvik::DataModel::Objects::CCaptureString string("Preset 1");
    Zorvik::DataModel::GUIWidgets::CGUISysStringTooltip stringTip;
    ASSERT_TRUE(stringTip.CreateInWidget(target));
    Prepare(stringTip);
    stringTip.GetStringViewer().Connect(&string);
    MoveTo(150, 130);
    Wait(100);
    EXPECT_EQ(Shown(stringTip), "Preset 1") << "connected after creation";
    string.SetValue("Preset 2");
    EXPECT_EQ(Shown(stringTip), "Preset 2");
}

TEST_F(SystemTooltipsTest, TheTargetsWindowTakesTheTipWithIt)
{
    CTooltip tip;
    ASSERT_TRUE(tip.CreateInWidget(target));
    // The handle is kept because the tip itself reports null once the target has gone.
    Platform::HWND control = tip.GetSystemObject();
    target.DestroySystemObject();
    EXPECT_FALSE(Platform::IsWindow(control));
    EXPECT_EQ(tip.GetSystemObject(), nullptr);
    // Passes over the place where the target was, with the tip object still alive; nothing may
    // reach for the destroyed control.
    MoveTo(150, 130);
}

namespace {

// A light widget at (0, 0) to (50, 50) in an adapter of 200 x 100 at (10, 10) of the window.
class LightTooltipTest : public SystemTooltipsTest {
protected:
    LightTooltipTest()
    {
        root->AddChild(leaf, true, nullptr);
        adapter.SetPosition(C2DPoint(10, 10));
        // On the screen the adapter covers (110, 110) to (310, 210) and the leaf (110, 110) to
        // (160, 160).
        adapter.CreateInWidget(host);
        driver.PumpUntilIdle();
    }

    // The size is set on the drawer before the widget is built around it.
    static Zorvik::GUI::CLightWidget* MakeWidget(C2DSize size)
    {
        auto* drawer = new Zorvik::Graphics::CColorDrawer(Zorvik::Graphics::CRGBColor(90, 90, 90), true);
        drawer->SetSize(size);
        return new Zorvik::GUI::LightWidgets::CGraphicsLightWidget(drawer, true);
    }

    Zorvik::GUI::CLightWidget* root = MakeWidget(C2DSize(200, 100));
    Zorvik::GUI::CLightWidget* leaf = MakeWidget(C2DSize(50, 50));
    // Members are initialised in the order of declaration, so the root exists by the time the
    // adapter takes it. The leaf joins through AddChild in the constructor.
    Zorvik::GUI::CLightWidgetAdapter adapter{root, true};
};

} // namespace

TEST_F(LightTooltipTest, MovingToAnotherPartOfTheAdapterClosesTheTip)
{
    CTooltip tip;
    tip.SetText("Leaf");
    ASSERT_TRUE(tip.CreateInLightWidget(*leaf));
    Prepare(tip);
    MoveTo(120, 120);
    Wait(100);
    ASSERT_EQ(Shown(tip), "Leaf");
    // This is (140, 40) in the adapter: past the leaf's edge at 50, but still in the same native
    // window. The tip must therefore close without the pointer leaving that window.
    MoveTo(250, 150);
    EXPECT_EQ(Shown(tip), "hidden");
    Wait(500);
    EXPECT_EQ(Shown(tip), "hidden") << "moves beside the light widget show nothing";
}

// The light widget goes first; the tip must not reach it when it goes.
TEST_F(LightTooltipTest, ALightTargetDeletedFirstIsForgotten)
{
    // Held by a pointer so that the test can end the tip's life at a chosen moment, after the
    // leaf's.
    auto tip = std::make_unique<CTooltip>();
    ASSERT_TRUE(tip->CreateInLightWidget(*leaf));
    Prepare(*tip);
    MoveTo(120, 120);
    Wait(100);
    // Taken out of the tree before it is deleted, so that the root keeps no pointer to it.
    root->RemoveChild(leaf);
    delete leaf;
    leaf = nullptr;
    EXPECT_EQ(Shown(*tip), "hidden");
    // The tip is destroyed with its target already gone, and the move after it crosses the spot
    // where the leaf was, with both of them gone.
    tip.reset();
    MoveTo(130, 130);
}
