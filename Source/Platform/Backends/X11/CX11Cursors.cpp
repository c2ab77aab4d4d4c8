#include "Platform/Backends/X11/CX11Cursors.h"

#include "Platform/Gdi/Cursors.h"
#include "Platform/Gdi/Gdi.h"

#include <X11/Xcursor/Xcursor.h>
#include <X11/cursorfont.h>

#include <cstring>
#include <string_view>

namespace Platform::X11 {

namespace {

// Shapes of the core cursor font for the theme names, for servers without a cursor theme.
unsigned int GetFontShape(std::string_view name)
{
    static const std::pair<std::string_view, unsigned int> shapes[] = {
        {"text", XC_xterm},          {"wait", XC_watch},           {"crosshair", XC_crosshair},
        {"up-arrow", XC_sb_up_arrow}, {"nwse-resize", XC_bottom_right_corner},
        {"nesw-resize", XC_bottom_left_corner}, {"ew-resize", XC_sb_h_double_arrow},
        {"ns-resize", XC_sb_v_double_arrow}, {"move", XC_fleur}, {"not-allowed", XC_X_cursor},
        {"pointer", XC_hand2},       {"progress", XC_watch},
    };
    for (const auto& [shapeName, shape] : shapes)
        if (shapeName == name)
            return shape;
    return XC_left_ptr;
}

} // namespace

CX11Cursors::CX11Cursors(Display* display) : m_display(display)
{
}

CX11Cursors::~CX11Cursors()
{
    FreeAll();
}

void CX11Cursors::FreeAll()
{
    for (const auto& [handle, cursor] : m_cursors)
        if (cursor != None)
            XFreeCursor(m_display, cursor);
    m_cursors.clear();
}

// A destroyed cursor's handle never comes back, so its X cursor would stay for good. The
// server keeps a freed cursor while a window still shows it.
void CX11Cursors::FreeDestroyed()
{
    for (auto entry = m_cursors.begin(); entry != m_cursors.end();) {
        if (Platform::IsCursor(entry->first)) {
            ++entry;
            continue;
        }
        XFreeCursor(m_display, entry->second);
        entry = m_cursors.erase(entry);
    }
}

Cursor CX11Cursors::GetCursor(HCURSOR cursor)
{
    FreeDestroyed();
    if (cursor == nullptr)
        return None;
    auto found = m_cursors.find(cursor);
    if (found != m_cursors.end())
        return found->second;
    const Cursor made = MakeCursor(cursor);
    // A stale handle is not remembered: its slot may hold another cursor later.
    if (made != None)
        m_cursors[cursor] = made;
    return made;
}

Cursor CX11Cursors::MakeCursor(HCURSOR cursor)
{
    if (const char* name = GetSystemCursorName(cursor)) {
        const Cursor themed = XcursorLibraryLoadCursor(m_display, name);
        return themed != None ? themed : XCreateFontCursor(m_display, GetFontShape(name));
    }
    ICONINFO info;
    if (!GetIconInfo(cursor, &info))
        return None;
    Cursor made = None;
    BITMAP bitmap;
    if (GetObject(info.hbmColor, sizeof bitmap, &bitmap) != 0 && bitmap.bmBits != nullptr) {
        if (XcursorImage* image = XcursorImageCreate(bitmap.bmWidth, bitmap.bmHeight)) {
            image->xhot = info.xHotspot;
            image->yhot = info.yHotspot;
            // Both keep premultiplied 0xAARRGGBB words from the top row down.
            for (int y = 0; y < bitmap.bmHeight; ++y)
                std::memcpy(image->pixels + static_cast<std::size_t>(y) * bitmap.bmWidth,
                            static_cast<const unsigned char*>(bitmap.bmBits) + static_cast<std::size_t>(y) * bitmap.bmWidthBytes,
                            static_cast<std::size_t>(bitmap.bmWidth) * 4);
            made = XcursorImageLoadCursor(m_display, image);
            XcursorImageDestroy(image);
        }
    }
    DeleteObject(info.hbmColor);
    return made;
}

} // namespace Platform::X11
