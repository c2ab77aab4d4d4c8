#pragma once

#include "Platform/Win32/Input.h"
#include "Platform/Win32/KeyState.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace Platform {

// Turns the input a back-end reports (screen coordinates, buttons, wheel, keys) into the
// window messages of the window concerned: the capture window, else the window under the
// pointer by hit testing, for the mouse; the focus window for the wheel and the keys. Each
// message carries the key state of its moment. It keeps the pointer's position and cursor,
// mouse tracking (hover and leave) and the last press, for double clicks. A left press on a
// window's scroll bar sends the window WM_NCLBUTTONDOWN and the pointer's moves and release
// as WM_NCMOUSEMOVE and WM_NCLBUTTONUP until the button is released. Hover and double
// click times are measured on the layer's clock, or the back-end's for a press it timed.
class CInputRouter {
public:
    static CInputRouter& GetInstance();

    void MoveMouse(POINT screen);
    // Buttons 0 left, 1 right, 2 middle. A back-end that knows when the press was made gives its
    // time in milliseconds (the server's, for X), so that a double click read late on a busy
    // machine is still one; 0 takes the layer's clock as it is read.
    void PressButton(int button, bool down, std::uint64_t pressTime = 0);
    // In WHEEL_DELTA units, positive away from the user.
    void TurnWheel(int delta);
    // The character of a pressed key follows the layer's own keyboard layout unless the
    // back-end types it itself (TypeText).
    void PressKey(int virtualKey, bool down, bool typeCharacter = true);
    // One WM_CHAR per byte, to the focus window.
    void TypeText(const char* utf8);

    // Posts WM_MOUSEHOVER when the pointer has rested long enough on a tracked window.
    void PostDueHover();
    bool Track(TRACKMOUSEEVENT& track);
    POINT GetPosition();
    HCURSOR SetCursor(HCURSOR cursor);
    HCURSOR GetCursor();
    void Forget(HWND hwnd);
    // Pointer at (0, 0), no button or key down, no tracking, no press remembered; no thread
    // keeps a focus, an active window or a capture.
    void Reset();

private:
    struct CTracking {
        HWND hwnd = nullptr;
        DWORD flags = 0;
        UINT hoverTime = 0;
        std::uint64_t hoverStart = 0;
        POINT hoverPoint;
    };
    struct CLastPress {
        HWND hwnd = nullptr;
        int button = -1;
        std::uint64_t time = 0;
        POINT point;
    };

    // A left press on a scroll bar: the bar's window takes the pointer until the release,
    // through non-client messages, as a modal tracking loop would.
    struct CScrollBarTracking {
        HWND hwnd = nullptr;
        LRESULT hit = 0;
    };

    // The window that takes mouse input at the pointer and its hit-test code.
    HWND FindMouseTarget(LRESULT& hit);
    void FollowPointer(HWND target);
    static bool IsScrollBarHit(LRESULT hit);
    bool IsTrackingScrollBar();
    // Starts or ends a scroll bar's use at a press or release; true when the press or release
    // belongs to a bar (or comes while one is in use), so no client message follows.
    bool TrackScrollBar(HWND target, LRESULT hit, int button, bool down, const std::shared_ptr<const CKeyStates>& keys);
    UINT PressMessage(HWND target, int button, bool down, std::uint64_t pressTime);
    void PostMouse(HWND target, UINT message, const std::shared_ptr<const CKeyStates>& keys);
    static WPARAM MouseKeyFlags(const CKeyStates& keys);

    std::mutex m_mutex;
    POINT m_position;
    HCURSOR m_cursor = nullptr;
    CTracking m_tracking;
    CLastPress m_lastPress;
    CScrollBarTracking m_scrollBarTracking;
};

} // namespace Platform
