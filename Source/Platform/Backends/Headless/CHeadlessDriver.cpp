#include "Platform/Backends/Headless/CHeadlessDriver.h"

#include "Platform/DragDrop/Clipboard.h"
#include "Platform/DragDrop/DragDrop.h"
#include "Platform/Gdi/CGdiDeviceContext.h"
#include "Platform/Shell/FileDialogs.h"
#include "Platform/Shell/MessageBox.h"
#include "Platform/Shell/Shell.h"
#include "Platform/System/UserFolders.h"
#include "Platform/Win32/CInputRouter.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/IMenuProvider.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/Windows.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace Platform::Headless {

namespace {

const char* const openerScript = R"(#!/bin/sh
folder=$(dirname "$0")
printf '%s\n' "$1" >> "$folder/opened"
[ -e "$folder/opener-fails" ] && exit 1
exit 0
)";

} // namespace

CHeadlessDriver::CHeadlessDriver(EClock clock, EFolders folders) : m_clock(1000)
{
    if (clock == EClock::Virtual)
        SetClock(&m_clock);
    std::string pattern = GetTempFolder() + "/zorvik-test-XXXXXX";
    if (::mkdtemp(pattern.data()) != nullptr) {
        m_root = pattern;
        if (folders == EFolders::Redirected) {
            m_home = m_root + "/Home";
            ::mkdir(m_home.c_str(), 0700);
            RedirectUserFolders(m_home.c_str());
        }
        InstallOpener();
    }
    if (folders == EFolders::User)
        m_home = Platform::GetHomeFolder();
    SetMessageBoxProvider(&m_messageBoxes);
    SetMenuProvider(&m_menus);
    SetFileDialogProvider(&m_fileDialogs);
    SetClipboardProvider(&m_clipboard);
    SetDragInputProvider(&m_dragInput);
    SetDisplayBackend(&m_display);
    CInputRouter::GetInstance().Reset();
}

CHeadlessDriver::~CHeadlessDriver()
{
    SetDragInputProvider(nullptr);
    SetDisplayBackend(nullptr);
    SetClipboardProvider(nullptr);
    SetMessageBoxProvider(nullptr);
    SetMenuProvider(nullptr);
    SetFileDialogProvider(nullptr);
    SetDesktopOpener(nullptr);
    RedirectUserFolders(nullptr);
    if (!m_root.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    CInputRouter::GetInstance().Reset();
    SetClock(nullptr);
}

void CHeadlessDriver::InstallOpener()
{
    std::string path = m_root + "/opener";
    std::ofstream(path) << openerScript;
    ::chmod(path.c_str(), 0700);
    SetDesktopOpener(path.c_str());
}

void CHeadlessDriver::AdvanceClock(std::uint64_t milliseconds)
{
    m_clock.Advance(milliseconds);
}

bool CHeadlessDriver::PumpUntilIdle(int maximumRounds)
{
    for (int round = 0; round < maximumRounds; ++round)
        if (ProcessPendingMessages() == 0)
            return true;
    return false;
}

const std::string& CHeadlessDriver::GetHomeFolder() const
{
    return m_home;
}

std::vector<std::string> CHeadlessDriver::GetOpenedTargets() const
{
    std::vector<std::string> targets;
    std::ifstream file(m_root + "/opened");
    for (std::string line; std::getline(file, line);)
        targets.push_back(line);
    return targets;
}

void CHeadlessDriver::SetOpenerFails(bool fails)
{
    std::string flag = m_root + "/opener-fails";
    if (fails)
        std::ofstream{flag};
    else
        std::remove(flag.c_str());
}

HWND CHeadlessDriver::CreateHostWindow(int x, int y, int width, int height)
{
    return CreateForeignWindow(nullptr, WS_VISIBLE, x, y, width, height);
}

void CHeadlessDriver::MoveMouse(int x, int y)
{
    CInputRouter::GetInstance().MoveMouse(POINT{x, y});
}

void CHeadlessDriver::PressButton(EButton button)
{
    CInputRouter::GetInstance().PressButton(button, true);
}

void CHeadlessDriver::ReleaseButton(EButton button)
{
    CInputRouter::GetInstance().PressButton(button, false);
}

void CHeadlessDriver::Click(int x, int y, EButton button)
{
    MoveMouse(x, y);
    PressButton(button);
    ReleaseButton(button);
}

void CHeadlessDriver::QueueDragMove(int x, int y, DWORD keyState)
{
    m_dragInput.Queue(DRAGINPUT{POINT{x, y}, keyState, false});
}

void CHeadlessDriver::QueueDragRelease(int x, int y, DWORD keyState)
{
    // Whatever the caller holds, the button is up: that is what drops.
    m_dragInput.Queue(DRAGINPUT{POINT{x, y}, keyState & ~static_cast<DWORD>(MK_LBUTTON), false});
}

void CHeadlessDriver::QueueDragEscape()
{
    m_dragInput.Queue(DRAGINPUT{CInputRouter::GetInstance().GetPosition(), MK_LBUTTON, true});
}

void CHeadlessDriver::TurnWheel(int notches)
{
    CInputRouter::GetInstance().TurnWheel(notches * WHEEL_DELTA);
}

void CHeadlessDriver::PressKey(int virtualKey)
{
    CInputRouter::GetInstance().PressKey(virtualKey, true);
}

void CHeadlessDriver::ReleaseKey(int virtualKey)
{
    CInputRouter::GetInstance().PressKey(virtualKey, false);
}

void CHeadlessDriver::TypeKey(int virtualKey)
{
    PressKey(virtualKey);
    ReleaseKey(virtualKey);
}

void CHeadlessDriver::TypeText(const char* utf8)
{
    CInputRouter::GetInstance().TypeText(utf8);
}

CHeadlessMessageBoxes& CHeadlessDriver::GetMessageBoxes()
{
    return m_messageBoxes;
}

CMemoryClipboard& CHeadlessDriver::GetClipboard()
{
    return m_clipboard;
}

std::uint32_t CHeadlessDriver::GetWindowPixel(HWND hwnd, int x, int y) const
{
    CDCTarget target;
    if (!GetWindowTarget(hwnd, target))
        return 0;
    int imageX = target.originX + x;
    int imageY = target.originY + y;
    if (imageX < target.bounds.left || imageX >= target.bounds.right || imageY < target.bounds.top
        || imageY >= target.bounds.bottom)
        return 0;
    cairo_surface_flush(target.image);
    const unsigned char* row = cairo_image_surface_get_data(target.image)
        + static_cast<std::size_t>(imageY) * static_cast<std::size_t>(cairo_image_surface_get_stride(target.image));
    std::uint32_t pixel;
    std::memcpy(&pixel, row + 4 * imageX, 4);
    return pixel;
}

bool CHeadlessDriver::SaveWindowAsPng(HWND hwnd, const char* path) const
{
    CDCTarget target;
    if (path == nullptr || !GetWindowTarget(hwnd, target))
        return false;
    const RECT& b = target.bounds;
    cairo_surface_t* part
        = cairo_surface_create_for_rectangle(target.image, b.left, b.top, b.right - b.left, b.bottom - b.top);
    bool written = cairo_surface_write_to_png(part, path) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(part);
    return written;
}

} // namespace Platform::Headless
