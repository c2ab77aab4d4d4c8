/*
 * Reads colour attributes, checking that a value looks like a hexadecimal colour before the
 * caller's colour is touched.
 */
#include "Zorvik/SkinEngine/UI/SkinColors.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/SkinEngine/SkinAttributeReaders.h"

#include <cctype>
#include <cstring>

namespace Zorvik::AppEngine {

bool ReadGivenColor(const Containers::IConstNamedAttributes& attributes, const char* name, Graphics::CRGBColor& color)
{
    const char* value = attributes.GetAttribute(name);
    const char* hash = value != nullptr ? std::strchr(value, '#') : nullptr;
    // Only the first digit after the first '#' is checked here; hash[1] is at worst the
    // terminating null, which is no hexadecimal digit. The cast keeps isxdigit defined for
    // negative chars.
    if (hash == nullptr || !std::isxdigit(static_cast<unsigned char>(hash[1])))
        return false;
    ReadColorValue(value, color);
    return true;
}

Graphics::CRGBColor ReadColorOr(const Containers::IConstNamedAttributes& attributes, const char* name,
                                const Graphics::CRGBColor& defaultColor)
{
    Graphics::CRGBColor color = defaultColor;
    ReadGivenColor(attributes, name, color);
    return color;
}

} // namespace Zorvik::AppEngine
