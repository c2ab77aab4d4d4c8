#include "BmpFile.h"
#include "Platform/Gdi/Gdi.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace PlatformTests {
namespace {

using namespace Platform;
using Zorvik::Tests::MakeBmpFile;

HBITMAP LoadBmp(const std::string& path)
{
    return static_cast<HBITMAP>(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                          LR_CREATEDIBSECTION | LR_DEFAULTSIZE | LR_LOADFROMFILE));
}

const std::uint8_t* RowOf(HBITMAP bitmap, int y)
{
    DIBSECTION section;
    GetObject(bitmap, sizeof section, &section);
    return static_cast<const std::uint8_t*>(section.dsBm.bmBits) + y * section.dsBm.bmWidthBytes;
}

TEST(BitmapFileTest, RowsAreTurnedTopDownAtEveryDepth)
{
    Zorvik::Tests::TempFolder folder;
    struct {
        int bitsPerPixel;
        std::vector<std::uint8_t> rows; // two rows of two pixels, the bottom row first
        std::vector<std::uint32_t> palette;
        std::vector<std::uint8_t> topRow; // the first bytes of the loaded top row
    } cases[] = {
        {32, {1, 1, 1, 1, 2, 2, 2, 2, 9, 8, 7, 6, 5, 4, 3, 2}, {}, {9, 8, 7, 6}},
        {24, {1, 1, 1, 2, 2, 2, 0, 0, 9, 8, 7, 6, 5, 4, 0, 0}, {}, {9, 8, 7, 6, 5, 4}},
        {16, {1, 0, 2, 0, 0x1F, 0x7C, 0, 0}, {}, {0x1F, 0x7C}},
        {8, {1, 2, 0, 0, 3, 4, 0, 0}, {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF}, {3, 4}},
        {4, {0x12, 0, 0, 0, 0x34, 0, 0, 0}, {0, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF}, {0x34}},
        // Files put the leftmost pixel in the top bit; loaded rows put it in the lowest.
        {1, {0x80, 0, 0, 0, 0x40, 0, 0, 0}, {0x000000, 0xFFFFFF}, {0x02}},
    };
    for (const auto& c : cases) {
        std::string path = folder.WriteFile("f.bmp", MakeBmpFile(2, 2, c.bitsPerPixel, c.rows, c.palette));
        HBITMAP bitmap = LoadBmp(path);
        ASSERT_NE(bitmap, nullptr) << c.bitsPerPixel;
        DIBSECTION section;
        GetObject(bitmap, sizeof section, &section);
        EXPECT_EQ(section.dsBmih.biHeight, -2) << c.bitsPerPixel;
        EXPECT_EQ(section.dsBm.bmBitsPixel, c.bitsPerPixel);
        std::vector<std::uint8_t> top(RowOf(bitmap, 0), RowOf(bitmap, 0) + c.topRow.size());
        EXPECT_EQ(top, c.topRow) << c.bitsPerPixel;
        DeleteObject(bitmap);
    }
}

TEST(BitmapFileTest, PalettedPixelsShowTheirPaletteColours)
{
    Zorvik::Tests::TempFolder folder;
    std::string path = folder.WriteFile(
        "p.bmp", MakeBmpFile(2, 1, 8, {1, 2, 0, 0}, {0x000000, 0x102030, 0x405060}));
    HBITMAP bitmap = LoadBmp(path);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0x40, 0x50, 0x60));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
}

// A 16-bit file whose colour masks follow its 40-byte header (BI_BITFIELDS).
std::string MakeBitFieldsBmp(int width, std::uint32_t red, std::uint32_t green, std::uint32_t blue,
                             const std::vector<std::uint16_t>& pixels)
{
    std::vector<std::uint8_t> row;
    for (std::uint16_t pixel : pixels) {
        row.push_back(static_cast<std::uint8_t>(pixel & 0xFF));
        row.push_back(static_cast<std::uint8_t>(pixel >> 8));
    }
    row.resize((row.size() + 3) / 4 * 4, 0);
    // The masks stand where a palette would, so the palette's place holds them.
    std::string file = MakeBmpFile(width, 1, 16, row, {red, green, blue});
    file[30] = 3;  // BI_BITFIELDS
    file[46] = 0;  // no palette entries are used
    return file;
}

// 16-bit pixels are 5-5-5 only when all three masks say so; other masks are read through the
// masks, and no row is written past its end (a 5-5-5 red mask alone used to make a 16-bit
// bitmap that was then filled with 24-bit rows).
TEST(BitmapFileTest, SixteenBitMasksChooseTheLayout)
{
    Zorvik::Tests::TempFolder folder;
    struct {
        std::uint32_t masks[3];
        std::vector<std::uint16_t> pixels;
        int loadedBits;
        COLORREF colours[3];
    } cases[] = {
        // Kept as 16-bit pixels, read back as a device does: five bits shifted up.
        {{0x7C00, 0x03E0, 0x001F}, {0x7C00, 0x03E0, 0x001F}, 16, {RGB(248, 0, 0), RGB(0, 248, 0), RGB(0, 0, 248)}},
        {{0xF800, 0x07E0, 0x001F}, {0xF800, 0x07E0, 0x001F}, 24, {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)}},
        {{0x7C00, 0x03E0, 0x0000}, {0x7C00, 0x03E0, 0x001F}, 24, {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 0)}},
    };
    for (const auto& c : cases) {
        std::string path =
            folder.WriteFile("m.bmp", MakeBitFieldsBmp(3, c.masks[0], c.masks[1], c.masks[2], c.pixels));
        HBITMAP bitmap = LoadBmp(path);
        ASSERT_NE(bitmap, nullptr) << std::hex << c.masks[0] << " " << c.masks[1] << " " << c.masks[2];
        DIBSECTION section;
        GetObject(bitmap, sizeof section, &section);
        EXPECT_EQ(section.dsBm.bmBitsPixel, c.loadedBits) << std::hex << c.masks[1];
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(GetPixel(dc, x, 0), c.colours[x]) << std::hex << c.masks[1] << " pixel " << x;
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
}

TEST(BitmapFileTest, BadFilesAreRefused)
{
    Zorvik::Tests::TempFolder folder;
    std::string good = MakeBmpFile(2, 2, 24, std::vector<std::uint8_t>(16, 0));
    auto patched = [&good](std::size_t at, std::uint8_t value) {
        std::string file = good;
        file[at] = static_cast<char>(value);
        return file;
    };
    struct {
        std::string file;
        const char* what;
    } cases[] = {
        {good.substr(0, 30), "cut inside the header"},
        {good.substr(0, good.size() - 1), "pixel rows cut short"},
        {patched(0, 'X'), "not a BMP signature"},
        {patched(14, 12), "a header too small"},
        {patched(28, 7), "an unknown depth"},
        {patched(30, 1), "RLE compression"},
        {patched(26, 2), "two planes"},
        {patched(21, 0x80), "a negative width"},
        {patched(10, 0xFF), "pixels past the end"},
    };
    for (const auto& c : cases) {
        std::string path = folder.WriteFile("bad.bmp", c.file);
        EXPECT_EQ(LoadBmp(path), nullptr) << c.what;
    }
    EXPECT_EQ(LoadBmp(folder.PathOf("missing.bmp")), nullptr);
    HBITMAP loaded = LoadBmp(folder.WriteFile("good.bmp", good));
    EXPECT_NE(loaded, nullptr);
    DeleteObject(loaded);
}

} // namespace
} // namespace PlatformTests
