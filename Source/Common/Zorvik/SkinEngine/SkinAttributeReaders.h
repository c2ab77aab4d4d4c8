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

// A value holding "#" is read as hexadecimal from its second character; its low 24 bits are
// red, green and blue. Any other value leaves the default.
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
