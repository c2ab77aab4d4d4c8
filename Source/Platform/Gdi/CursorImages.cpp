#include "Platform/Gdi/CGdiCursor.h"
#include "Platform/Gdi/Cursors.h"
#include "Platform/System/RegularFiles.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {

namespace {

constexpr std::size_t curInfoHeaderSize = 40;
constexpr int largestCursorSide = 256;

struct CCursorBytes {
    const BYTE* data;
    std::size_t size;

    bool Has(std::size_t at, std::size_t count) const { return at <= size && count <= size - at; }
    std::uint32_t U16(std::size_t at) const { return static_cast<std::uint32_t>(data[at] | (data[at + 1] << 8)); }
    std::uint32_t U32(std::size_t at) const { return U16(at) | (U16(at + 2) << 16); }
};

bool ReadCursorBit(const BYTE* row, int x)
{
    return (row[x / 8] & (0x80 >> (x % 8))) != 0;
}

// One pixel of the colour rows as 0xAARRGGBB with alpha 255 (alpha from the file for 32 bits).
struct CCursorPalette {
    std::size_t at;
    std::size_t size;
};

std::uint32_t ReadCursorColor(const CCursorBytes& bytes, const BYTE* row, int x, int bitsPerPixel,
                              const CCursorPalette& palette)
{
    if (bitsPerPixel == 32)
        return static_cast<std::uint32_t>(row[4 * x] | (row[4 * x + 1] << 8) | (row[4 * x + 2] << 16))
            | (static_cast<std::uint32_t>(row[4 * x + 3]) << 24);
    if (bitsPerPixel == 24)
        return 0xFF000000u | static_cast<std::uint32_t>(row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16));
    int perByte = 8 / bitsPerPixel;
    int shift = 8 - bitsPerPixel * (x % perByte + 1);
    auto index = static_cast<std::size_t>((row[x / perByte] >> shift) & ((1 << bitsPerPixel) - 1));
    if (index >= palette.size)
        return 0xFF000000u;
    return 0xFF000000u | (bytes.U32(palette.at + 4 * index) & 0xFFFFFFu);
}

// The image of a cursor as files and resources store it: an info header whose height counts
// the colour rows and the AND mask, the palette, the colour rows and the mask rows, all from
// the bottom up. Masked pixels are transparent, or black where the colour would invert the
// screen; 32-bit images with any alpha use their alpha instead of the mask.
std::unique_ptr<CGdiCursor> DecodeCursorImage(const CCursorBytes& bytes, int hotX, int hotY)
{
    if (!bytes.Has(0, curInfoHeaderSize) || bytes.U32(0) < curInfoHeaderSize || !bytes.Has(0, bytes.U32(0)))
        return nullptr;
    auto width = static_cast<std::int32_t>(bytes.U32(4));
    auto doubleHeight = static_cast<std::int32_t>(bytes.U32(8));
    int bpp = static_cast<int>(bytes.U16(14));
    std::uint32_t colorsUsed = bytes.U32(32);
    if (width <= 0 || width > largestCursorSide || doubleHeight <= 0 || doubleHeight % 2 != 0
        || doubleHeight / 2 > largestCursorSide || bytes.U16(12) != 1 || bytes.U32(16) != 0
        || (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32))
        return nullptr;
    int height = doubleHeight / 2;
    std::size_t paletteAt = bytes.U32(0);
    std::size_t paletteSize = bpp <= 8 ? (colorsUsed != 0 && colorsUsed < (1u << bpp) ? colorsUsed : (1u << bpp)) : 0;
    std::size_t colorAt = paletteAt + 4 * paletteSize;
    std::size_t colorStride = ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4;
    std::size_t maskAt = colorAt + colorStride * height;
    std::size_t maskStride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
    if (!bytes.Has(maskAt, maskStride * height))
        return nullptr;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    bool fileAlpha = false;
    for (int y = 0; bpp == 32 && y < height; ++y)
        for (int x = 0; x < width; ++x)
            fileAlpha = fileAlpha || bytes.data[colorAt + colorStride * y + 4 * x + 3] != 0;
    for (int y = 0; y < height; ++y) {
        const BYTE* colorRow = bytes.data + colorAt + colorStride * (height - 1 - y);
        const BYTE* maskRow = bytes.data + maskAt + maskStride * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            std::uint32_t color = ReadCursorColor(bytes, colorRow, x, bpp, CCursorPalette{paletteAt, paletteSize});
            std::uint32_t alpha = fileAlpha ? color >> 24 : ReadCursorBit(maskRow, x) ? 0 : 255;
            if (!fileAlpha && alpha == 0 && (color & 0xFFFFFFu) != 0) {
                alpha = 255;
                color = 0;
            }
            std::uint32_t word = alpha << 24;
            for (int shift = 0; shift < 24; shift += 8)
                word |= (((color >> shift) & 0xFF) * alpha / 255) << shift;
            pixels[static_cast<std::size_t>(y) * width + x] = word;
        }
    }
    if (hotX < 0 || hotY < 0 || hotX >= width || hotY >= height)
        hotX = hotY = 0;
    return std::make_unique<CGdiCursor>(width, height, std::move(pixels), hotX, hotY);
}

HCURSOR AddCursor(std::unique_ptr<CGdiCursor> cursor)
{
    return cursor != nullptr ? static_cast<HCURSOR>(CGdiObjectTable::GetInstance().Add(std::move(cursor))) : nullptr;
}

} // namespace

HCURSOR CreateCursorFromResource(const BYTE* data, DWORD size)
{
    if (data == nullptr || size < 4)
        return nullptr;
    CCursorBytes bytes{data, size};
    return AddCursor(DecodeCursorImage(CCursorBytes{data + 4, size - 4u}, static_cast<int>(bytes.U16(0)),
                                       static_cast<int>(bytes.U16(2))));
}

// A cursor file: a directory (reserved 0, type 2, count) of 16-byte entries, each with its hot
// spot and the place of its image in the file. The first entry is used.
HCURSOR LoadCursorFromFile(const char* path)
{
    if (path == nullptr)
        return nullptr;
    // Read whole, bounded and never waiting for a writer: the path may lead to anything.
    std::string contents;
    if (ReadRegularFile(path, kMaxPictureFileBytes, contents) != EFileReading::kRead)
        return nullptr;
    const std::vector<BYTE> file(contents.begin(), contents.end());
    CCursorBytes bytes{file.data(), file.size()};
    if (!bytes.Has(0, 22) || bytes.U16(0) != 0 || bytes.U16(2) != 2 || bytes.U16(4) == 0)
        return nullptr;
    std::size_t imageSize = bytes.U32(14);
    std::size_t imageAt = bytes.U32(18);
    if (!bytes.Has(imageAt, imageSize))
        return nullptr;
    return AddCursor(DecodeCursorImage(CCursorBytes{file.data() + imageAt, imageSize}, static_cast<int>(bytes.U16(10)),
                                       static_cast<int>(bytes.U16(12))));
}

} // namespace Platform
