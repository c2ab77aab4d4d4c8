#include "PixelReading.h"
#include "PngFixtures.h"
#include "TempFolder.h"
#include "Zorvik/Graphics/CBitmap.h"
#include "Zorvik/Graphics/ImageFiles.h"
#include "Zorvik/Graphics/PlainPngFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

namespace Zorvik::Graphics::Tests {
namespace {

Platform::HBITMAP ReadPlain(const std::string& path, bool& translucent)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return nullptr;
    Platform::HBITMAP bitmap = ReadPlainPngFile(file, translucent);
    std::fclose(file);
    return bitmap;
}

// Random samples, alpha mostly clear or opaque as in a skin's pictures, with runs that the
// filters predict.
PngFixture RandomPicture(int width, int height, int colorType, int filters, unsigned seed)
{
    PngFixture fixture{width, height, colorType, 8, false, {}, {}, {}, filters};
    const int channels = colorType == PNG_COLOR_TYPE_RGB ? 3 : 4;
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        std::vector<std::uint8_t> row;
        for (int x = 0; x < width; ++x) {
            const bool repeat = !row.empty() && random() % 3 == 0;
            for (int c = 0; c < channels; ++c) {
                std::uint8_t sample = static_cast<std::uint8_t>(random());
                if (c == 3 && random() % 4 != 0)
                    sample = random() % 2 == 0 ? 0 : 255;
                row.push_back(repeat ? row[row.size() - channels] : sample);
            }
        }
        fixture.rows.push_back(row);
    }
    return fixture;
}

std::uint32_t ExpectedWord(const PngFixture& fixture, int x, int y)
{
    const bool rgba = fixture.colorType == PNG_COLOR_TYPE_RGB_ALPHA;
    const std::uint8_t* p = fixture.rows[y].data() + x * (rgba ? 4 : 3);
    const unsigned a = rgba ? p[3] : 255;
    const auto times = [a](unsigned c) { return (c * a + 127) / 255; };
    return (a << 24) | (times(p[0]) << 16) | (times(p[1]) << 8) | times(p[2]);
}

// Each test writes its pictures to one file of a folder of its own.
class PlainPngFileTest : public testing::Test {
protected:
    Zorvik::Tests::TempFolder m_folder;
    const std::string m_path = m_folder.PathOf("picture.png");
};

// Each filter alone and libpng's own mix, in pictures of one block of rows and of several
// (where the row above the first of a block lies in the block before).
TEST_F(PlainPngFileTest, EveryFilterIsUndoneInRgbAndRgbaPictures)
{
    const struct {
        const char* name;
        int filters;
    } filters[] = {{"none", PNG_FILTER_NONE}, {"sub", PNG_FILTER_SUB},     {"up", PNG_FILTER_UP},
                   {"average", PNG_FILTER_AVG}, {"paeth", PNG_FILTER_PAETH}, {"mixed", PNG_ALL_FILTERS}};
    const struct {
        int width;
        int height;
    } sizes[] = {{13, 5}, {301, 460}};
    unsigned seed = 1;
    for (const auto& filter : filters)
        for (const auto& size : sizes)
            for (const int colorType : {PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_RGB_ALPHA}) {
                SCOPED_TRACE(testing::Message() << filter.name << ", " << size.width << " x " << size.height
                                                << (colorType == PNG_COLOR_TYPE_RGB ? ", RGB" : ", RGBA"));
                const PngFixture fixture = RandomPicture(size.width, size.height, colorType, filter.filters, ++seed);
                ASSERT_TRUE(WritePngFixture(m_path, fixture));
                bool translucent = colorType == PNG_COLOR_TYPE_RGB;
                CBitmap bitmap(ReadPlain(m_path, translucent));
                ASSERT_NE(bitmap.GetNativeHandle(), nullptr);
                EXPECT_EQ(bitmap.GetSize(), Core::C2DSize(size.width, size.height));
                EXPECT_EQ(translucent, colorType == PNG_COLOR_TYPE_RGB_ALPHA);
                for (int y = 0; y < size.height; ++y)
                    for (int x = 0; x < size.width; ++x)
                        ASSERT_EQ(ReadPixelWord(bitmap, x, y), ExpectedWord(fixture, x, y)) << x << ", " << y;
            }
}

// What is not a plain picture is left to libpng, which reads it.
TEST_F(PlainPngFileTest, OtherKindsOfPictureAreLeftToLibpng)
{
    const struct {
        const char* name;
        PngFixture fixture;
    } cases[] = {
        {"grey", {2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {{1, 2}}, {}, {}}},
        {"grey alpha", {1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {{1, 2}}, {}, {}}},
        {"palette", {2, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {{0, 1}}, {{1, 2, 3}, {4, 5, 6}}, {}}},
        {"16 bit", {1, 1, PNG_COLOR_TYPE_RGB, 16, false, {{0, 1, 0, 2, 0, 3}}, {}, {}}},
        {"interlaced", {2, 2, PNG_COLOR_TYPE_RGB, 8, true, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}, {}, {}}},
        {"RGB with a transparent colour", {1, 1, PNG_COLOR_TYPE_RGB, 8, false, {{1, 2, 3}}, {}, {0, 1, 0, 2, 0, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WritePngFixture(m_path, c.fixture));
        bool translucent = false;
        EXPECT_EQ(ReadPlain(m_path, translucent), nullptr);
        CBitmap bitmap(LoadPNGFile(m_path.c_str(), nullptr));
        EXPECT_NE(bitmap.GetNativeHandle(), nullptr);
    }
}

// A file cut anywhere, or with a changed byte in a chunk's data or checksum, is not read as
// plain: libpng judges it.
TEST_F(PlainPngFileTest, CutOrChangedFilesAreLeftToLibpng)
{
    ASSERT_TRUE(WritePngFixture(m_path, RandomPicture(40, 30, PNG_COLOR_TYPE_RGB_ALPHA, 0, 7)));
    const std::string bytes = Zorvik::Tests::ReadFile(m_path);
    bool translucent = false;
    CBitmap plain(ReadPlain(m_path, translucent));
    ASSERT_NE(plain.GetNativeHandle(), nullptr);
    // The header, IHDR with its checksum, then the image data after the next chunk header.
    for (std::size_t length = 0; length < bytes.size(); length += length < 64 ? 1 : 97) {
        const std::string cut = m_folder.WriteFile("cut.png", bytes.substr(0, length));
        EXPECT_EQ(ReadPlain(cut, translucent), nullptr) << "cut to " << length;
    }
    for (const std::size_t at : {std::size_t(20), std::size_t(29), std::size_t(45), bytes.size() / 2, bytes.size() - 6,
                                 bytes.size() - 1}) {
        std::string changed = bytes;
        changed[at] = static_cast<char>(changed[at] ^ 0x10);
        const std::string changedPath = m_folder.WriteFile("changed.png", changed);
        EXPECT_EQ(ReadPlain(changedPath, translucent), nullptr) << "byte " << at;
    }
}

} // namespace
} // namespace Zorvik::Graphics::Tests
