#pragma once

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
// A length, margin, spacing, offset or position as written, held within -32767..32767 like the
// scaled ones: the layout adds them up in ints.
int ReadSkinLengthAttribute(const Containers::IConstNamedAttributes& attributes, const char* name, int defaultValue);

} // namespace Zorvik::AppEngine
