/*
 * Measures a text element and prepares its drawer in the same pass, so that the layout's default
 * size and the later drawing agree on line breaks. The drawer works in device pixels, the answer
 * is in skin pixels.
 */
#include "Zorvik/SkinEngine/UI/SkinTextMeasure.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Graphics/CTextDrawer.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"
#include "Zorvik/SkinEngine/UI/SkinPixels.h"

namespace Zorvik::AppEngine {

bool IsSizeAttributeGiven(const Containers::IConstNamedAttributes& attributes, const char* name, bool emptyIsAbsent)
{
    const char* value = attributes.GetAttribute(name);
    return value != nullptr && !(emptyIsAbsent && value[0] == '\0');
}

Core::C2DSize MeasureSkinText(Graphics::CTextDrawer& drawer, const Containers::IConstNamedAttributes& attributes,
                              double scale, bool scaleWidthLimit, bool emptyIsAbsent)
{
    const int width = ReadIntAttribute(attributes, "width", -1);
    const int height = ReadIntAttribute(attributes, "height", -1);
    int widthLimit = 0;
    // No width means no line to break at: the limit stays 0 and word breaking is switched off,
    // with the other layout flags kept.
    if (width == -1) {
        Graphics::CTextLayout layout = drawer.GetTextLayout();
        layout.flags &= static_cast<unsigned char>(~Graphics::CTextLayout::kWordBreak);
        drawer.SetTextLayout(layout);
    } else {
        // With scaleWidthLimit, a width of 100 at scale 2 breaks lines at 200 device pixels, yet
        // the size returned is still 100 wide.
        widthLimit = scaleWidthLimit ? ScaleSkinPixels(width, scale) : ClampSkinPixels(width);
    }
    // The drawer breaks its lines where they were measured, also when it draws.
    drawer.SetLineWidthLimit(widthLimit);
    const Core::C2DSize measured = drawer.MeasureText(widthLimit, nullptr);
    Core::C2DSize size(ToSkinPixels(measured.width, scale), ToSkinPixels(measured.height, scale));
    // A given dimension replaces the measured one independently, so a text with just a width still
    // gets its measured height.
    if (width != -1)
        size.width = ClampSkinPixels(width);
    if (height != -1)
        size.height = ClampSkinPixels(height);
    drawer.SetAutoSize(!IsSizeAttributeGiven(attributes, "width", emptyIsAbsent),
                       !IsSizeAttributeGiven(attributes, "height", emptyIsAbsent));
    return size;
}

} // namespace Zorvik::AppEngine
