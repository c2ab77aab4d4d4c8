#include "Platform/Gdi/CGdiCursor.h"
#include "Platform/Gdi/Cursors.h"
#include "Platform/Gdi/Gdi.h"

#include <array>
#include <cstring>
#include <mutex>

namespace Platform {

namespace {

struct CSystemCursor {
    WORD id;
    const char* name;
};

// The names of the freedesktop cursor naming, which the X11 back-end shows by name.
constexpr std::array<CSystemCursor, 13> systemCursors{{
    {IDC_ARROW, "default"},
    {IDC_IBEAM, "text"},
    {IDC_WAIT, "wait"},
    {IDC_CROSS, "crosshair"},
    {IDC_UPARROW, "up-arrow"},
    {IDC_SIZENWSE, "nwse-resize"},
    {IDC_SIZENESW, "nesw-resize"},
    {IDC_SIZEWE, "ew-resize"},
    {IDC_SIZENS, "ns-resize"},
    {IDC_SIZEALL, "move"},
    {IDC_NO, "not-allowed"},
    {IDC_HAND, "pointer"},
    {IDC_APPSTARTING, "progress"},
}};

CGdiCursor* FindCursor(HCURSOR cursor)
{
    return CGdiObjectTable::GetInstance().FindAs<CGdiCursor>(cursor);
}

} // namespace

HCURSOR LoadCursor(HINSTANCE instance, WORD cursorId)
{
    static std::mutex mutex;
    static std::array<HCURSOR, systemCursors.size()> loaded{};
    if (instance != nullptr)
        return nullptr;
    for (std::size_t i = 0; i < systemCursors.size(); ++i) {
        if (systemCursors[i].id != cursorId)
            continue;
        std::lock_guard lock(mutex);
        if (loaded[i] == nullptr) {
            auto cursor = std::make_unique<CGdiCursor>(systemCursors[i].name);
            cursor->MakeStock();
            loaded[i] = static_cast<HCURSOR>(CGdiObjectTable::GetInstance().Add(std::move(cursor)));
        }
        return loaded[i];
    }
    return nullptr;
}

bool DestroyCursor(HCURSOR cursor)
{
    CGdiCursor* found = FindCursor(cursor);
    if (found == nullptr || found->IsStock())
        return false;
    CGdiObjectTable::GetInstance().Remove(cursor);
    return true;
}

bool IsCursor(HCURSOR cursor)
{
    return FindCursor(cursor) != nullptr;
}

bool GetIconInfo(HCURSOR cursor, ICONINFO* info)
{
    CGdiCursor* found = FindCursor(cursor);
    if (found == nullptr || info == nullptr || found->GetSystemName() != nullptr)
        return false;
    BITMAPINFO header;
    header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    header.bmiHeader.biWidth = found->GetWidth();
    header.bmiHeader.biHeight = -found->GetHeight();
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP color = CreateDIBSection(nullptr, &header, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (color == nullptr)
        return false;
    std::memcpy(bits, found->GetPixels().data(), found->GetPixels().size() * sizeof(std::uint32_t));
    *info = ICONINFO{false, static_cast<DWORD>(found->GetHotX()), static_cast<DWORD>(found->GetHotY()), nullptr, color};
    return true;
}

const char* GetSystemCursorName(HCURSOR cursor)
{
    CGdiCursor* found = FindCursor(cursor);
    return found != nullptr ? found->GetSystemName() : nullptr;
}

} // namespace Platform
