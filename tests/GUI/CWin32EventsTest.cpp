/*
 * Checks how the typed event views unpack the two parameters of a window message, and that an
 * answer given through a view reaches the sender. Most tests build a native event on the stack
 * with no window and lay a view over it, so only the decoding is at work. The last one registers a
 * class and sends a message to a real window, following the answer from the view through the
 * native event to the procedure's return value.
 */
#include "Zorvik/GUI/CWin32Events.h"
#include "Zorvik/GUI/CWin32NativeEvent.h"

#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowConstants.h"
#include "Platform/Win32/Windows.h"

#include <gtest/gtest.h>

namespace {

using namespace Zorvik::GUI;

// Packs x into the low word and y into the high word, as mouse and size messages do. The masks
// keep a negative x from spilling its sign bits over y: (-5, 300) becomes 0x012CFFFB. Shifting as
// unsigned avoids moving a bit into the sign of an int.
Platform::LPARAM MakePointParam(int x, int y)
{
    return static_cast<Platform::LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) | (x & 0xFFFF));
}

TEST(CWin32EventsTest, MouseAndPositionsAreSigned16BitWords)
{
    CWin32NativeEvent native(nullptr, Platform::WM_MOUSEMOVE, Platform::MK_RBUTTON, MakePointParam(-5, 300));
    CWin32MouseEvent mouse(native);
    EXPECT_EQ(mouse.GetPosition(), Zorvik::Core::C2DPoint(-5, 300));
    // Moves later answers without touching the message: -5 + 10 is 5 and 300 - 300 is 0.
    mouse.SetOffset(Zorvik::Core::C2DPoint(10, -300));
    EXPECT_EQ(mouse.GetPosition(), Zorvik::Core::C2DPoint(5, 0)) << "the offset is added";
    EXPECT_TRUE(mouse.IsButtonDown(kMouseRight));
    EXPECT_FALSE(mouse.IsButtonDown(kMouseLeft));
    // A value cast in from outside must read as not pressed, even though a button is held.
    EXPECT_FALSE(mouse.IsButtonDown(static_cast<EMouseButton>(4)));
    EXPECT_TRUE(mouse.IsAnyButtonDown());

    CWin32NativeEvent size(nullptr, Platform::WM_SIZE, 0, MakePointParam(640, 480));
    EXPECT_EQ(CWin32SizeEvent(size).GetSize(), Zorvik::Core::C2DSize(640, 480));
    CWin32NativeEvent hover(nullptr, Platform::WM_MOUSEHOVER, 0, MakePointParam(3, -2));
    EXPECT_EQ(CWin32PositionEvent(hover).GetPosition(), Zorvik::Core::C2DPoint(3, -2));
}

TEST(CWin32EventsTest, WheelDeltaCountsWholeNotches)
{
    struct Case {
        std::uint16_t highWord;
        int notches;
    };
    // A notch is 120. 0xFF88 is -120 as a signed word, hence -1. 0xFFC4 is -60 and gives 0, so
    // partial notches are cut towards zero; rounding down would give -1.
    for (const Case& c : {Case{240, 2}, Case{0xFF88, -1}, Case{60, 0}, Case{0xFFC4, 0}}) {
        // Widened before the shift, because a word such as 0xFF88 moved up by 16 does not fit a
        // signed int.
        CWin32NativeEvent native(nullptr, Platform::WM_MOUSEWHEEL, static_cast<Platform::WPARAM>(c.highWord) << 16, 0);
        EXPECT_EQ(CWin32MouseWheelEvent(native).GetDelta(), c.notches) << c.highWord;
    }
}

TEST(CWin32EventsTest, KeysCharactersEnableAndHotKeys)
{
    struct Case {
        Platform::UINT message;
        Platform::WPARAM wParam;
        IKeyEvent::EKey key;
        unsigned character;
    };
    // Key messages carry a key code and report 0xFF as their character. Character messages carry
    // the character itself, so the same VK_RETURN value reads as character 0x0D, not as the return
    // key. 0xC3 guards against sign extension above 127.
    const Case cases[] = {
        {Platform::WM_KEYDOWN, Platform::VK_CONTROL, IKeyEvent::kKeyOther, 0xFF},
        {Platform::WM_KEYDOWN, Platform::VK_RETURN, IKeyEvent::kKeyReturn, 0xFF},
        {Platform::WM_KEYUP, Platform::VK_BACK, IKeyEvent::kKeyBackspace, 0xFF},
        {Platform::WM_KEYDOWN, Platform::VK_NEXT, IKeyEvent::kKeyPageDown, 0xFF},
        {Platform::WM_CHAR, Platform::VK_RETURN, IKeyEvent::kKeyCharacter, 0x0D},
        {Platform::WM_CHAR, 0xC3, IKeyEvent::kKeyCharacter, 0xC3},
    };
    for (const Case& c : cases) {
        // The low word of the last parameter is the repeat count.
        CWin32NativeEvent native(nullptr, c.message, c.wParam, 3);
        CWin32KeyEvent key(native);
        EXPECT_EQ(key.GetKey(), c.key) << c.message << " " << c.wParam;
        EXPECT_EQ(key.GetCharacter(), c.character) << c.message << " " << c.wParam;
        EXPECT_EQ(key.GetRepeatCount(), 3u);
    }

    // 2 is nonzero and still reads as not enabled, so the view does not take every nonzero value
    // for true.
    for (Platform::WPARAM wParam : {0u, 2u}) {
        CWin32NativeEvent native(nullptr, Platform::WM_ENABLE, wParam, 0);
        EXPECT_FALSE(CWin32EnableEvent(native).IsEnabled()) << wParam;
    }
    // The key sits in the high word and the modifiers in the low one.
    CWin32NativeEvent hotKey(nullptr, Platform::WM_HOTKEY, 0, (0x41 << 16) | Platform::MOD_CONTROL);
    EXPECT_EQ(CWin32HotKeyEvent(hotKey).GetVirtualKey(), 0x41u);
    EXPECT_EQ(CWin32HotKeyEvent(hotKey).GetModifiers(), Platform::MOD_CONTROL);
}

TEST(CWin32EventsTest, CopiedNativeEventStartsWithoutAnswer)
{
    CWin32NativeEvent first(reinterpret_cast<Platform::HWND>(8), 0x1234, 5, 6);
    first.SetResult(9);
    CWin32NativeEvent copy(first);
    EXPECT_EQ(copy.GetSystemObject(), first.GetSystemObject());
    EXPECT_EQ(copy.GetMessage(), 0x1234u);
    EXPECT_EQ(copy.GetWParam(), 5u);
    EXPECT_EQ(copy.GetLParam(), 6);
    // The 9 stored in the source stays behind: a copy answers for itself.
    EXPECT_EQ(copy.GetResult(), 0);
    // The copy hands out itself and not its source, so an answer stored through it does not reach
    // the first event.
    EXPECT_EQ(&copy.GetNativeEvent(), &copy);
}

// The answer stored through a typed view is what the window procedure returns.
Platform::LRESULT AnswerThroughView(Platform::HWND hwnd, Platform::UINT message, Platform::WPARAM wParam,
                                    Platform::LPARAM lParam)
{
    CWin32NativeEvent native(hwnd, message, wParam, lParam);
    // Messages sent during creation need default handling; answering WM_NCCREATE with 0 would make
    // CreateWindowEx fail.
    if (message != Platform::WM_KEYDOWN)
        return Platform::DefWindowProc(hwnd, message, wParam, lParam);
    CWin32KeyEvent key(native);
    // Adding 100 keeps the answer apart from the 0 an untouched event returns.
    key.GetNativeEvent().SetResult(static_cast<Platform::LRESULT>(key.GetKey()) + 100);
    // Read from the local event, not the view, so it holds the answer only if the view refers to
    // this event instead of copying it.
    return native.GetResult();
}

TEST(CWin32EventsTest, AnswerStoredThroughAViewIsWhatTheProcedureReturns)
{
    Platform::WNDCLASSEX record;
    record.cbSize = sizeof(record);
    record.lpfnWndProc = &AnswerThroughView;
    record.lpszClassName = "CWin32EventsTestClass";
    ASSERT_NE(Platform::RegisterClassEx(&record), 0);
    Platform::HWND window =
        Platform::CreateWindowEx(0, record.lpszClassName, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // A send to a window of the same thread calls its procedure directly, so the answer is there
    // without a message loop.
    EXPECT_EQ(Platform::SendMessage(window, Platform::WM_KEYDOWN, Platform::VK_ESCAPE, 0),
              100 + IKeyEvent::kKeyEscape);
    Platform::DestroyWindow(window);
    Platform::UnregisterClass(record.lpszClassName, nullptr);
}

} // namespace
