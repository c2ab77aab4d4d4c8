/*
 * Checks how cursors are looked up, loaded from .cur files and read back, by comparing exact pixel
 * words. The file tests build a cursor file in memory, write it to a temporary folder and load it
 * from there; ReadCursorPicture then copies the image out into plain values. Colour and mask bytes
 * are given bottom row first, with rows padded to four bytes, while the picture read back starts
 * at the top row. A shared system cursor refuses to be destroyed, whereas a loaded one is ended by
 * the test that loaded it.
 */
#include "CurFile.h"
#include "TempFolder.h"
#include "Platform/Gdi/Cursors.h"
#include "Platform/Gdi/Gdi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace Platform {
namespace {

// The premultiplied words of a cursor's image and its hot spot; empty without an image.
struct CCursorPicture {
    std::vector<std::uint32_t> pixels;
    int width = 0;
    POINT hotSpot;
};

// A failing GetIconInfo leaves the picture empty, which is how a test sees that a handle is dead.
// The pixels are copied in one run of width * height words, so the colour bitmap must be 32-bit
// with no gaps between rows.
CCursorPicture ReadCursorPicture(HCURSOR cursor)
{
    CCursorPicture picture;
    ICONINFO info;
    if (!GetIconInfo(cursor, &info))
        return picture;
    DIBSECTION section;
    GetObject(info.hbmColor, sizeof section, &section);
    picture.width = section.dsBm.bmWidth;
    picture.pixels.resize(static_cast<std::size_t>(section.dsBm.bmWidth) * section.dsBm.bmHeight);
    std::memcpy(picture.pixels.data(), section.dsBm.bmBits, picture.pixels.size() * 4);
    picture.hotSpot = POINT{static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
    // The colour bitmap belongs to the caller of GetIconInfo, and its rows must be copied before
    // it goes.
    DeleteObject(info.hbmColor);
    return picture;
}

TEST(SystemCursorsTest, EachIdentifierHasOneSharedNamedCursor)
{
    HCURSOR beam = LoadCursor(nullptr, IDC_IBEAM);
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(LoadCursor(nullptr, IDC_IBEAM), beam);
    EXPECT_STREQ(GetSystemCursorName(beam), "text");
    EXPECT_STREQ(GetSystemCursorName(LoadCursor(nullptr, IDC_ARROW)), "default");
    EXPECT_NE(LoadCursor(nullptr, IDC_ARROW), beam);
    EXPECT_EQ(LoadCursor(nullptr, 1), nullptr);
    EXPECT_EQ(LoadCursor(reinterpret_cast<HINSTANCE>(1), IDC_ARROW), nullptr);
    ICONINFO info;
    // Everyone who loads this identifier holds the same handle, so it can be neither taken apart
    // nor ended. The last check loads it again to show that the refused calls did no harm.
    EXPECT_FALSE(GetIconInfo(beam, &info));
    EXPECT_FALSE(DestroyCursor(beam));
    EXPECT_FALSE(DeleteObject(beam));
    EXPECT_EQ(GetObjectType(beam), 0u);
    EXPECT_STREQ(GetSystemCursorName(LoadCursor(nullptr, IDC_IBEAM)), "text");
}

// A 1-bit 8 x 2 cursor: top row white, black, transparent, inverting (shown black), then black.
TEST(CursorFilesTest, MonochromeImagesUseTheirMaskAndHotSpot)
{
    Zorvik::Tests::TempFolder folder;
    // In the top row, colour bits 1001 over mask bits 0011 give the pairs (1, 0) white, (0, 0)
    // black, (0, 1) transparent and (1, 1) inverting.
    std::vector<std::uint8_t> color = {0x00, 0, 0, 0, 0b10010000, 0, 0, 0};
    std::vector<std::uint8_t> mask = {0x00, 0, 0, 0, 0b00110000, 0, 0, 0};
    std::string path = folder.WriteFile("small.cur", Zorvik::Tests::MakeCurFile(8, 2, 1, color, mask, {0, 0xFFFFFF}, 3, 1));
    // With both sides zero the image keeps the file's own 8 x 2 size, hence the 16 pixels expected
    // below.
    HCURSOR cursor = static_cast<HCURSOR>(LoadImage(nullptr, path.c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
    ASSERT_NE(cursor, nullptr);
    CCursorPicture picture = ReadCursorPicture(cursor);
    ASSERT_EQ(picture.pixels.size(), 16u);
    EXPECT_EQ(picture.hotSpot.x, 3);
    EXPECT_EQ(picture.hotSpot.y, 1);
    EXPECT_EQ(picture.pixels[0], 0xFFFFFFFFu);
    EXPECT_EQ(picture.pixels[1], 0xFF000000u);
    EXPECT_EQ(picture.pixels[2], 0x00000000u);
    EXPECT_EQ(picture.pixels[3], 0xFF000000u) << "inverting";
    EXPECT_EQ(picture.pixels[8], 0xFF000000u);
    EXPECT_EQ(GetSystemCursorName(cursor), nullptr);
    EXPECT_TRUE(DestroyCursor(cursor));
    EXPECT_FALSE(DestroyCursor(cursor));
    EXPECT_TRUE(ReadCursorPicture(cursor).pixels.empty());
}

TEST(CursorFilesTest, ThirtyTwoBitImagesUseTheirAlpha)
{
    Zorvik::Tests::TempFolder folder;
    // Bytes run blue, green, red, alpha. The first pixel is red 255 at alpha 128, so its
    // premultiplied red is 128 and the word 0x80800000.
    std::vector<std::uint8_t> color = {0, 0, 255, 128, 255, 0, 0, 255};
    // The mask covers both pixels, yet they stay visible: at this depth alpha decides, not the
    // mask.
    std::vector<std::uint8_t> mask = {0xC0, 0, 0, 0};
    std::string path = folder.WriteFile("alpha.cur", Zorvik::Tests::MakeCurFile(2, 1, 32, color, mask, {}, 0, 0));
    HCURSOR cursor = LoadCursorFromFile(path.c_str());
    CCursorPicture picture = ReadCursorPicture(cursor);
    ASSERT_EQ(picture.pixels.size(), 2u);
    EXPECT_EQ(picture.pixels[0], 0x80800000u);
    EXPECT_EQ(picture.pixels[1], 0xFF0000FFu);
    DestroyCursor(cursor);
}

TEST(CursorFilesTest, DamagedFilesGiveNoCursor)
{
    Zorvik::Tests::TempFolder folder;
    // 4 bits: every pair of pixels is index 15 (past the three-entry palette) and index 0.
    std::vector<std::uint8_t> mask(4 * 16, 0x0F);
    std::string original = Zorvik::Tests::MakeCurFile(16, 16, 4, std::vector<std::uint8_t>(8 * 16, 0xF0), mask,
                                                      std::vector<std::uint32_t>(3, 0x808080), 20, 20);
    EXPECT_EQ(LoadCursorFromFile(folder.PathOf("missing.cur").c_str()), nullptr);
    EXPECT_EQ(LoadCursorFromFile(nullptr), nullptr);
    for (std::size_t length : {std::size_t(0), std::size_t(6), std::size_t(22), std::size_t(61), original.size() - 1})
        EXPECT_EQ(LoadCursorFromFile(folder.WriteFile("cut.cur", original.substr(0, length)).c_str()), nullptr) << length;
    // The fixed seed repeats the same flips in each run, so a failure can be reproduced.
    std::mt19937 random(126);
    for (int i = 0; i < 60; ++i) {
        std::string flipped = original;
        flipped[random() % flipped.size()] ^= static_cast<char>(1 << (random() % 8));
        HCURSOR cursor = LoadCursorFromFile(folder.WriteFile("flipped.cur", flipped).c_str());
        CCursorPicture picture = ReadCursorPicture(cursor);
        // A flipped bit may or may not spoil the file; both results pass, but a cursor that does
        // load must have a usable hot spot.
        if (cursor != nullptr) {
            EXPECT_LT(picture.hotSpot.x, picture.width) << "a hot spot outside the image is moved to (0, 0)";
        }
        DestroyCursor(cursor);
    }
    HCURSOR whole = LoadCursorFromFile(folder.WriteFile("whole.cur", original).c_str());
    CCursorPicture picture = ReadCursorPicture(whole);
    EXPECT_EQ(picture.hotSpot.x, 0);
    EXPECT_EQ(picture.pixels[0], 0xFF000000u) << "an index past the palette reads black";
    EXPECT_EQ(picture.pixels[1], 0xFF808080u);
    // Mask byte 0x0F leaves pixels 0 to 3 uncovered and covers 4 to 7, so the black and grey pair
    // appears once in each state.
    EXPECT_EQ(picture.pixels[4], 0x00000000u) << "masked black";
    EXPECT_EQ(picture.pixels[5], 0xFF000000u) << "masked grey inverts, shown black";
    DestroyCursor(whole);
}

} // namespace
} // namespace Platform
