#pragma once

#include "Platform/Backends/Headless/CHeadlessDragInput.h"
#include "Platform/Backends/Headless/CHeadlessDisplay.h"
#include "Platform/Backends/Headless/CHeadlessFileDialogs.h"
#include "Platform/Backends/Headless/CHeadlessMenus.h"
#include "Platform/Backends/Headless/CHeadlessMessageBoxes.h"
#include "Platform/Backends/Headless/CVirtualClock.h"
#include "Platform/DragDrop/CMemoryClipboard.h"
#include "Platform/Win32/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Platform::Headless {

// Sets the process up for a test and restores it when destroyed: the clock (virtual unless
// the test wants real time, for threads that run their own message loops), user folders
// redirected into a new temporary folder (removed afterwards; unless asked to keep them), a
// recording desktop opener,
// scripted message boxes, popup menus and file dialogs, an empty clipboard of its own, a display that takes window handles
// for host window ids, and the input state (pointer at
// (0, 0), no key down, no focus, capture or tracking).
class CHeadlessDriver {
public:
    enum class EClock { Virtual, Real };
    // The user folders redirected for a test, or left as they are for a program that runs as the
    // user (a tool drawing a plug-in's editor).
    enum class EFolders { Redirected, User };

    enum EButton { kLeft = 0, kRight = 1, kMiddle = 2 };

    explicit CHeadlessDriver(EClock clock = EClock::Virtual, EFolders folders = EFolders::Redirected);
    ~CHeadlessDriver();
    CHeadlessDriver(const CHeadlessDriver&) = delete;
    CHeadlessDriver& operator=(const CHeadlessDriver&) = delete;

    // Moves the virtual clock; threads waiting for messages look at their timers again.
    void AdvanceClock(std::uint64_t milliseconds);
    // Dispatches the calling thread's messages until nothing is left; false when handlers
    // kept producing work for the given number of rounds.
    bool PumpUntilIdle(int maximumRounds = 1000);

    // The home folder of the test, where the other user folders lie; the user's own when kept.
    const std::string& GetHomeFolder() const;
    // What the desktop opener was asked to open, in order.
    std::vector<std::string> GetOpenedTargets() const;
    void SetOpenerFails(bool fails);

    // The premultiplied pixel 0xAARRGGBB at a point of the window's client area, as drawn
    // through its device contexts; 0 outside the part of it that shows.
    std::uint32_t GetWindowPixel(HWND hwnd, int x, int y) const;
    // Writes the window's client area to a PNG file, for a look.
    bool SaveWindowAsPng(HWND hwnd, const char* path) const;

    // Plays the host: a visible top-level window the layer did not create, at a place on the
    // virtual screen. The test destroys it.
    HWND CreateHostWindow(int x, int y, int width, int height);

    // Input in screen coordinates. Each finds its window when it is injected (capture, hit
    // testing, focus) and posts its messages there; pump to have them handled.
    void MoveMouse(int x, int y);
    void PressButton(EButton button);
    void ReleaseButton(EButton button);
    // Moves there, presses and releases.
    void Click(int x, int y, EButton button = kLeft);
    // Whole notches, positive away from the user.
    void TurnWheel(int notches);
    void PressKey(int virtualKey);
    void ReleaseKey(int virtualKey);
    // Presses and releases: WM_KEYDOWN, its WM_CHAR when the key makes one, WM_KEYUP.
    void TypeKey(int virtualKey);
    // WM_CHAR for each byte of UTF-8 text, to the focus window.
    void TypeText(const char* utf8);

    // The pointer during the next drags, one state taken at each step of the drag loop: moves
    // with the keys held (MK_ bits, the left button by default), a release that drops with the
    // modifier keys still held (MK_CONTROL asks for a copy), Escape that cancels. A drag that
    // runs out of states cancels.
    void QueueDragMove(int x, int y, DWORD keyState = 0x0001);
    void QueueDragRelease(int x, int y, DWORD keyState = 0);
    void QueueDragEscape();
    // The image the last drag showed under the pointer; none when it had none.
    std::optional<DRAGIMAGE> GetShownDragImage() { return m_dragInput.GetShownImage(); }

    CHeadlessMessageBoxes& GetMessageBoxes();
    CHeadlessMenus& GetMenus() { return m_menus; }
    CHeadlessFileDialogs& GetFileDialogs() { return m_fileDialogs; }
    CMemoryClipboard& GetClipboard();

private:
    void InstallOpener();

    CVirtualClock m_clock;
    std::string m_root;
    std::string m_home;
    CHeadlessMessageBoxes m_messageBoxes{&m_clock};
    CHeadlessMenus m_menus;
    CHeadlessFileDialogs m_fileDialogs;
    CMemoryClipboard m_clipboard;
    CHeadlessDragInput m_dragInput;
    CHeadlessDisplay m_display;
};

} // namespace Platform::Headless
