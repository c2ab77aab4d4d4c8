#pragma once

#include "Platform/Gdi/GdiTypes.h"

// Mouse cursors: the system's named cursors, and cursors made from cursor files or cursor
// resources (an image with its hot spot). Handles share the drawing objects' table, so a
// destroyed cursor's handle never reaches a new object; DeleteObject refuses them.
namespace Platform {

// The system cursors' identifiers, as LoadCursor takes them.
inline constexpr WORD IDC_ARROW = 32512;
inline constexpr WORD IDC_IBEAM = 32513;
inline constexpr WORD IDC_WAIT = 32514;
inline constexpr WORD IDC_CROSS = 32515;
inline constexpr WORD IDC_UPARROW = 32516;
inline constexpr WORD IDC_SIZENWSE = 32642;
inline constexpr WORD IDC_SIZENESW = 32643;
inline constexpr WORD IDC_SIZEWE = 32644;
inline constexpr WORD IDC_SIZENS = 32645;
inline constexpr WORD IDC_SIZEALL = 32646;
inline constexpr WORD IDC_NO = 32648;
inline constexpr WORD IDC_HAND = 32649;
inline constexpr WORD IDC_APPSTARTING = 32650;

struct ICONINFO {
    bool fIcon = false;
    DWORD xHotspot = 0;
    DWORD yHotspot = 0;
    // Always null: the colour bitmap carries the transparency in its alpha.
    HBITMAP hbmMask = nullptr;
    // A 32-bit top-down bitmap with premultiplied pixels, owned by the caller.
    HBITMAP hbmColor = nullptr;
};

// A system cursor (a null instance and one of the IDC_ identifiers): the same shared handle
// on every call, never destroyed. Null for any other identifier or instance.
HCURSOR LoadCursor(HINSTANCE instance, WORD cursorId);
// The first image of a cursor file (".cur": 1, 4, 8, 24 or 32 bits with an AND mask) with the
// hot spot of its directory entry. Null for a missing or damaged file.
HCURSOR LoadCursorFromFile(const char* path);
// A cursor resource: the hot spot as two little-endian words, then the image as a cursor
// file stores it. Null for damaged data.
HCURSOR CreateCursorFromResource(const BYTE* data, DWORD size);
// Cursors made from files or resources; false for system cursors and stale handles.
bool DestroyCursor(HCURSOR cursor);
// False for a null or destroyed cursor.
bool IsCursor(HCURSOR cursor);
// False for system cursors (they have no image here) and stale handles.
bool GetIconInfo(HCURSOR cursor, ICONINFO* info);
// The cursor theme name of a system cursor ("default", "text", ...); null for other cursors.
const char* GetSystemCursorName(HCURSOR cursor);

} // namespace Platform
