#pragma once

// New bitmaps made from others, owned by the caller.
namespace Zorvik::Graphics {

class IBitmap;
class ISharedBitmap;

// The mask's grey level becomes the alpha of the colour, which is premultiplied by it. The
// mask is read over the colour bitmap's size; outside a smaller mask the level is 0.
ISharedBitmap* ApplyLuminanceMask(const IBitmap& color, const IBitmap& mask);
// A 1-bit mask: a bit is set where the bitmap's alpha is at least 128.
ISharedBitmap* CreateAlphaMaskBitmap(const IBitmap& bitmap);
// The same depth, each side times the factor, rounded.
ISharedBitmap* CreateScaledBitmap(const IBitmap& bitmap, double factor);

} // namespace Zorvik::Graphics
