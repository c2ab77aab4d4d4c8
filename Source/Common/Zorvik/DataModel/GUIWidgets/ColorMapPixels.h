#pragma once

#include "Zorvik/Core/C2DSize.h"
#include "Zorvik/Graphics/CRGBColor.h"

#include <cstdint>

namespace Zorvik::Graphics {
class CDIBBitmap;
}

// What the colour scale and the colour maps share: how many samples an axis gets, and the
// pixel words of the bitmaps they compute before stretching them over the widget.
namespace Zorvik::DataModel::GUIWidgets::ColorMapPixels {

// A skin's positions count or sample rate may ask for millions of samples along an axis: no
// axis gets more than this, far beyond what a screen shows.
constexpr int kMaxSamples = 4096;

// pixels x rate in single precision, truncated; a rate that is not finite or negative gives
// no samples.
int SamplesOfPixels(int pixels, float rate);
// A positions count plus 0.5, truncated; likewise bounded.
int SamplesOfPositions(double positionsCount);

// opacity x 255 + 0.5, truncated, within 0..255.
int AlphaOfOpacity(double opacity);
// The colour at the alpha as the premultiplied word the bitmaps hold (0xAARRGGBB).
std::uint32_t PixelWord(const Graphics::CRGBColor& color, int alpha);

// The bitmap's 32-bit pixel rows, top down, width words each; null without pixels.
std::uint32_t* PixelRows(Graphics::CDIBBitmap& bitmap);

// A bitmap narrower or lower than the size is replaced by one of the size; one large enough is
// kept. False when it has no pixels after it, as when the graphics layer refuses the size.
bool FitBitmap(Graphics::CDIBBitmap& bitmap, const Core::C2DSize& size);

// The bilinear stretch of the samples (0, 0, columns, rows) also reads the column and the row
// after them: those repeat the last samples where the bitmap has them, so that the edges of the
// picture keep their colour instead of fading into stale pixels.
void RepeatLastSamples(Graphics::CDIBBitmap& bitmap, int columns, int rows);

} // namespace Zorvik::DataModel::GUIWidgets::ColorMapPixels
