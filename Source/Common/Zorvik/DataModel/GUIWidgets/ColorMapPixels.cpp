/*
 * Turns requested sizes, rates and opacities into bounded integers, and prepares the bitmaps that
 * hold the samples. The conversions share BoundedCount, so out-of-range input is settled before
 * any cast to int. The bitmap helpers reach pixels through PixelRows, whose null result they treat
 * as nothing to write.
 */
#include "Zorvik/DataModel/GUIWidgets/ColorMapPixels.h"

#include "Zorvik/Graphics/CDIBBitmap.h"

#include <algorithm>
#include <cmath>

namespace Zorvik::DataModel::GUIWidgets::ColorMapPixels {

namespace {

int BoundedCount(double count)
{
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(count >= 0.0))
        return 0;
    // The cap comes before the cast, since converting a double too large for int is undefined.
    return static_cast<int>(std::min(count, static_cast<double>(kMaxSamples)));
}

} // namespace

int SamplesOfPixels(int pixels, float rate)
{
    // Without this test an infinite rate would be capped to kMaxSamples instead of giving 0.
    if (!std::isfinite(rate))
        return 0;
    return BoundedCount(static_cast<float>(pixels) * rate);
}

int SamplesOfPositions(double positionsCount)
{
    return BoundedCount(positionsCount + 0.5);
}

int AlphaOfOpacity(double opacity)
{
    return std::min(BoundedCount(opacity * 255.0 + 0.5), 255);
}

std::uint32_t PixelWord(const Graphics::CRGBColor& color, int alpha)
{
    // The bitmaps are premultiplied: a colour above its alpha would add light when composed.
    const auto scaled = [alpha](std::uint8_t component) {
        // Adding 127 rounds the division to nearest: 200 at alpha 128 is 25727 / 255, giving 100.
        return static_cast<std::uint32_t>((component * alpha + 127) / 255);
    };
    return static_cast<std::uint32_t>(alpha) << 24 | scaled(color.red) << 16 | scaled(color.green) << 8
           | scaled(color.blue);
}

std::uint32_t* PixelRows(Graphics::CDIBBitmap& bitmap)
{
    if (bitmap.GetBitsPerPixel() != 32)
        return nullptr;
    return static_cast<std::uint32_t*>(bitmap.GetBits());
}

bool FitBitmap(Graphics::CDIBBitmap& bitmap, const Core::C2DSize& size)
{
    const Core::C2DSize current = bitmap.GetSize();
    // One short side replaces both: a 100 x 50 bitmap asked for 80 x 60 becomes 80 x 60.
    if (current.width < size.width || current.height < size.height)
        bitmap.SetSize(size);
    return PixelRows(bitmap) != nullptr;
}

void RepeatLastSamples(Graphics::CDIBBitmap& bitmap, int columns, int rows)
{
    std::uint32_t* pixels = PixelRows(bitmap);
    const Core::C2DSize size = bitmap.GetSize();
    if (pixels == nullptr || columns < 1 || rows < 1 || columns > size.width || rows > size.height)
        return;
    const auto at = [&](int x, int y) -> std::uint32_t& {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) + x];
    };
    if (columns < size.width) {
        for (int y = 0; y < rows; ++y)
            at(columns, y) = at(columns - 1, y);
    }
    if (rows < size.height) {
        // Includes the column just filled, so the corner sample is set too; the columns must
        // therefore be done first.
        const int width = std::min(columns + 1, size.width);
        for (int x = 0; x < width; ++x)
            at(x, rows) = at(x, rows - 1);
    }
}

} // namespace Zorvik::DataModel::GUIWidgets::ColorMapPixels
