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
