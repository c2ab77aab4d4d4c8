#pragma once

#include "Zorvik/Graphics/CRGBColor.h"

namespace Zorvik::Containers {
class IConstNamedAttributes;
class INamedAttributes;
} // namespace Zorvik::Containers

// How every element of the skin language reads its attributes. A missing attribute or a value
// that does not parse gives the caller's default; nothing is reported.
namespace Zorvik::AppEngine {

// The attribute exists and equals the text byte for byte.
bool IsAttributeEqual(const Containers::IConstNamedAttributes& attributes, const char* name, const char* text);

// Numbers read as far as they go ("12px" is 12); the default when not a single character is read.
int ReadIntAttribute(const Containers::IConstNamedAttributes& attributes, const char* name, int defaultValue);
float ReadFloatAttribute(const Containers::IConstNamedAttributes& attributes, const char* name, float defaultValue);
double ReadDoubleAttribute(const Containers::IConstNamedAttributes& attributes, const char* name, double defaultValue);

// The one rule of a skin's colours, which every colour reader and the skin parser's warning
// follow. A value holding "#" is read as hexadecimal from its second character, its low 24 bits
// red, green and blue: written "#RRGGBB" that is the colour written, and written "#AARRGGBB" the
// colour of its last six digits, opaque (a skin's colours have no alpha). Any other value holding
// "#" reads as some colour it does not spell ("#F80" is 000F80); one without "#" is no colour.
enum class EColorForm {
    kNone,         // no "#": the colour is not set
    kAsWritten,    // "#RRGGBB", or "#FFRRGGBB" (its alpha full)
    kAlphaDropped, // "#AARRGGBB" with a lower alpha: drawn opaque all the same
    kOther,        // read as the rule says, but not spelt as a colour
};
// The form of the value (null is kNone) and, for every other form, the colour it reads as; the
// colour is left as it was for kNone.
EColorForm ReadColorValue(const char* value, Graphics::CRGBColor& color);

// The attribute's colour by ReadColorValue; a value without "#" leaves the default.
Graphics::CRGBColor& ReadColorAttribute(Graphics::CRGBColor& color, const Containers::IConstNamedAttributes& attributes,
                                        const char* name, const Graphics::CRGBColor& defaultColor);

// The normalised path, joined to the base folder when relative; an array-allocated text the
// caller frees with delete[], or null when the attribute is missing.
char* ReadPathAttribute(const Containers::IConstNamedAttributes& attributes, const char* name, const char* baseFolder);

// Copies the attributes whose name begins with the prefix, without it (all of them, unchanged,
// for an empty prefix).
void CopyPrefixedAttributes(const Containers::IConstNamedAttributes& source, Containers::INamedAttributes& target,
                            const char* prefix);

} // namespace Zorvik::AppEngine
