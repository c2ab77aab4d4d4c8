/*
 * Turns font descriptions into handles, and handles back into faces, metrics and text sizes.
 * CreateFontIndirect and GetStockObject put CGdiFont objects into the shared CGdiObjectTable, and
 * the calls given a handle look it up there. The stock GUI font is made on first demand and stands
 * in where no font has been chosen. SelectFontIntoContext is where a font's height becomes a cairo
 * text size.
 */
#include "Platform/Gdi/CGdiDeviceContext.h"
#include "Platform/Gdi/CGdiFont.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Gdi/GdiCairo.h"
#include "Platform/Gdi/GdiInternals.h"

#include <algorithm>
#include <cstring>

namespace Platform {

HFONT CreateFontIndirect(const LOGFONT* logFont)
{
    if (logFont == nullptr)
        return nullptr;
    std::unique_ptr<CGdiFont> font = CGdiFont::Create(*logFont);
    if (font == nullptr)
        return nullptr;
    return static_cast<HFONT>(CGdiObjectTable::GetInstance().Add(std::move(font)));
}

HGDIOBJ GetStockObject(int index)
{
    if (index != DEFAULT_GUI_FONT)
        return nullptr;
    // The lambda runs once, so every later call answers the same handle. A failed creation is kept
    // as well: the answer then stays null and is not tried again.
    static HFONT font = [] {
        LOGFONT logFont;
        logFont.lfHeight = -11;
        logFont.lfWeight = FW_NORMAL;
        std::strcpy(logFont.lfFaceName, "sans-serif");
        std::unique_ptr<CGdiFont> created = CGdiFont::Create(logFont);
        if (created == nullptr)
            return HFONT{};
        created->MakeStock();
        return static_cast<HFONT>(CGdiObjectTable::GetInstance().Add(std::move(created)));
    }();
    return font;
}

bool GetTextMetrics(HDC dc, TEXTMETRIC* metrics)
{
    auto* context = CGdiObjectTable::GetInstance().FindAs<CGdiDeviceContext>(dc);
    if (context == nullptr || metrics == nullptr)
        return false;
    // Only an empty selection falls back to the stock font; a selected handle the table no longer
    // resolves makes the call fail below.
    HGDIOBJ selected = context->m_font != nullptr ? static_cast<HGDIOBJ>(context->m_font) : GetStockObject(DEFAULT_GUI_FONT);
    auto* font = CGdiObjectTable::GetInstance().FindAs<CGdiFont>(selected);
    if (font == nullptr)
        return false;
    *metrics = font->GetMetrics();
    return true;
}

int GetFontObject(HGDIOBJ object, int size, void* buffer)
{
    auto* font = CGdiObjectTable::GetInstance().FindAs<CGdiFont>(object);
    if (font == nullptr)
        return 0;
    // A null buffer asks for the size needed, whatever size was passed; a buffer too small is left
    // untouched and answers 0.
    if (buffer == nullptr)
        return static_cast<int>(sizeof(LOGFONT));
    if (size < static_cast<int>(sizeof(LOGFONT)))
        return 0;
    std::memcpy(buffer, &font->GetLogFont(), sizeof(LOGFONT));
    return static_cast<int>(sizeof(LOGFONT));
}

cairo_font_face_t* CreateFontFaceForHFont(HFONT font)
{
    auto* found = CGdiObjectTable::GetInstance().FindAs<CGdiFont>(font);
    return found != nullptr ? cairo_font_face_reference(found->GetFace()) : nullptr;
}

void SelectFontIntoContext(cairo_t* context, HFONT font)
{
    CGdiObjectTable& table = CGdiObjectTable::GetInstance();
    const CGdiFont* found = table.FindAs<CGdiFont>(font);
    if (found == nullptr)
        found = table.FindAs<CGdiFont>(GetStockObject(DEFAULT_GUI_FONT));
    if (found == nullptr)
        return;
    cairo_set_font_face(context, found->GetFace());
    // A negative height is the characters' own; a positive one the cell's, leading included.
    const LONG height = found->GetLogFont().lfHeight;
    const TEXTMETRIC& metrics = found->GetMetrics();
    // Height 0 takes the font's own tmHeight as the cell. With a height of 20 and an internal
    // leading of 3 the text size is 17; with -11 it is 11.
    const LONG cell = height > 0 ? height : metrics.tmHeight;
    cairo_set_font_size(context, LimitFontPixelSize(height < 0 ? -static_cast<double>(height)
                                                               : static_cast<double>(cell) - metrics.tmInternalLeading));
}

double LimitFontPixelSize(double size)
{
    return std::clamp(size, -kLargestFontPixelSize, kLargestFontPixelSize);
}

} // namespace Platform
