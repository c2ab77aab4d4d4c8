#pragma once

#include "Platform/Gdi/GdiTypes.h"

// Solid brushes and the text colours of device contexts, as controls ask their parents for
// them (WM_CTLCOLOREDIT): the parent sets the colours on the context and answers a brush.
namespace Platform {

HBRUSH CreateSolidBrush(COLORREF color);
// The brush of a system colour (GetSysColor), made once; deleting it does nothing.
HBRUSH GetSysColorBrush(int index);
// CLR_INVALID for a handle that is no brush.
COLORREF GetSolidBrushColor(HBRUSH brush);

// Each answers the previous colour, CLR_INVALID for a handle that is no device context.
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF GetBkColor(HDC dc);

} // namespace Platform
