/*
 * Converts lengths between skin and device pixels, with every conversion ending in ClampSkinPixels
 * so that results fit the layout's int arithmetic.
 */
#include "Zorvik/SkinEngine/UI/SkinPixels.h"

#include "Zorvik/SkinEngine/SkinAttributeReaders.h"

#include <cmath>

namespace Zorvik::AppEngine {

int ClampSkinPixels(double pixels)
{
    if (std::isnan(pixels))
        return 0;
    // The cast below truncates toward zero, so adding half with the sign rounds away from it: 2.5
    // becomes 3 and -2.5 becomes -3. The limits are tested while still a double, since casting an
    // out-of-range value is undefined.
    const double rounded = pixels >= 0.0 ? pixels + 0.5 : pixels - 0.5;
    if (rounded >= kMaxSkinPixels)
        return kMaxSkinPixels;
    if (rounded <= -kMaxSkinPixels)
        return -kMaxSkinPixels;
    return static_cast<int>(rounded);
}

int ScaleSkinPixels(double skinPixels, double scale)
{
    return ClampSkinPixels(skinPixels * scale);
}

int ToSkinPixels(double devicePixels, double scale)
{
    // Written as a negation so that a NaN scale is refused too.
    if (!(scale > 0.0))
        return 0;
    return ClampSkinPixels(devicePixels / scale);
}

Core::C2DSize ToSkinSize(const Core::C2DSize& devicePixels, double scale)
{
    return Core::C2DSize(ToSkinPixels(devicePixels.width, scale), ToSkinPixels(devicePixels.height, scale));
}

int ReadSkinLengthAttribute(const Containers::IConstNamedAttributes& attributes, const char* name, int defaultValue)
{
    return ClampSkinPixels(ReadIntAttribute(attributes, name, defaultValue));
}

int ReadPixelRangeAttribute(const Containers::IConstNamedAttributes& attributes, double scale, const char* name)
{
    const int range = ReadIntAttribute(attributes, name, -1);
    if (range <= 0)
        return -1;
    const int scaled = ScaleSkinPixels(range, scale);
    // A range of 1 at scale 0.25 rounds to 0 and so counts as none.
    return scaled > 0 ? scaled : -1;
}

} // namespace Zorvik::AppEngine
