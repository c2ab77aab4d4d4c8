#include "Platform/Gdi/CGdiBitmap.h"
#include "Platform/Gdi/Cursors.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/System/RegularFiles.h"

#include <bit>
#include <cstring>
#include <string>
#include <vector>

namespace Platform {

namespace {

constexpr std::size_t bmpFileHeaderSize = 14;

std::uint32_t ReadBmpU32(const std::vector<BYTE>& data, std::size_t at)
{
    return static_cast<std::uint32_t>(data[at]) | (static_cast<std::uint32_t>(data[at + 1]) << 8)
        | (static_cast<std::uint32_t>(data[at + 2]) << 16) | (static_cast<std::uint32_t>(data[at + 3]) << 24);
}

std::uint16_t ReadBmpU16(const std::vector<BYTE>& data, std::size_t at)
{
    return static_cast<std::uint16_t>(data[at] | (data[at + 1] << 8));
}

// The field of a pixel under a colour mask, scaled to a byte.
BYTE ExtractMaskedByte(std::uint32_t pixel, std::uint32_t mask)
{
    if (mask == 0)
        return 0;
    int shift = std::countr_zero(mask);
    // Wide masks would overflow 32 bits when scaled.
    std::uint64_t value = (pixel & mask) >> shift;
    std::uint64_t maximum = mask >> shift;
    return static_cast<BYTE>((value * 255 + maximum / 2) / maximum);
}

struct CBmpLayout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    DWORD compression = BI_RGB;
    std::uint32_t masks[4] = {0, 0, 0, 0}; // red, green, blue, alpha
    std::size_t paletteAt = 0;
    int paletteSize = 0;
    std::size_t pixelsAt = 0;
    std::size_t stride = 0;
};

bool ReadBmpLayout(const std::vector<BYTE>& file, CBmpLayout& layout)
{
    if (file.size() < bmpFileHeaderSize + 40 || file[0] != 'B' || file[1] != 'M')
        return false;
    std::uint32_t headerSize = ReadBmpU32(file, 14);
    if (headerSize < 40 || bmpFileHeaderSize + headerSize > file.size())
        return false;
    auto width = static_cast<std::int32_t>(ReadBmpU32(file, 18));
    auto height = static_cast<std::int32_t>(ReadBmpU32(file, 22));
    layout.bitsPerPixel = ReadBmpU16(file, 28);
    layout.compression = ReadBmpU32(file, 30);
    std::uint32_t colorsUsed = ReadBmpU32(file, 46);
    if (ReadBmpU16(file, 26) != 1 || width <= 0 || height == 0 || height == INT32_MIN || width > 32767
        || height > 32767 || height < -32767)
        return false;
    layout.width = width;
    layout.topDown = height < 0;
    layout.height = layout.topDown ? -height : height;
    int bpp = layout.bitsPerPixel;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return false;
    bool bitFields = layout.compression == BI_BITFIELDS && (bpp == 16 || bpp == 32);
    if (layout.compression != BI_RGB && !bitFields)
        return false;
    std::size_t masksAt = bmpFileHeaderSize + 40;
    if (bitFields) {
        if (masksAt + 12 > file.size())
            return false;
        for (int i = 0; i < 3; ++i)
            layout.masks[i] = ReadBmpU32(file, masksAt + 4 * static_cast<std::size_t>(i));
        if (headerSize >= 56)
            layout.masks[3] = ReadBmpU32(file, masksAt + 12);
    } else if (bpp == 16) {
        layout.masks[0] = 0x7C00;
        layout.masks[1] = 0x03E0;
        layout.masks[2] = 0x001F;
    }
    layout.paletteAt = bmpFileHeaderSize + headerSize + (bitFields && headerSize == 40 ? 12 : 0);
    if (bpp <= 8) {
        int full = 1 << bpp;
        layout.paletteSize = colorsUsed != 0 && colorsUsed < static_cast<std::uint32_t>(full) ? static_cast<int>(colorsUsed) : full;
    }
    layout.pixelsAt = ReadBmpU32(file, 10);
    layout.stride = ((static_cast<std::size_t>(layout.width) * static_cast<std::size_t>(bpp) + 31) / 32) * 4;
    return layout.paletteAt + 4 * static_cast<std::size_t>(layout.paletteSize) <= file.size()
        && layout.pixelsAt <= file.size()
        && layout.stride * static_cast<std::size_t>(layout.height) <= file.size() - layout.pixelsAt;
}

// The one rule for both the bitmap's depth and the row copy: a 16-bit file keeps its bytes only
// when all three masks are the 5-5-5 ones; any other masks (5-6-5 among them) are read through
// the masks into 24-bit rows.
bool IsPlain555(const CBmpLayout& layout)
{
    return layout.bitsPerPixel == 16 && layout.masks[0] == 0x7C00 && layout.masks[1] == 0x03E0
        && layout.masks[2] == 0x001F;
}

// 16-bit pixels other than 5-5-5 become 24-bit pixels, and 32-bit files with masks are
// rewritten as words 0xAARRGGBB; the 5-5-5 layout and the other depths keep their bytes.
void CopyBmpRow(const CBmpLayout& layout, const BYTE* source, BYTE* target)
{
    bool plain555 = IsPlain555(layout);
    if (layout.bitsPerPixel == 1) {
        // Files put the leftmost pixel in the highest bit; cairo wants it in the lowest.
        for (std::size_t i = 0; i < layout.stride; ++i) {
            BYTE b = source[i];
            BYTE reversed = 0;
            for (int bit = 0; bit < 8; ++bit)
                if ((b & (0x80 >> bit)) != 0)
                    reversed = static_cast<BYTE>(reversed | (1 << bit));
            target[i] = reversed;
        }
        return;
    }
    if (layout.bitsPerPixel == 16 && !plain555) {
        for (int x = 0; x < layout.width; ++x) {
            std::uint32_t pixel = static_cast<std::uint32_t>(source[2 * x] | (source[2 * x + 1] << 8));
            target[3 * x] = ExtractMaskedByte(pixel, layout.masks[2]);
            target[3 * x + 1] = ExtractMaskedByte(pixel, layout.masks[1]);
            target[3 * x + 2] = ExtractMaskedByte(pixel, layout.masks[0]);
        }
        return;
    }
    if (layout.bitsPerPixel == 32 && layout.compression == BI_BITFIELDS) {
        for (int x = 0; x < layout.width; ++x) {
            std::uint32_t pixel;
            std::memcpy(&pixel, source + 4 * x, 4);
            std::uint32_t word = (static_cast<std::uint32_t>(ExtractMaskedByte(pixel, layout.masks[3])) << 24)
                | (static_cast<std::uint32_t>(ExtractMaskedByte(pixel, layout.masks[0])) << 16)
                | (static_cast<std::uint32_t>(ExtractMaskedByte(pixel, layout.masks[1])) << 8)
                | ExtractMaskedByte(pixel, layout.masks[2]);
            std::memcpy(target + 4 * x, &word, 4);
        }
        return;
    }
    std::memcpy(target, source, layout.stride);
}

HBITMAP LoadBmpFile(const char* path)
{
    // Read whole, bounded and never waiting for a writer: the path may lead to anything.
    std::string contents;
    if (ReadRegularFile(path, kMaxPictureFileBytes, contents) != EFileReading::kRead)
        return nullptr;
    const std::vector<BYTE> file(contents.begin(), contents.end());
    CBmpLayout layout;
    if (!ReadBmpLayout(file, layout))
        return nullptr;
    int depth = layout.bitsPerPixel == 16 && !IsPlain555(layout) ? 24 : layout.bitsPerPixel;
    std::unique_ptr<CGdiBitmap> bitmap = CGdiBitmap::Create(layout.width, layout.height, depth, true, true);
    if (bitmap == nullptr)
        return nullptr;
    for (int i = 0; i < layout.paletteSize; ++i) {
        std::size_t at = layout.paletteAt + 4 * static_cast<std::size_t>(i);
        bitmap->GetPalette().push_back(RGBQUAD{file[at], file[at + 1], file[at + 2], 0});
    }
    for (int y = 0; y < layout.height; ++y) {
        int fileRow = layout.topDown ? y : layout.height - 1 - y;
        const BYTE* source = file.data() + layout.pixelsAt + static_cast<std::size_t>(fileRow) * layout.stride;
        BYTE* target = bitmap->GetBits() + static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap->GetStride());
        CopyBmpRow(layout, source, target);
    }
    if (cairo_surface_t* direct = bitmap->GetDirectSurface())
        cairo_surface_mark_dirty(direct);
    return static_cast<HBITMAP>(CGdiObjectTable::GetInstance().Add(std::move(bitmap)));
}

} // namespace

HANDLE LoadImage(HINSTANCE, const char* name, UINT type, int, int, UINT flags)
{
    if (name == nullptr || (flags & LR_LOADFROMFILE) == 0)
        return nullptr;
    if (type == IMAGE_CURSOR)
        return LoadCursorFromFile(name);
    return type == IMAGE_BITMAP ? LoadBmpFile(name) : nullptr;
}

} // namespace Platform
