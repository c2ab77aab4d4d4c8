/*
 * Checks the loaders for PNG, BMP and SVG files and the sharing of a loaded image between holders.
 * Each file test writes its input into a temporary folder, loads it into a CBitmap and compares
 * size, depth, alpha flag and pixel words with values worked out independently. Loaded pixels are
 * 32-bit words premultiplied by alpha, whatever the file's own format, and a file that cannot be
 * used gives a null handle. The last of the file tests feeds in damaged data to see that loading
 * ends in null or a picture.
 */
#include "PixelReading.h"
#include "PngFixtures.h"
#include "TempFolder.h"
#include "BmpFile.h"
#include "TestNumbers.h"
#include "Zorvik/Graphics/GdiHelpers.h"
#include "Zorvik/Graphics/CBitmap.h"
#include "Zorvik/Graphics/CSharedImage.h"
#include "Zorvik/Graphics/ImageFiles.h"

#include <gtest/gtest.h>

#include <random>

namespace Zorvik::Graphics::Tests {
namespace {

// One PNG to write, with what loading it must give; the name labels failures.
struct PngCase {
    const char* name;
    PngFixture fixture;
    std::vector<std::uint32_t> expected; // the first row's words
    bool hasAlpha;
};

// A fixture lists width, height, colour type, bit depth, interlacing, rows of raw bytes, palette
// and palette alphas.
std::vector<PngCase> PngCases()
{
    // Red 255 at alpha 128 becomes 128, hence 0x80800000; the opaque blue stays as it is.
    PngFixture rgba{2, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {{255, 0, 0, 128, 0, 0, 255, 255}}, {}, {}};
    PngFixture rgb{1, 1, PNG_COLOR_TYPE_RGB, 8, false, {{10, 20, 30}}, {}, {}};
    PngFixture grey{2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {{0x40, 0xC0}}, {}, {}};
    // Two one-bit pixels packed from the top of the byte: 0x40 is 01 followed by unused bits, so
    // black and then white.
    PngFixture grey1{2, 1, PNG_COLOR_TYPE_GRAY, 1, false, {{0x40}}, {}, {}};
    // Alpha 0 wipes out the grey of 200, and the whole word becomes 0.
    PngFixture greyAlpha{1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {{200, 0}}, {}, {}};
    // The alpha list is shorter than the palette. PNG treats the entries past its end as opaque,
    // so blue keeps alpha 255.
    PngFixture palette{3, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {{0, 1, 2}}, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, {0, 128}};
    // Each sample keeps its high byte: 0x8001 gives 0x80 and 0x00FF gives 0, where rounding would
    // give 1.
    PngFixture deep{1, 1, PNG_COLOR_TYPE_RGB, 16, false, {{0xFF, 0xFF, 0x80, 0x01, 0x00, 0xFF}}, {}, {}};
    return {
        {"rgba", rgba, {0x80800000, 0xFF0000FF}, true},
        {"rgb", rgb, {0xFF0A141E}, false},
        {"grey", grey, {0xFF404040, 0xFFC0C0C0}, false},
        {"grey 1 bit", grey1, {0xFF000000, 0xFFFFFFFF}, false},
        {"grey alpha", greyAlpha, {0x00000000}, true},
        {"palette with tRNS", palette, {0x00000000, 0x80008000, 0xFF0000FF}, true},
        {"16 bit", deep, {0xFFFF8000}, false},
    };
}

TEST(PngFileTest, EveryColourTypeArrivesPremultipliedAndRounded)
{
    Zorvik::Tests::TempFolder folder;
    for (const PngCase& c : PngCases()) {
        SCOPED_TRACE(c.name);
        std::string path = folder.PathOf("case.png");
        ASSERT_TRUE(WritePngFixture(path, c.fixture));
        // Starts as the opposite of the expected value, so a loader that leaves the flag unwritten
        // fails.
        bool hasAlpha = !c.hasAlpha;
        CBitmap bitmap(LoadPNGFile(path.c_str(), &hasAlpha));
        ASSERT_NE(bitmap.GetNativeHandle(), nullptr);
        EXPECT_EQ(bitmap.GetSize(), Core::C2DSize(c.fixture.width, c.fixture.height));
        EXPECT_EQ(bitmap.GetBitsPerPixel(), 32);
        EXPECT_EQ(hasAlpha, c.hasAlpha);
        for (std::size_t x = 0; x < c.expected.size(); ++x)
            EXPECT_EQ(ReadPixelWord(bitmap, static_cast<int>(x), 0), c.expected[x]) << "pixel " << x;
    }
}

// Every byte against every alpha, in a picture wide enough for the vectorised loop.
TEST(PngFileTest, EveryChannelAndAlphaPairIsPremultipliedAsByDivision)
{
    Zorvik::Tests::TempFolder folder;
    PngFixture fixture{256, 256, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {}, {}, {}};
    // The row number is the alpha and the column the red value, so red meets all 65536 pairs.
    // Green runs the other way, and blue jumps by 7 and wraps within its byte.
    for (int alpha = 0; alpha < 256; ++alpha) {
        std::vector<std::uint8_t> row;
        for (int c = 0; c < 256; ++c)
            row.insert(row.end(), {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(255 - c),
                                   static_cast<std::uint8_t>(c * 7), static_cast<std::uint8_t>(alpha)});
        fixture.rows.push_back(row);
    }
    std::string path = folder.PathOf("pairs.png");
    ASSERT_TRUE(WritePngFixture(path, fixture));
    bool hasAlpha = false;
    CBitmap bitmap(LoadPNGFile(path.c_str(), &hasAlpha));
    ASSERT_NE(bitmap.GetNativeHandle(), nullptr);
    EXPECT_TRUE(hasAlpha);
    // Adding 127 before dividing rounds to the nearest value: 1 at alpha 127 gives 254 / 255 = 0,
    // and at alpha 128 it gives 255 / 255 = 1.
    const auto times = [](unsigned channel, unsigned alpha) { return (channel * alpha + 127) / 255; };
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned c = 0; c < 256; ++c) {
            // Blue is masked as it was when stored: column 100 holds 700 & 0xFF = 188.
            const std::uint32_t expected = (a << 24) | (times(c, a) << 16) | (times(255 - c, a) << 8)
                | times((c * 7) & 0xFF, a);
            ASSERT_EQ(ReadPixelWord(bitmap, static_cast<int>(c), static_cast<int>(a)), expected) << c << ", " << a;
        }
}

// Pixels are premultiplied in groups, with the rest of a row alone: one translucent or clear
// pixel anywhere among opaque ones, in a group or in the rest, is seen and premultiplied.
TEST(PngFileTest, OneTranslucentPixelAnywhereInARowIsSeen)
{
    Zorvik::Tests::TempFolder folder;
    const std::string path = folder.PathOf("row.png");
    constexpr int kWidth = 6;
    for (const std::uint8_t alpha : {std::uint8_t(0), std::uint8_t(254)}) {
        // The round with -1 has no odd pixel and is the fully opaque control, for which the flag
        // must come back false.
        for (int odd = -1; odd < kWidth; ++odd) {
            SCOPED_TRACE(testing::Message() << "alpha " << int(alpha) << " at " << odd);
            PngFixture fixture{kWidth, 2, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {}, {}, {}};
            for (int y = 0; y < 2; ++y) {
                std::vector<std::uint8_t> row;
                // The odd pixel sits in the second row, so the flag must also be found after a
                // first row that is opaque throughout.
                for (int x = 0; x < kWidth; ++x)
                    row.insert(row.end(), {200, 100, 50, y == 1 && x == odd ? alpha : std::uint8_t(255)});
                fixture.rows.push_back(row);
            }
            ASSERT_TRUE(WritePngFixture(path, fixture));
            bool hasAlpha = odd < 0;
            CBitmap bitmap(LoadPNGFile(path.c_str(), &hasAlpha));
            ASSERT_NE(bitmap.GetNativeHandle(), nullptr);
            EXPECT_EQ(hasAlpha, odd >= 0);
            for (int x = 0; x < kWidth; ++x) {
                // Alpha 254 takes 200 to 199 (0xC7), while 100 and 50 round back to themselves.
                const std::uint32_t expected = x != odd ? 0xFFC86432u
                    : alpha == 0                        ? 0u
                                                        : 0xFEC76432u;
                EXPECT_EQ(ReadPixelWord(bitmap, x, 1), expected) << "pixel " << x;
                EXPECT_EQ(ReadPixelWord(bitmap, x, 0), 0xFFC86432u) << "pixel " << x;
            }
        }
    }
}

TEST(PngFileTest, InterlacedRowsArriveInPlace)
{
    Zorvik::Tests::TempFolder folder;
    // PNG interlacing works in blocks of 8 by 8, so a side of 9 leaves one row and one column in
    // partly filled blocks.
    PngFixture fixture{9, 9, PNG_COLOR_TYPE_RGB, 8, true, {}, {}, {}};
    for (int y = 0; y < 9; ++y) {
        std::vector<std::uint8_t> row;
        // Red carries the column and green the row, so a misplaced pixel names its origin; the
        // largest value, 8 * 20 = 160, still fits a byte.
        for (int x = 0; x < 9; ++x)
            row.insert(row.end(), {static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 20), 7});
        fixture.rows.push_back(row);
    }
    std::string path = folder.PathOf("interlaced.png");
    ASSERT_TRUE(WritePngFixture(path, fixture));
    // Passing null for the alpha flag is allowed when the caller has no use for it.
    CBitmap bitmap(LoadPNGFile(path.c_str(), nullptr));
    ASSERT_NE(bitmap.GetNativeHandle(), nullptr);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(ReadPixelWord(bitmap, x, y), 0xFF000007u | (std::uint32_t(x * 20) << 16) | (std::uint32_t(y * 20) << 8))
                << x << "," << y;
}

TEST(PngFileTest, SidesAbove32767AreRefused)
{
    Zorvik::Tests::TempFolder folder;
    // A valid file whose width alone is over the limit: it must be refused by its size, not
    // because the data is bad.
    PngFixture wide{40000, 1, PNG_COLOR_TYPE_GRAY, 8, false, {std::vector<std::uint8_t>(40000, 9)}, {}, {}};
    std::string path = folder.PathOf("wide.png");
    ASSERT_TRUE(WritePngFixture(path, wide));
    EXPECT_EQ(LoadPNGFile(path.c_str(), nullptr), nullptr);
}

TEST(BitmapFileTest, TheLowerCasedExtensionChoosesTheReader)
{
    Zorvik::Tests::TempFolder folder;
    PngFixture png{1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {{255, 255, 255, 128}}, {}, {}};
    // BMP stores blue, green, red, so 1, 2, 3 reads as 0xFF030201. The fourth byte pads the row to
    // a multiple of four.
    std::string bmp = Zorvik::Tests::MakeBmpFile(1, 1, 24, {1, 2, 3, 0});
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2"/>)";
    ASSERT_TRUE(WritePngFixture(folder.PathOf("upper.PNG"), png));
    folder.WriteFile("plain.bmp", bmp);
    folder.WriteFile("noextension", bmp);
    folder.WriteFile("picture.Svg", svg);
    folder.WriteFile("dotted.dir", "");
    // A name without an extension is read as BMP, and mixed case does not matter. The SVG has a
    // size but no shapes, so its pixel is clear and it still counts as having alpha.
    struct {
        const char* name;
        Core::C2DSize size;
        bool hasAlpha;
        std::uint32_t pixel;
    } cases[] = {
        {"upper.PNG", {1, 1}, true, 0x80808080},
        {"plain.bmp", {1, 1}, false, 0xFF030201},
        {"noextension", {1, 1}, false, 0xFF030201},
        {"picture.Svg", {4, 2}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool hasAlpha = !c.hasAlpha;
        CBitmap bitmap(LoadBitmapFile(folder.PathOf(c.name).c_str(), &hasAlpha));
        ASSERT_NE(bitmap.GetNativeHandle(), nullptr);
        EXPECT_EQ(bitmap.GetSize(), c.size);
        EXPECT_EQ(hasAlpha, c.hasAlpha);
        EXPECT_EQ(ReadPixelWord(bitmap, 0, 0), c.pixel);
    }
    // Null and empty paths, a missing file and an empty file with an unknown extension give null
    // instead of failing.
    EXPECT_EQ(LoadBitmapFile(nullptr, nullptr), nullptr);
    EXPECT_EQ(LoadBitmapFile("", nullptr), nullptr);
    EXPECT_EQ(LoadBitmapFile(folder.PathOf("missing.png").c_str(), nullptr), nullptr);
    EXPECT_EQ(LoadBitmapFile(folder.PathOf("dotted.dir").c_str(), nullptr), nullptr);
}

TEST(SVGFileTest, TheBitmapIsTheImageSizeTimesTheScale)
{
    Zorvik::Tests::TempFolder folder;
    std::string path = folder.WriteFile(
        "box.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
                   R"(<rect x="10" y="0" width="10" height="10" fill="#ff0000"/></svg>)");
    bool hasAlpha = false;
    CBitmap scaled(LoadSVGFileAsBitmap(path.c_str(), 1.5, &hasAlpha));
    ASSERT_NE(scaled.GetNativeHandle(), nullptr);
    // 20 * 1.5 by 10 * 1.5. The red half starts at 15 in the scaled picture, so column 5 is clear
    // and column 25 is red.
    EXPECT_EQ(scaled.GetSize(), Core::C2DSize(30, 15));
    EXPECT_TRUE(hasAlpha);
    EXPECT_EQ(ReadPixelWord(scaled, 5, 7), 0u) << "left half uncovered";
    EXPECT_EQ(ReadPixelWord(scaled, 25, 7), 0xFFFF0000u) << "right half red at the scale";
    // Scales that give less than a pixel, far too many pixels or no number at all are refused with
    // null.
    EXPECT_EQ(LoadSVGFileAsBitmap(path.c_str(), 0.04, &hasAlpha), nullptr) << "0.8 x 0.4";
    EXPECT_EQ(LoadSVGFileAsBitmap(path.c_str(), 1e9, &hasAlpha), nullptr) << "too large";
    EXPECT_EQ(LoadSVGFileAsBitmap(path.c_str(), ZorvikTest::kNaN, &hasAlpha), nullptr);

    std::string viewBoxOnly =
        folder.WriteFile("viewbox.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 30"/>)");
    // Without width and height the size comes from the viewBox.
    CBitmap sizedByViewBox(LoadSVGFileAsBitmap(viewBoxOnly.c_str(), 1.0, nullptr));
    EXPECT_EQ(sizedByViewBox.GetSize(), Core::C2DSize(40, 30));
    std::string inches = folder.WriteFile("inch.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="1in" height="0.5in"/>)");
    // SVG lengths in inches count 96 pixels each, so half an inch is 48.
    CBitmap sizedAt96(LoadSVGFileAsBitmap(inches.c_str(), 1.0, nullptr));
    EXPECT_EQ(sizedAt96.GetSize(), Core::C2DSize(96, 48));
}

// Damaged files, truncated or with flipped bits, give null or a whole picture (of another size
// only when a flip changed an SVG's size text), never a crash.
TEST(ImageFileDamageTest, TruncatedAndFlippedFilesAreSafe)
{
    Zorvik::Tests::TempFolder folder;
    PngFixture fixture{16, 16, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {}, {}, {}};
    for (int y = 0; y < 16; ++y) {
        std::vector<std::uint8_t> row;
        for (int x = 0; x < 16; ++x)
            row.insert(row.end(), {static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16), 99, 200});
        fixture.rows.push_back(row);
    }
    ASSERT_TRUE(WritePngFixture(folder.PathOf("whole.png"), fixture));
    std::vector<std::uint8_t> bmpRows(16 * 16 * 4, 0x5A);
    const std::pair<const char*, std::string> originals[] = {
        {".png", Zorvik::Tests::ReadFile(folder.PathOf("whole.png"))},
        {".bmp", Zorvik::Tests::MakeBmpFile(16, 16, 32, bmpRows)},
        {".svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><circle cx="8" cy="8" r="6" fill="red"/></svg>)"},
    };
    // The fixed seed gives the same flips on every run, so a failing case number can be
    // reproduced.
    std::mt19937 random(26);
    for (const auto& [extension, original] : originals) {
        SCOPED_TRACE(extension);
        // Makes sure that cutting at 30 bytes really shortens the file.
        ASSERT_GT(original.size(), 40u);
        std::vector<std::string> damaged;
        // These five truncations must come first in the list, since the check below tells them
        // from the flips by index. Even losing a single final byte must give null.
        for (std::size_t length : {std::size_t(0), std::size_t(8), std::size_t(30), original.size() / 2, original.size() - 1})
            damaged.push_back(original.substr(0, length));
        for (int i = 0; i < 40; ++i) {
            std::string flipped = original;
            // Flips one bit of one byte, which keeps the length the same.
            flipped[random() % flipped.size()] ^= static_cast<char>(1 << (random() % 8));
            damaged.push_back(flipped);
        }
        for (std::size_t i = 0; i < damaged.size(); ++i) {
            std::string path = folder.WriteFile(std::string("damaged") + extension, damaged[i]);
            bool hasAlpha = false;
            CBitmap bitmap(LoadBitmapFile(path.c_str(), &hasAlpha));
            if (i < 5) {
                EXPECT_EQ(bitmap.GetNativeHandle(), nullptr) << "truncated to " << damaged[i].size();
            } else if (bitmap.GetNativeHandle() != nullptr && std::string(extension) != ".svg") {
                EXPECT_EQ(bitmap.GetSize(), Core::C2DSize(16, 16)) << "case " << i;
            }
        }
    }
}

TEST(SharedImageTest, ASharedImageOutlivesTheFirstHolder)
{
    // Allocated by hand so that it can be deleted while the second holder lives on; the handle
    // must stay the same and still answer for size and depth.
    auto* first = new CSharedImage(CreateDIBSectionBitmap(Core::C2DSize(3, 2), 32));
    Platform::HBITMAP handle = first->GetNativeHandle();
    std::unique_ptr<ISharedImage> second(first->Share());
    EXPECT_EQ(second->GetShareCount(), 2);
    delete first;
    EXPECT_EQ(second->GetShareCount(), 1);
    EXPECT_EQ(second->GetNativeHandle(), handle);
    EXPECT_EQ(second->GetSize(), Core::C2DSize(3, 2));
    EXPECT_EQ(second->GetBitsPerPixel(), 32);
    // The cast gives the null its handle type. An image without a bitmap reports zero size and
    // depth.
    CSharedImage empty(static_cast<Platform::HBITMAP>(nullptr));
    EXPECT_EQ(empty.GetSize(), Core::C2DSize(0, 0));
    EXPECT_EQ(empty.GetBitsPerPixel(), 0);
}

} // namespace
} // namespace Zorvik::Graphics::Tests
