#pragma once

#include "Zorvik/Graphics/CRGBColor.h"

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

namespace Zorvik::AppEngine {

// A colour written as '#' and hexadecimal digits sets the colour and answers true; an absent
// attribute and a broken one ("red", "#", "#zz") leave the colour as it was.
bool ReadGivenColor(const Containers::IConstNamedAttributes& attributes, const char* name, Graphics::CRGBColor& color);
// The given colour, else the default.
Graphics::CRGBColor ReadColorOr(const Containers::IConstNamedAttributes& attributes, const char* name,
                                const Graphics::CRGBColor& defaultColor);

} // namespace Zorvik::AppEngine
