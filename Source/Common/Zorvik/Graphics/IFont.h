#pragma once

#include "Platform/Gdi/GdiTypes.h"
#include "Zorvik/Graphics/IFontDescription.h"

namespace Zorvik::Graphics {

// A font: a description the caller may change and the native font made for it.
class IFont {
public:
    virtual const IFontDescription& GetDescription() const = 0;
    virtual IFontDescription& GetDescription() = 0;
    // The character height in pixels, measured on a device context like the given one.
    virtual double GetPixelHeight(Platform::HDC reference) = 0;
    // A new font of the same class, owned by the caller.
    virtual IFont* Clone() const = 0;
    virtual Platform::HFONT GetNativeHandle() const = 0;
    virtual Platform::HFONT GetNativeHandle() = 0;
    virtual ~IFont() = default;
};

} // namespace Zorvik::Graphics
