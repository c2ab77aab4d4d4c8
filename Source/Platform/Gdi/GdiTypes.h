/*
 * Declares the plain data that callers and the drawing calls exchange: opaque handle types,
 * bitmap, font and region records, packed colours and named constants. The record fields with
 * default values start at zero, so a caller sets just those it needs. BITMAPINFO and RGNDATA are
 * only the start of a larger block whose entries run on past their last array. The region
 * constants are both the modes passed into the region calls and the kinds they answer.
 */
#pragma once

#include "Platform/Win32/Types.h"

// Handles, records and constants of the drawing calls, with their usual names and values.
// Handles are generation-counted ids, so a deleted object's handle never reaches a new one.
namespace Platform {

using HGDIOBJ = void*;
using HDC = struct HDC__*;
using HBITMAP = struct HBITMAP__*;
using HRGN = struct HRGN__*;
using HFONT = struct HFONT__*;
using COLORREF = DWORD;

// bmBits is null for a device-dependent bitmap; bmHeight is always positive.
struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 0;
    WORD bmBitsPixel = 0;
    void* bmBits = nullptr;
};

// biHeight is negative for rows stored from top to bottom.
struct BITMAPINFOHEADER {
    DWORD biSize = 0;
    LONG biWidth = 0;
    LONG biHeight = 0;
    WORD biPlanes = 0;
    WORD biBitCount = 0;
    DWORD biCompression = 0;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    // The number of palette entries behind the header; 0 means all the depth can index, so 16 for
    // a biBitCount of 4.
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};

// Blue comes first in memory, while a COLORREF holds red in its lowest byte, so the two cannot be
// copied into each other as they stand.
struct RGBQUAD {
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};

// The palette follows the header in the same block (bmiColors is its first entry).
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

// The BITMAP comes first, so the start of this record reads the same as a plain BITMAP.
struct DIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3] = {0, 0, 0};
    HANDLE dshSection = nullptr;
    DWORD dsOffset = 0;
};

// dwSize is the size of this header alone and nRgnSize that of the nCount rectangles behind it;
// the whole block takes the sum of both.
struct RGNDATAHEADER {
    DWORD dwSize = 0;
    DWORD iType = 0;
    DWORD nCount = 0;
    DWORD nRgnSize = 0;
    RECT rcBound;
};

// The rectangles follow the header in the same block.
struct RGNDATA {
    RGNDATAHEADER rdh;
    // The block's size is counted from sizeof(RGNDATAHEADER), not sizeof(RGNDATA), which would
    // include this placeholder and any padding.
    char Buffer[1];
};

// Counts the terminating zero, so a face name has at most 31 bytes.
inline constexpr int LF_FACESIZE = 32;

struct LOGFONT {
    // Negative for the height of the characters, positive for that of the cell, 0 for the font's
    // own height; SelectFontIntoContext relies on the sign.
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};
};

struct TEXTMETRIC {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    // The part of the cell height that is not character height: SelectFontIntoContext subtracts it
    // from a cell height to get the text size.
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
};

// Red goes into the lowest byte: RGB(0x12, 0x34, 0x56) is 0x563412. Each part is widened before
// its shift, and the top byte stays 0.
constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue)
{
    return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) | (static_cast<COLORREF>(blue) << 16);
}
constexpr BYTE GetRValue(COLORREF color) { return static_cast<BYTE>(color & 0xFF); }
constexpr BYTE GetGValue(COLORREF color) { return static_cast<BYTE>((color >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF color) { return static_cast<BYTE>((color >> 16) & 0xFF); }

// RGB leaves the top byte 0, so no colour it packs can equal this value.
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_INFOTEXT = 23;
inline constexpr int COLOR_INFOBK = 24;

inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_BITFIELDS = 3;
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr DWORD SRCCOPY = 0x00CC0020;

inline constexpr UINT OBJ_PEN = 1;
inline constexpr UINT OBJ_BRUSH = 2;
inline constexpr UINT OBJ_DC = 3;
inline constexpr UINT OBJ_FONT = 6;
inline constexpr UINT OBJ_BITMAP = 7;
inline constexpr UINT OBJ_REGION = 8;
inline constexpr UINT OBJ_MEMDC = 10;

// Region kinds answered by the region calls.
inline constexpr int ERROR = 0;
// An empty region is a valid result with a kind of its own, so callers can tell it from the 0 of a
// failure.
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;
inline constexpr DWORD RDH_RECTANGLES = 1;

// The modes of CombineRgn and ExtSelectClipRgn. RGN_DIFF depends on the order, taking the second
// region from the first; RGN_COPY uses the first alone.
inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_XOR = 3;
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;

// The one index GetStockObject answers with an object.
inline constexpr int DEFAULT_GUI_FONT = 17;

inline constexpr BYTE DEFAULT_QUALITY = 0;
inline constexpr BYTE DRAFT_QUALITY = 1;
inline constexpr BYTE PROOF_QUALITY = 2;
inline constexpr BYTE NONANTIALIASED_QUALITY = 3;
inline constexpr BYTE ANTIALIASED_QUALITY = 4;
inline constexpr BYTE CLEARTYPE_QUALITY = 5;

inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;

inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT IMAGE_CURSOR = 2;
// Has no bit set, so it cannot be tested with a mask as the other LR_ flags can.
inline constexpr UINT LR_DEFAULTCOLOR = 0x0000;
inline constexpr UINT LR_LOADFROMFILE = 0x0010;
inline constexpr UINT LR_DEFAULTSIZE = 0x0040;
inline constexpr UINT LR_CREATEDIBSECTION = 0x2000;

} // namespace Platform
