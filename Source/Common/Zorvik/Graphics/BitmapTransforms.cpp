#include "Zorvik/Graphics/BitmapTransforms.h"

#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/DrawBitmaps.h"
#include "Zorvik/Graphics/GdiHelpers.h"
#include "Zorvik/Graphics/IDrawSurface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// The rows of a 32-bit bitmap, asked for once: each ask of the bitmap looks its handle up.
struct CWordRows {
    explicit CWordRows(const IBitmap& bitmap)
        : bits(static_cast<const std::uint8_t*>(bitmap.GetBits())), width(bitmap.GetSize().width)
    {
    }
    std::uint32_t Read(int x, int y) const
    {
        std::uint32_t word;
        std::memcpy(&word, bits + 4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x), 4);
        return word;
    }
    const std::uint8_t* bits;
    int width;
};

// The top bits of eight words, the first in the lowest bit: each pair of words read as one
// 64-bit word (on this little-endian target, the first word its low half) gives two bits.
std::uint8_t CoverageOfEight(const std::uint8_t* words)
{
    unsigned byte = 0;
    for (int pair = 0; pair < 4; ++pair) {
        std::uint64_t two;
        std::memcpy(&two, words + 8 * pair, sizeof two);
        const std::uint64_t tops = (two >> 31) & 0x0000000100000001ull;
        byte |= static_cast<unsigned>((tops | (tops >> 31)) & 3u) << (2 * pair);
    }
    return static_cast<std::uint8_t>(byte);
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
    const CWordRows colorRows(colors);
    const CWordRows levelRows(levels);
    if (target == nullptr || colorRows.bits == nullptr)
        return result;
    const Core::C2DSize maskSize = levels.GetSize();
    const int maskWidth = levelRows.bits != nullptr ? std::min(maskSize.width, size.width) : 0;
    const int maskHeight = levelRows.bits != nullptr ? maskSize.height : 0;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            std::uint32_t l = 0;
            if (x < maskWidth && y < maskHeight) {
                const std::uint32_t m = levelRows.Read(x, y);
                l = ((m & 255) + 2 * ((m >> 8) & 255) + ((m >> 16) & 255)) >> 2;
            }
            const std::uint32_t c = colorRows.Read(x, y);
            const std::uint32_t word = l << 24 | (((c >> 16) & 255) * l / 255) << 16 |
                                       (((c >> 8) & 255) * l / 255) << 8 | ((c & 255) * l / 255);
            std::memcpy(target + 4 * (static_cast<std::size_t>(y) * size.width + x), &word, 4);
        }
    }
    return result;
}

ISharedBitmap* CreateAlphaMaskBitmap(const IBitmap& bitmap)
{
    Core::C2DSize size = bitmap.GetSize();
    // Painted on a clear 32-bit bitmap, a bitmap of 32-bit rows from the top (cairo's own ARGB32)
    // gives its own words: those are read in place, without a copy as large as a film strip.
    std::unique_ptr<CDIBBitmap> painted;
    const bool ownWords = bitmap.GetBitsPerPixel() == 32 && bitmap.GetBits() != nullptr
        && !IsHBitmapBottomUp(bitmap.GetNativeHandle());
    if (!ownWords) {
        painted = std::make_unique<CDIBBitmap>(size, 32);
        painted->Clear();
        if (std::unique_ptr<IDrawSurface> surface{painted->CreateDrawSurface()})
            DrawBitmapPartWithAlpha(*surface, bitmap, Core::C2DPoint(0, 0), Core::C2DPoint(0, 0), size, 255);
    }
    auto* mask = new CDIBBitmap(size, 1);
    auto* rows = static_cast<std::uint8_t*>(mask->GetBits());
    const CWordRows paintedRows(ownWords ? bitmap : *painted);
    if (rows == nullptr || paintedRows.bits == nullptr)
        return mask;
    // A 1-bit bitmap keeps only coverage, so each bit comes from the alpha itself, at cairo's
    // own threshold (128 and above: the word's top bit); rows put the leftmost pixel in the
    // lowest bit. Each byte of the mask is made whole from its eight pixels, read two at a time.
    const std::size_t width = static_cast<std::size_t>(size.width);
    const std::size_t stride = (width + 31) / 32 * 4;
    const std::size_t wholeBytes = width / 8;
    for (int y = 0; y < size.height; ++y) {
        std::uint8_t* row = rows + static_cast<std::size_t>(y) * stride;
        const std::uint8_t* words = paintedRows.bits + 4 * width * static_cast<std::size_t>(y);
        for (std::size_t i = 0; i < wholeBytes; ++i)
            row[i] = CoverageOfEight(words + 32 * i);
        if (width % 8 == 0)
            continue;
        unsigned byte = 0;
        for (std::size_t bit = 0; bit < width % 8; ++bit)
            byte |= (paintedRows.Read(static_cast<int>(8 * wholeBytes + bit), y) >> 31) << bit;
        row[wholeBytes] = static_cast<std::uint8_t>(byte);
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
