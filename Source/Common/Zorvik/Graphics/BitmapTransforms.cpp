#include "Zorvik/Graphics/BitmapTransforms.h"

#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/DrawBitmaps.h"
#include "Zorvik/Graphics/IDrawSurface.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace Zorvik::Graphics {

namespace {

// The bitmap itself when it is 32-bit with rows; else a 32-bit copy of the given size.
const IBitmap& As32BitRows(const IBitmap& bitmap, const Core::C2DSize& size, std::unique_ptr<CDIBBitmap>& copy)
{
    if (bitmap.GetBitsPerPixel() == 32 && bitmap.GetBits() != nullptr)
        return bitmap;
    copy = std::make_unique<CDIBBitmap>(size, 32);
    DrawBitmapIntoBitmap(bitmap, *copy, Core::C2DPoint(0, 0));
    return *copy;
}

std::uint32_t ReadWord(const IBitmap& bitmap, int x, int y)
{
    std::uint32_t word;
    const auto* rows = static_cast<const std::uint8_t*>(bitmap.GetBits());
    std::memcpy(&word, rows + 4 * (static_cast<std::size_t>(y) * bitmap.GetSize().width + x), 4);
    return word;
}

} // namespace

ISharedBitmap* ApplyLuminanceMask(const IBitmap& color, const IBitmap& mask)
{
    Core::C2DSize size = color.GetSize();
    std::unique_ptr<CDIBBitmap> colorCopy;
    std::unique_ptr<CDIBBitmap> maskCopy;
    const IBitmap& colors = As32BitRows(color, size, colorCopy);
    const IBitmap& levels = As32BitRows(mask, size, maskCopy);
    auto* result = new CDIBBitmap(size, 32);
    auto* target = static_cast<std::uint8_t*>(result->GetBits());
    if (target == nullptr || colors.GetBits() == nullptr)
        return result;
    Core::C2DSize maskSize = levels.GetSize();
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            std::uint32_t l = 0;
            if (x < maskSize.width && y < maskSize.height && levels.GetBits() != nullptr) {
                std::uint32_t m = ReadWord(levels, x, y);
                l = ((m & 255) + 2 * ((m >> 8) & 255) + ((m >> 16) & 255)) >> 2;
            }
            std::uint32_t c = ReadWord(colors, x, y);
            std::uint32_t word = l << 24 | (((c >> 16) & 255) * l / 255) << 16 | (((c >> 8) & 255) * l / 255) << 8
                | ((c & 255) * l / 255);
            std::memcpy(target + 4 * (static_cast<std::size_t>(y) * size.width + x), &word, 4);
        }
    }
    return result;
}

ISharedBitmap* CreateAlphaMaskBitmap(const IBitmap& bitmap)
{
    Core::C2DSize size = bitmap.GetSize();
    CDIBBitmap painted(size, 32);
    painted.Clear();
    if (std::unique_ptr<IDrawSurface> surface{painted.CreateDrawSurface()})
        DrawBitmapPartWithAlpha(*surface, bitmap, Core::C2DPoint(0, 0), Core::C2DPoint(0, 0), size, 255);
    auto* mask = new CDIBBitmap(size, 1);
    auto* rows = static_cast<std::uint8_t*>(mask->GetBits());
    if (rows == nullptr || painted.GetBits() == nullptr)
        return mask;
    // A 1-bit bitmap keeps only coverage, so each bit comes from the alpha itself, at cairo's
    // own threshold; rows put the leftmost pixel in the lowest bit.
    std::size_t stride = (static_cast<std::size_t>(size.width) + 31) / 32 * 4;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            if ((ReadWord(painted, x, y) >> 24) >= 128)
                rows[y * stride + x / 8] |= static_cast<std::uint8_t>(1u << (x % 8));
        }
    }
    return mask;
}

ISharedBitmap* CreateScaledBitmap(const IBitmap& bitmap, double factor)
{
    Core::C2DSize size = bitmap.GetSize();
    Core::C2DSize scaled(static_cast<int>(std::round(size.width * factor)), static_cast<int>(std::round(size.height * factor)));
    auto* result = new CDIBBitmap(scaled, bitmap.GetBitsPerPixel());
    result->Clear();
    if (std::unique_ptr<IDrawSurface> surface{result->CreateDrawSurface()})
        DrawScaledBitmap(*surface, bitmap, Core::C2DRectangle(0, 0, size.width, size.height),
                         Core::C2DRectangle(0, 0, scaled.width, scaled.height), kFilterBilinear, 1);
    return result;
}

} // namespace Zorvik::Graphics
