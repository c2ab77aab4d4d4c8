#pragma once

#include "Platform/Gdi/GdiTypes.h"

#include <memory>

// Drawing objects and device contexts over cairo. A device context is a cairo target with a
// viewport origin, a clip region in device coordinates and a stack of saved states; a bitmap
// is pixel rows with a depth and a row order; a region is a set of integer rectangles.
// Used by the user-interface thread.
namespace Platform {

class CBitmapRows;

// Makes the table of drawing objects now; it is made on first use otherwise. A static object
// that deletes drawing objects when it is destroyed calls it first, so the table outlives it.
void InitializeDrawingObjects();

// Objects.
// The depths 1, 4, 8, 16, 24 and 32 without compression; a negative height stores rows from
// top to bottom. Null for a side outside 1..32767 or rows too large. The palette of depths
// 1 to 8 is read from the block behind the header (biClrUsed entries, or all when 0). Rows of
// depth 1 keep cairo's bit order: the leftmost pixel is the lowest bit.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
// The rows of a 32-bit top-down DIB section, for another holder: they stay while any holder
// keeps them. Null for a null or stale handle and any other bitmap.
std::shared_ptr<CBitmapRows> ShareBitmapRows(HBITMAP bitmap);
// A 32-bit top-down DIB section over rows ShareBitmapRows gave, shared with their other
// holders: pixels drawn into the one show in the others. Null for a size CreateDIBSection
// refuses or rows of another size.
HBITMAP CreateDIBSectionOverRows(int width, int height, std::shared_ptr<CBitmapRows> rows);
// A device-dependent bitmap: 32 bits, rows not reachable through GetObject.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// A bitmap fills a BITMAP, or a DIBSECTION when the size allows; a font a LOGFONT. Answers the
// bytes written, 0 on failure.
int GetObject(HGDIOBJ object, int size, void* buffer);
UINT GetObjectType(HGDIOBJ object);
// False for a null or stale handle and for a bitmap still selected into a device context.
bool DeleteObject(HGDIOBJ object);
// A bitmap (memory device contexts only) or a font; answers the one it replaces, null on
// failure. A region becomes a copy of the clip region; the answer is then the region kind.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);

// Device contexts.
HDC CreateCompatibleDC(HDC dc);
bool DeleteDC(HDC dc);
// A device context drawing into the window's client area; children draw into their
// top-level's pixels, clipped to their parents.
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);
HWND WindowFromDC(HDC dc);
// Answers the new depth of the stack, 0 on failure.
int SaveDC(HDC dc);
// A negative level counts back from the last saved state.
bool RestoreDC(HDC dc, int savedLevel);
bool SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
bool OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous);
bool GetViewportOrgEx(HDC dc, POINT* origin);
// SRCCOPY only: copies the pixels, alpha included.
bool BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD operation);
// CLR_INVALID outside the target or its clip.
COLORREF GetPixel(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);

// Regions.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
int CombineRgn(HRGN destination, HRGN first, HRGN second, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
int GetRgnBox(HRGN region, RECT* box);
// With a null buffer or too small a size, answers the size needed.
DWORD GetRegionData(HRGN region, DWORD size, RGNDATA* data);
bool PtInRegion(HRGN region, int x, int y);

// Clipping, in device coordinates.
// 1 and a copy of the clip in region when there is one, 0 when there is none, -1 on failure.
int GetClipRgn(HDC dc, HRGN region);
// A null region removes the clip.
int SelectClipRgn(HDC dc, HRGN region);
int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
// Logical coordinates.
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);

// Fonts: the face fontconfig matches for the LOGFONT, with metrics from the face's tables.
// Null when no face can be found.
HFONT CreateFontIndirect(const LOGFONT* logFont);
// How many fonts were matched to their descriptions in this process, for measurements.
int GetFontMatchCount();
// DEFAULT_GUI_FONT: "sans-serif" with a character height of 11. Null for other indices.
HGDIOBJ GetStockObject(int index);
// The metrics of the selected font (the stock GUI font when none is).
bool GetTextMetrics(HDC dc, TEXTMETRIC* metrics);

// The system colours of a light theme: COLOR_WINDOW white, COLOR_WINDOWTEXT and COLOR_BTNTEXT
// black, COLOR_BTNFACE light grey, COLOR_HIGHLIGHT blue with COLOR_HIGHLIGHTTEXT white; 0 for
// other indices.
COLORREF GetSysColor(int index);

// Files. IMAGE_BITMAP with LR_LOADFROMFILE: a BMP file of 1 to 32 bits as a DIB section with
// rows from top to bottom; null for a missing file or a bad header. IMAGE_CURSOR: a cursor file
// as LoadCursorFromFile reads it (the size asked for is not applied).
HANDLE LoadImage(HINSTANCE instance, const char* name, UINT type, int width, int height, UINT flags);

} // namespace Platform
