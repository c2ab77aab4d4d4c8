#include "BmpFile.h"
#include "PixelReading.h"
#include "Platform/Gdi/CBitmapRows.h"
#include "Platform/Gdi/Gdi.h"
#include "PngFixtures.h"
#include "TempFolder.h"
#include "Zorvik/Graphics/CBitmap.h"
#include "Zorvik/Graphics/CDecodedImageCache.h"
#include "Zorvik/Graphics/ImageFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Zorvik::Graphics::Tests {
namespace {

// The files the cache had decoded, in order.
std::vector<std::string> g_decoded;

Platform::HBITMAP CountedDecode(const char* path, bool* hasAlpha)
{
    g_decoded.emplace_back(path != nullptr ? path : "");
    return Graphics::LoadBitmapFile(path, hasAlpha);
}

// A PNG file of width x 1 pixels of one colour (bytes red, green, blue, alpha).
PngFixture Plain(int width, std::uint8_t red, std::uint8_t alpha = 255)
{
    PngFixture fixture;
    fixture.width = width;
    fixture.rows.resize(1);
    for (int x = 0; x < width; ++x)
        fixture.rows[0].insert(fixture.rows[0].end(), {red, 0, 0, alpha});
    return fixture;
}

class DecodedImageCacheTest : public ::testing::Test {
protected:
    DecodedImageCacheTest() { g_decoded.clear(); }

    std::string Write(const std::string& name, const PngFixture& fixture)
    {
        const std::string path = folder.PathOf(name);
        EXPECT_TRUE(WritePngFixture(path, fixture));
        return path;
    }

    // The first pixel's word of what the cache loads, 0 for no bitmap.
    std::uint32_t LoadFirstWord(const std::string& path, bool* hasAlpha = nullptr)
    {
        CBitmap bitmap(cache.LoadBitmapFile(path.c_str(), hasAlpha));
        return bitmap.GetNativeHandle() != nullptr ? ReadPixelWord(bitmap, 0, 0) : 0;
    }

    Zorvik::Tests::TempFolder folder;
    CDecodedImageCache cache{&CountedDecode, 1 << 20};
};

TEST_F(DecodedImageCacheTest, AnUnchangedFileIsDecodedOnceAndEachLoadOwnsItsCopy)
{
    const std::string path = Write("half.png", Plain(2, 255, 128));
    bool hasAlpha = false;
    CBitmap first(cache.LoadBitmapFile(path.c_str(), &hasAlpha));
    EXPECT_TRUE(hasAlpha);
    hasAlpha = false;
    CBitmap second(cache.LoadBitmapFile(path.c_str(), &hasAlpha));
    ASSERT_NE(second.GetNativeHandle(), nullptr);
    EXPECT_TRUE(hasAlpha) << "the decoder's answer is kept with the pixels";
    EXPECT_NE(second.GetNativeHandle(), first.GetNativeHandle());
    EXPECT_EQ(second.GetSize(), Core::C2DSize(2, 1));
    EXPECT_EQ(ReadPixelWord(second, 1, 0), 0x80800000u);
    EXPECT_EQ(g_decoded.size(), 1u);

    // A caller drawing into its copy leaves the kept pixels as they were.
    static_cast<std::uint32_t*>(second.GetBits())[0] = 0;
    EXPECT_EQ(LoadFirstWord(path), 0x80800000u);
    EXPECT_EQ(g_decoded.size(), 1u);
}

// The pixels are kept once: the cache holds the rows of the bitmap it decoded the file into,
// and a load after that bitmap went takes them over without a copy.
TEST_F(DecodedImageCacheTest, ThePixelsAreKeptOnceInTheRowsOfTheBitmapDecodedIntoThem)
{
    const std::string path = Write("strip.png", Plain(4, 255));
    const void* rows = nullptr;
    {
        CBitmap decoded(cache.LoadBitmapFile(path.c_str(), nullptr));
        rows = decoded.GetBits();
        EXPECT_EQ(Platform::ShareBitmapRows(decoded.GetNativeHandle()).use_count(), 3)
            << "one block, held by the bitmap, the cache and this look at it";
        CBitmap copy(cache.LoadBitmapFile(path.c_str(), nullptr));
        EXPECT_NE(copy.GetBits(), rows);
        EXPECT_EQ(Platform::ShareBitmapRows(copy.GetNativeHandle()).use_count(), 2) << "the copy is the load's own";
    }
    CBitmap reopened(cache.LoadBitmapFile(path.c_str(), nullptr));
    EXPECT_EQ(reopened.GetBits(), rows);
    EXPECT_EQ(ReadPixelWord(reopened, 3, 0), 0xFFFF0000u);
    EXPECT_EQ(g_decoded.size(), 1u);
}

// Pixels drawn into the rows the cache shares are never served: the next load decodes the file
// again, whether the bitmap drawn into still lives or has gone.
TEST_F(DecodedImageCacheTest, PixelsDrawnIntoTheSharedRowsMakeTheNextLoadDecodeAgain)
{
    for (const bool drawnLives : {true, false}) {
        SCOPED_TRACE(drawnLives ? "the bitmap drawn into lives" : "the bitmap drawn into went");
        g_decoded.clear();
        const std::string path = Write(drawnLives ? "lives.png" : "went.png", Plain(2, 255));
        auto drawn = std::make_unique<CBitmap>(cache.LoadBitmapFile(path.c_str(), nullptr));
        ASSERT_NE(drawn->GetBits(), nullptr);
        static_cast<std::uint32_t*>(drawn->GetBits())[0] = 0xFF00FF00u;
        if (!drawnLives)
            drawn.reset();
        EXPECT_EQ(LoadFirstWord(path), 0xFFFF0000u);
        EXPECT_EQ(g_decoded.size(), 2u);
        EXPECT_EQ(LoadFirstWord(path), 0xFFFF0000u);
        EXPECT_EQ(g_decoded.size(), 2u) << "what was decoded again is kept";
    }
}

// Each way a file changes under the same path: the load after it shows the new pixels.
TEST_F(DecodedImageCacheTest, AChangedFileIsDecodedAgain)
{
    struct Case {
        const char* what;
        PngFixture replacement;
        bool byRename;
    };
    const Case cases[] = {
        {"same size, other colour", Plain(2, 64), false},
        {"other size", Plain(3, 64), false},
        {"replaced by a rename", Plain(2, 64), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_decoded.clear();
        const std::string path = Write("changing.png", Plain(2, 255));
        EXPECT_EQ(LoadFirstWord(path), 0xFFFF0000u);
        if (c.byRename)
            std::filesystem::rename(Write("new.png", c.replacement), path);
        else
            Write("changing.png", c.replacement);
        EXPECT_EQ(LoadFirstWord(path), 0xFF400000u);
        EXPECT_EQ(LoadFirstWord(path), 0xFF400000u);
        EXPECT_EQ(g_decoded.size(), 2u) << "the old file and the new one, each once";
    }
}

TEST_F(DecodedImageCacheTest, AFileThatCannotBeReadFailsAsWithoutTheCacheAndLeavesIt)
{
    const std::string path = Write("gone.png", Plain(2, 255));
    EXPECT_EQ(LoadFirstWord(path), 0xFFFF0000u);
    EXPECT_EQ(cache.GetCount(), 1u);
    std::filesystem::remove(path);
    EXPECT_EQ(cache.LoadBitmapFile(path.c_str(), nullptr), nullptr);
    EXPECT_EQ(cache.GetCount(), 0u);
    EXPECT_EQ(cache.GetBytes(), 0u);

    // A damaged file, a folder and no path at all: the decoder's null, nothing kept.
    folder.WriteFile("damaged.png", "\x89PNG\r\n\x1a\nnot a picture");
    std::filesystem::create_directory(folder.PathOf("folder.png"));
    for (const std::string name : {"damaged.png", "folder.png"})
        EXPECT_EQ(cache.LoadBitmapFile(folder.PathOf(name).c_str(), nullptr), nullptr) << name;
    EXPECT_EQ(cache.LoadBitmapFile(nullptr, nullptr), nullptr);
    EXPECT_EQ(cache.LoadBitmapFile("", nullptr), nullptr);
    EXPECT_EQ(cache.GetCount(), 0u);
}

TEST_F(DecodedImageCacheTest, WhatIsKeptStaysWithinTheLimitDroppingTheLeastRecentlyUsed)
{
    const std::string a = Write("a.png", Plain(100, 1));
    const std::string b = Write("b.png", Plain(100, 2));
    const std::string c = Write("c.png", Plain(100, 3));
    // Room for two of the three: 400 bytes of pixels each, with their files and paths.
    const std::uint64_t one = 400 + std::filesystem::file_size(a) + a.size();
    CDecodedImageCache small(&CountedDecode, 2 * one + one / 2);
    for (const std::string& path : {a, b, a, c}) {
        CBitmap loaded(small.LoadBitmapFile(path.c_str(), nullptr));
        EXPECT_NE(loaded.GetNativeHandle(), nullptr);
        EXPECT_LE(small.GetBytes(), 2 * one + one / 2);
    }
    EXPECT_EQ(small.GetCount(), 2u);
    EXPECT_EQ(g_decoded, (std::vector<std::string>{a, b, c})) << "a was used again after b";
    for (const std::string& path : {a, c, b})
        CBitmap again(small.LoadBitmapFile(path.c_str(), nullptr));
    EXPECT_EQ(g_decoded.back(), b) << "b was the one dropped";
    EXPECT_EQ(g_decoded.size(), 4u);

    // A picture larger than the whole limit is loaded but never kept.
    const std::string large = Write("large.png", Plain(1000, 4));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(ReadPixelWord(CBitmap(small.LoadBitmapFile(large.c_str(), nullptr)), 0, 0), 0xFF040000u);
    EXPECT_EQ(g_decoded.size(), 6u);
    EXPECT_LE(small.GetBytes(), 2 * one + one / 2);
}

TEST_F(DecodedImageCacheTest, OnlyThirtyTwoBitTopDownPicturesAreKept)
{
    // An 8-bit bitmap file keeps its palette and depth: it passes through each time.
    const std::string path =
        folder.WriteFile("grey.bmp", Zorvik::Tests::MakeBmpFile(4, 1, 8, {0, 1, 0, 1}, {0x000000, 0xFFFFFF}));
    for (int i = 0; i < 2; ++i) {
        CBitmap loaded(cache.LoadBitmapFile(path.c_str(), nullptr));
        ASSERT_NE(loaded.GetNativeHandle(), nullptr);
        EXPECT_EQ(loaded.GetBitsPerPixel(), 8);
    }
    EXPECT_EQ(cache.GetCount(), 0u);
    EXPECT_EQ(g_decoded.size(), 2u);
}

} // namespace
} // namespace Zorvik::Graphics::Tests
