/*
 * Answers a fixed palette as 0x00BBGGRR values, so 0x00D77800 is a blue; an index without a case
 * gets black.
 */
#include "Platform/Gdi/Gdi.h"

namespace Platform {

COLORREF GetSysColor(int index)
{
    switch (index) {
    case COLOR_WINDOW:
    case COLOR_HIGHLIGHTTEXT:
        return 0x00FFFFFF;
    case COLOR_BTNFACE:
        return 0x00F0F0F0;
    case COLOR_HIGHLIGHT:
        return 0x00D77800;
    case COLOR_INFOBK:
        return 0x00E1FFFF;
    default:
        return 0;
    }
}

} // namespace Platform
