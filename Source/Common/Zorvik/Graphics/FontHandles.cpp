/*
 * Translates between native GDI fonts and font descriptions, both ways, and works out a native
 * font's character height in pixels. Both directions use the same codes: quality 1 is antialiased,
 * 2 ClearType, 3 not antialiased, and anything else the default. A change to one switch needs its
 * counterpart in the other.
 */
#include "Zorvik/Graphics/FontHandles.h"

#include "Platform/Gdi/Gdi.h"
#include "Zorvik/Graphics/GdiHelpers.h"
#include "Zorvik/Graphics/IFontDescription.h"

#include <cstring>

namespace Zorvik::Graphics {

Platform::HFONT CreateHFontFromDescription(const IFontDescription& description)
{
    Platform::LOGFONT logFont;
    const char* face = description.GetFaceName();
    if (face != nullptr)
        std::strncpy(logFont.lfFaceName, face, Platform::LF_FACESIZE - 1);
    // GDI reads a negative height as character height and a positive one as cell height, so 12 in
    // mode 1 becomes -12.
    logFont.lfHeight = description.GetHeightMode() == 1 ? -description.GetHeight() : description.GetHeight();
    switch (description.GetQuality()) {
    case 1:
        logFont.lfQuality = Platform::ANTIALIASED_QUALITY;
        break;
    case 2:
        logFont.lfQuality = Platform::CLEARTYPE_QUALITY;
        break;
    case 3:
        logFont.lfQuality = Platform::NONANTIALIASED_QUALITY;
        break;
    default:
        logFont.lfQuality = Platform::DEFAULT_QUALITY;
        break;
    }
    logFont.lfWeight = description.GetWeight();
    logFont.lfItalic = description.IsItalic() ? 1 : 0;
    logFont.lfUnderline = description.IsUnderline() ? 1 : 0;
    logFont.lfStrikeOut = description.IsStrikeOut() ? 1 : 0;
    // The caller owns the new font and has to delete it.
    return Platform::CreateFontIndirect(&logFont);
}

void ReadFontDescriptionFromHFont(Platform::HFONT font, IFontDescription& description)
{
    Platform::LOGFONT logFont;
    // If the font cannot be read in full, the description keeps all its old values.
    if (Platform::GetObject(font, sizeof logFont, &logFont) != static_cast<int>(sizeof logFont))
        return;
    // One zeroed byte more than the field holds, so the name ends properly even if it fills the
    // field.
    char face[Platform::LF_FACESIZE + 1] = {};
    std::memcpy(face, logFont.lfFaceName, Platform::LF_FACESIZE);
    description.SetFaceName(face);
    // -12 reads as 12 in mode 1 and 16 as 16 in mode 0; a height of 0 counts as mode 1.
    description.SetHeight(logFont.lfHeight < 0 ? -logFont.lfHeight : logFont.lfHeight, logFont.lfHeight <= 0 ? 1 : 0);
    switch (logFont.lfQuality) {
    case Platform::NONANTIALIASED_QUALITY:
        description.SetQuality(3);
        break;
    case Platform::ANTIALIASED_QUALITY:
        description.SetQuality(1);
        break;
    case Platform::CLEARTYPE_QUALITY:
        description.SetQuality(2);
        break;
    default:
        description.SetQuality(0);
        break;
    }
    description.SetWeight(logFont.lfWeight);
    description.SetItalic(logFont.lfItalic == 1);
    description.SetUnderline(logFont.lfUnderline == 1);
    description.SetStrikeOut(logFont.lfStrikeOut == 1);
}

double GetHFontPixelHeight(Platform::HFONT font, Platform::HDC reference)
{
    Platform::LOGFONT logFont;
    if (font == nullptr || Platform::GetObject(font, sizeof logFont, &logFont) != static_cast<int>(sizeof logFont))
        return 0;
    if (logFont.lfHeight < 0)
        return -logFont.lfHeight;
    // Cell heights and 0 can only be resolved by measuring the font, which has to be selected into
    // a device context for that.
    Platform::HDC dc = Platform::CreateCompatibleDC(reference);
    Platform::HGDIOBJ old = Platform::SelectObject(dc, font);
    Platform::TEXTMETRIC metrics;
    bool measured = Platform::GetTextMetrics(dc, &metrics);
    // The font is taken out again before the context goes, as it still belongs to the caller.
    Platform::SelectObject(dc, old);
    ReleaseDeviceContext(dc);
    // A height of 0 asks for the mapper's default size, which the metrics tell: drawn at size
    // 0, a font of the default size would show nothing.
    if (logFont.lfHeight == 0)
        return measured ? metrics.tmHeight - metrics.tmInternalLeading : 0;
    // A cell of 16 with an internal leading of 3 gives 13; without metrics the cell height itself
    // is the answer.
    return measured ? logFont.lfHeight - metrics.tmInternalLeading : logFont.lfHeight;
}

} // namespace Zorvik::Graphics
