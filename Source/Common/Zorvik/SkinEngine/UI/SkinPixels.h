#pragma once

#include "Zorvik/Core/C2DSize.h"

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

namespace Zorvik::AppEngine {

// Lengths in skin pixels become device pixels at the element's effective scale, rounded half
// away from zero and held within what a bitmap can measure (a hostile "width" must not leave
// the int range); device pixels measured on an image go back the same way.
inline constexpr int kMaxSkinPixels = 32767;

// Rounded half away from zero into -32767..32767; NaN gives 0.
int ClampSkinPixels(double pixels);
int ScaleSkinPixels(double skinPixels, double scale);
// 0 for a scale that is not positive.
int ToSkinPixels(double devicePixels, double scale);
// A measured size in skin pixels, as a layout cell's default size.
Core::C2DSize ToSkinSize(const Core::C2DSize& devicePixels, double scale);
// A length, margin, spacing, offset or position as written, held within -32767..32767 like the
// scaled ones: the layout adds them up in ints.
int ReadSkinLengthAttribute(const Containers::IConstNamedAttributes& attributes, const char* name, int defaultValue);
// "pixel_range" (or the attribute named) scaled, or -1 (none) when it is absent, not positive or
// scaled down to nothing: the widgets divide by it.
int ReadPixelRangeAttribute(const Containers::IConstNamedAttributes& attributes, double scale,
                            const char* name = "pixel_range");

} // namespace Zorvik::AppEngine
