/*
 * Answers screen and frame measures from fixed numbers and one settable screen rectangle, and
 * derives window margins from them. GetNonClientMargins builds on GetSystemMetrics, and
 * AdjustWindowRectEx on the margins, so a changed measure carries through to every window size
 * computed here.
 */
#include "Platform/Win32/WindowGeometry.h"

#include "Platform/Win32/Constants.h"

#include <atomic>
#include <mutex>

namespace Platform {

namespace {

// Guards virtualScreen, which one thread may set while others read it.
std::mutex screenMutex;
RECT virtualScreen{0, 0, 1920, 1080};

} // namespace

void SetVirtualScreen(const RECT& screen)
{
    std::lock_guard lock(screenMutex);
    virtualScreen = screen;
}

int GetSystemMetrics(int index)
{
    RECT screen;
    {
        // Copied under the lock, so that the edges used below come from the same rectangle.
        std::lock_guard lock(screenMutex);
        screen = virtualScreen;
    }
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN:
        return screen.right - screen.left;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
        return screen.bottom - screen.top;
    case SM_XVIRTUALSCREEN:
        return screen.left;
    case SM_YVIRTUALSCREEN:
        return screen.top;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return 17;
    case SM_CYCAPTION:
        return 20;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXSIZEFRAME:
    case SM_CYSIZEFRAME:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG:
        return 4;
    default:
        return 0;
    }
}

UINT GetDoubleClickTime()
{
    return 500;
}

// A thick frame, else a dialog frame, else a thin border; a caption above; a sunken edge
// inside.
RECT GetNonClientMargins(DWORD style, DWORD exStyle)
{
    int frame = 0;
    if ((style & WS_THICKFRAME) != 0)
        frame = GetSystemMetrics(SM_CXSIZEFRAME);
    else if ((style & WS_DLGFRAME) != 0)
        frame = GetSystemMetrics(SM_CXDLGFRAME);
    else if ((style & WS_BORDER) != 0)
        frame = GetSystemMetrics(SM_CXBORDER);
    if ((exStyle & WS_EX_CLIENTEDGE) != 0)
        frame += GetSystemMetrics(SM_CXEDGE);
    RECT margins{frame, frame, frame, frame};
    // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME, so both must be present. With
    // WS_VSCROLL added and no thick frame or edge, the margins are left 3, top 23, right 20 and
    // bottom 3.
    if ((style & WS_CAPTION) == WS_CAPTION)
        margins.top += GetSystemMetrics(SM_CYCAPTION);
    if ((style & WS_VSCROLL) != 0)
        margins.right += GetSystemMetrics(SM_CXVSCROLL);
    if ((style & WS_HSCROLL) != 0)
        margins.bottom += GetSystemMetrics(SM_CYHSCROLL);
    return margins;
}

// Grows a client rectangle to its window rectangle; the unnamed menu argument has no effect. With
// those margins, {0, 0, 100, 100} becomes {-3, -23, 120, 103}.
bool AdjustWindowRectEx(RECT* rect, DWORD style, bool, DWORD exStyle)
{
    if (rect == nullptr)
        return false;
    const RECT margins = GetNonClientMargins(style, exStyle);
    rect->left -= margins.left;
    rect->top -= margins.top;
    rect->right += margins.right;
    rect->bottom += margins.bottom;
    return true;
}

} // namespace Platform
