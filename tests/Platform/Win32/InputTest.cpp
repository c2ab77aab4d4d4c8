/*
 * Tests how pointer, button, wheel and key input becomes window messages: which window is hit,
 * capture, double clicks, hover and leave, focus, and the characters that keys give. The tests
 * feed input through the headless driver, or in one case straight into the input router, and
 * PumpUntilIdle delivers it to windows whose logs record what arrives. InputOf then reduces a log
 * to its input messages so that whole sequences can be compared. Time is the driver's clock, which
 * the tests move by hand.
 */
#include "TestWindow.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/CInputRouter.h"
#include "Platform/Win32/Input.h"
#include "Platform/Win32/KeyState.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"

#include <gtest/gtest.h>

namespace PlatformTests {

namespace {

using Driver = Headless::CHeadlessDriver;

// The client messages of mouse and keyboard input, without cursor and activation queries.
std::vector<CReceived> InputOf(CWindowLog& log)
{
    std::vector<CReceived> input;
    for (const CReceived& r : log.GetReceived())
        if ((r.message >= WM_MOUSEMOVE && r.message <= WM_MOUSEWHEEL) || r.message == WM_MOUSEHOVER
            || r.message == WM_MOUSELEAVE || (r.message >= WM_KEYDOWN && r.message <= WM_CHAR))
            input.push_back(r);
    return input;
}

std::vector<UINT> InputMessagesOf(CWindowLog& log)
{
    std::vector<UINT> messages;
    for (const CReceived& r : InputOf(log))
        messages.push_back(r.message);
    return messages;
}

LPARAM Packed(int x, int y)
{
    // Masking each coordinate to 16 bits keeps the sign bits of a negative x out of the half that
    // holds y: -80 becomes 0xFFB0, so (-80, -80) packs to 0xFFB0FFB0.
    return static_cast<LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) | static_cast<std::uint32_t>(x & 0xFFFF));
}

class InputTest : public ::testing::Test {
protected:
    Driver driver;
    CTestWindowClass plainClass{"InputTestPlain"};
    // Windows of a class with CS_DBLCLKS get WM_LBUTTONDBLCLK for the second press; those of the
    // plain class get another WM_LBUTTONDOWN.
    CTestWindowClass doubleClickClass{"InputTestDouble", 0, CS_DBLCLKS};
};

TEST_F(InputTest, ClickOnAGrandchildOfTheHostKeepsCaptureOutside)
{
    HWND host = driver.CreateHostWindow(100, 100, 300, 200);
    CWindowLog childLog;
    CWindowLog grandchildLog;
    HWND child = plainClass.Create(&childLog, host, WS_CHILD | WS_VISIBLE, RECT{10, 10, 210, 160});
    // Its origin on the screen is the sum of the offsets: 100 + 10 + 20 = 130 across and 100 + 10
    // + 30 = 140 down. The pointer at (135, 145) is thus at (5, 5) in its client area, and at (50,
    // 60) it is at (-80, -80).
    HWND grandchild = plainClass.Create(&grandchildLog, child, WS_CHILD | WS_VISIBLE, RECT{20, 30, 70, 70});
    grandchildLog.handler = [](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT&) {
        // Capture lasts from the press to the release, which is why the move and the release
        // outside the window still reach it.
        if (message == WM_LBUTTONDOWN)
            SetCapture(hwnd);
        if (message == WM_LBUTTONUP)
            ReleaseCapture();
        return false;
    };

    driver.MoveMouse(135, 145);
    driver.PressButton(Driver::kLeft);
    driver.PumpUntilIdle();
    EXPECT_EQ(GetActiveWindow(), host) << "the press activates the host's window";
    EXPECT_EQ(GetFocus(), host);
    EXPECT_EQ(GetCapture(), grandchild);
    driver.MoveMouse(50, 60);
    driver.ReleaseButton(Driver::kLeft);
    driver.PumpUntilIdle();

    const std::vector<CReceived> input = InputOf(grandchildLog);
    ASSERT_EQ(input.size(), 4u);
    EXPECT_EQ(input[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(input[0].lParam, Packed(5, 5)) << "client coordinates of the grandchild at (130, 140)";
    EXPECT_EQ(input[1].message, WM_LBUTTONDOWN);
    // The button state in wParam includes the change being reported: the press already has its
    // button set, and the release no longer does.
    EXPECT_EQ(input[1].wParam, MK_LBUTTON);
    EXPECT_EQ(input[2].message, WM_MOUSEMOVE);
    EXPECT_EQ(input[2].lParam, Packed(-80, -80)) << "outside, still captured";
    EXPECT_EQ(input[3].message, WM_LBUTTONUP);
    EXPECT_EQ(input[3].wParam, 0u);
    // Input goes to the window that was hit and is not repeated to its parent.
    EXPECT_TRUE(InputOf(childLog).empty());
    const std::vector<UINT> all = grandchildLog.GetMessages();
    EXPECT_NE(std::find(all.begin(), all.end(), WM_SETCURSOR), all.end());
    EXPECT_NE(std::find(all.begin(), all.end(), WM_MOUSEACTIVATE), all.end());
    DestroyWindow(host);
    EXPECT_FALSE(IsWindow(grandchild));
}

TEST_F(InputTest, TransparentWindowPassesThePointerToTheWindowBeneath)
{
    HWND top = plainClass.Create(nullptr, nullptr, WS_VISIBLE, RECT{0, 0, 200, 200});
    CWindowLog belowLog;
    CWindowLog aboveLog;
    HWND below = plainClass.Create(&belowLog, top, WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100});
    HWND above = plainClass.Create(&aboveLog, top, WS_CHILD | WS_VISIBLE, RECT{50, 50, 150, 150});
    aboveLog.handler = [](HWND, UINT message, WPARAM, LPARAM, LRESULT& answer) {
        // Set for whatever message arrives, but the handler returns true only for WM_NCHITTEST.
        // HTTRANSPARENT makes the hit test carry on with the windows beneath.
        answer = HTTRANSPARENT;
        return message == WM_NCHITTEST;
    };
    // (60, 60) lies in both children, while (120, 120) lies only in the transparent one.
    EXPECT_EQ(WindowFromPoint(POINT{60, 60}), below);
    EXPECT_EQ(WindowFromPoint(POINT{120, 120}), top) << "beneath it lies the parent";
    driver.Click(60, 60);
    driver.PumpUntilIdle();
    EXPECT_EQ(InputMessagesOf(belowLog), (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_TRUE(InputOf(aboveLog).empty());

    EnableWindow(below, false);
    EXPECT_EQ(WindowFromPoint(POINT{60, 60}), top) << "a disabled child is passed over";
    EXPECT_EQ(WindowFromPoint(POINT{500, 500}), nullptr);
    ShowWindow(above, SW_HIDE);
    DestroyWindow(top);
}

TEST_F(InputTest, DoubleClicksOnlyInTheirClassAndWithinTheTime)
{
    struct Case {
        const CTestWindowClass* windowClass;
        std::uint64_t pause;
        UINT second;
        // 100 ms after the second press.
        UINT third;
    };
    // A double click uses up its pair: in the first case the third press comes 100 ms after the
    // second and is still a plain one. In the second case the second press is 600 ms late, so it
    // starts a new pair, which the third completes.
    const Case cases[] = {
        {&doubleClickClass, 100, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN},
        {&doubleClickClass, 600, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK},
        {&plainClass, 100, WM_LBUTTONDOWN, WM_LBUTTONDOWN},
    };
    for (const Case& c : cases) {
        CWindowLog log;
        HWND window = c.windowClass->Create(&log, nullptr, WS_VISIBLE, RECT{0, 0, 50, 50});
        driver.Click(10, 10);
        driver.AdvanceClock(c.pause);
        // One pixel away from the first click, which still counts as the same place.
        driver.Click(11, 11);
        driver.AdvanceClock(100);
        driver.Click(11, 11);
        driver.PumpUntilIdle();
        std::vector<UINT> presses;
        for (UINT message : InputMessagesOf(log))
            if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK)
                presses.push_back(message);
        EXPECT_EQ(presses, (std::vector<UINT>{WM_LBUTTONDOWN, c.second, c.third})) << c.pause;
        DestroyWindow(window);
        // Keeps the last click of this case from pairing with the first click of the next.
        driver.AdvanceClock(1000);
    }
}

// A back-end that timed its presses (the X server does) has them measured by their own times: a
// double click read late on a busy machine is still one, and two presses read at once are not one
// when they were made too far apart.
TEST_F(InputTest, DoubleClicksAreMeasuredByThePressesOwnTimesWhenTheBackEndGivesThem)
{
    struct Case {
        std::uint64_t madeApart;
        std::uint64_t readApart;
        UINT second;
    };
    const Case cases[] = {
        {100, 600, WM_LBUTTONDBLCLK},
        {600, 0, WM_LBUTTONDOWN},
    };
    // The router is called directly because its PressButton takes the time of the press as its
    // last argument.
    CInputRouter& router = CInputRouter::GetInstance();
    std::uint64_t made = 5000;
    for (const Case& c : cases) {
        CWindowLog log;
        HWND window = doubleClickClass.Create(&log, nullptr, WS_VISIBLE, RECT{0, 0, 50, 50});
        driver.MoveMouse(10, 10);
        // The first case presses at 5000 and 5100 while the clock moves on by 600, and is a double
        // click. The second presses at 6100 and 6700 with the clock standing still, and is not.
        for (const std::uint64_t apart : {std::uint64_t{0}, c.madeApart}) {
            made += apart;
            driver.AdvanceClock(apart == 0 ? 0 : c.readApart);
            router.PressButton(0, true, made);
            router.PressButton(0, false, made);
        }
        driver.PumpUntilIdle();
        std::vector<UINT> presses;
        for (UINT message : InputMessagesOf(log))
            if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK)
                presses.push_back(message);
        EXPECT_EQ(presses, (std::vector<UINT>{WM_LBUTTONDOWN, c.second})) << c.madeApart;
        DestroyWindow(window);
        // Moves the press times on so that the next case starts a new pair.
        made += 1000;
    }
}

TEST_F(InputTest, HoverAfterRestingAndLeaveWhenThePointerGoes)
{
    CWindowLog log;
    HWND window = plainClass.Create(&log, nullptr, WS_VISIBLE, RECT{0, 0, 50, 50});
    log.handler = [](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == WM_MOUSEMOVE) {
            TRACKMOUSEEVENT track;
            track.dwFlags = TME_HOVER | TME_LEAVE;
            track.hwndTrack = hwnd;
            // Tracking has to be requested, and the move handler does so at each WM_MOUSEMOVE.
            TrackMouseEvent(&track);
        }
        return false;
    };
    driver.MoveMouse(10, 10);
    driver.PumpUntilIdle();
    // One millisecond short of the hover time, so nothing but the move may have arrived yet.
    driver.AdvanceClock(GetMouseHoverTime() - 1);
    driver.PumpUntilIdle();
    EXPECT_EQ(InputMessagesOf(log), (std::vector<UINT>{WM_MOUSEMOVE}));
    driver.AdvanceClock(1);
    driver.PumpUntilIdle();
    // Outside the 50 by 50 window, which therefore gets WM_MOUSELEAVE and no further move.
    driver.MoveMouse(80, 80);
    driver.PumpUntilIdle();
    EXPECT_EQ(InputMessagesOf(log), (std::vector<UINT>{WM_MOUSEMOVE, WM_MOUSEHOVER, WM_MOUSELEAVE}));
    EXPECT_EQ(InputOf(log)[1].lParam, Packed(10, 10));
    DestroyWindow(window);
}

TEST_F(InputTest, KeysGoToTheFocusWithTheirCharacterAndTheStateOfTheirMoment)
{
    CWindowLog log;
    HWND window = plainClass.Create(&log, nullptr, WS_VISIBLE, RECT{0, 0, 50, 50});
    SetFocus(window);
    std::vector<bool> controlSeen;
    log.handler = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
        // Character messages are left out, so the list has one entry for each of the six key-down
        // and key-up messages, those of the Control key included.
        if (message == WM_KEYDOWN || message == WM_KEYUP)
            controlSeen.push_back((GetKeyState(VK_CONTROL) & 0x8000) != 0);
        return false;
    };
    driver.TypeKey('A');
    driver.PressKey(VK_CONTROL);
    driver.TypeKey('A');
    driver.ReleaseKey(VK_CONTROL);
    // The two bytes are one character in UTF-8, yet the window gets a WM_CHAR for each.
    driver.TypeText("\xC3\xA9");
    driver.TurnWheel(-2);
    driver.PumpUntilIdle();
    const std::vector<CReceived> input = InputOf(log);
    // In order: A down, its character, A up; Control down; A down, its character, A up; Control
    // up; the two bytes of text; the wheel.
    const std::vector<UINT> expected{WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYDOWN, WM_KEYDOWN, WM_CHAR,
                                     WM_KEYUP, WM_KEYUP, WM_CHAR, WM_CHAR, WM_MOUSEWHEEL};
    ASSERT_EQ(InputMessagesOf(log), expected);
    EXPECT_EQ(input[0].wParam, 0x41u);
    EXPECT_EQ(input[1].wParam, static_cast<WPARAM>('a'));
    // Control turns a letter into its place in the alphabet, so A gives 1 and, in the test below,
    // C gives 3.
    EXPECT_EQ(input[5].wParam, 1u) << "Control with A";
    EXPECT_EQ(input[8].wParam, 0xC3u) << "one byte of UTF-8 each";
    EXPECT_EQ(input[9].wParam, 0xA9u);
    // The high half of wParam is the signed wheel distance at 120 a notch, so two notches back
    // give -240.
    EXPECT_EQ(static_cast<std::int16_t>(input[10].wParam >> 16), -240);
    EXPECT_EQ(controlSeen, (std::vector<bool>{false, false, true, true, true, false}))
        << "each message sees the keys as they were when it was made, though all were handled later";
    DestroyWindow(window);
}

TEST_F(InputTest, CharactersOfKeys)
{
    struct Case {
        UINT key;
        std::vector<int> down;
        int character;
    };
    // A character of -1 marks a key that gives none, for which ToAscii must return 0.
    const Case cases[] = {
        {'Q', {}, 'q'}, {'Q', {VK_SHIFT}, 'Q'}, {'1', {VK_SHIFT}, '!'}, {0xBD, {}, '-'},
        {VK_RETURN, {}, '\r'}, {'C', {VK_CONTROL}, 3}, {VK_LEFT, {}, -1}, {VK_F1, {}, -1},
    };
    for (const Case& c : cases) {
        BYTE keys[256] = {};
        // The high bit of a key's byte says that the key is down.
        for (int key : c.down)
            keys[key] = 0x80;
        WORD character = 0;
        const int count = ToAscii(c.key, 0, keys, &character, 0);
        EXPECT_EQ(count, c.character < 0 ? 0 : 1) << c.key;
        if (c.character >= 0) {
            EXPECT_EQ(character, c.character) << c.key;
        }
    }
}

} // namespace

} // namespace PlatformTests
