/*
 * Writes tiny bitmaps into a temporary folder, builds skins that draw them, and reads back the
 * host's size and single pixels. The pictures carry their colours in columns, so the colour found
 * at a given x tells whether a picture was scaled, tiled or stretched.
 */
#include "SkinUI/CSkinBuildFixture.h"

#include "BmpFile.h"
#include "TempFolder.h"

#include <string>
#include <vector>

namespace {

// Images written by the test and skins drawing them.
class ImageElements : public CSkinBuildFixture {
protected:
    static constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00;

    // Unloads the skin while its images still exist: the folder is a member and is removed only
    // after this body has run.
    ~ImageElements() override { host.Unload(); }

    // A picture of 4 x 4 whose columns are coloured from left to right.
    std::string WriteImage(const char* name, std::vector<std::uint32_t> columns)
    {
        // Four pixels of three bytes make rows of 12 bytes, already a multiple of four, so the
        // bitmap needs no padding.
        std::vector<std::uint8_t> rows; // bottom up, blue green red
        for (int y = 0; y < 4; ++y) {
            for (std::uint32_t color : columns)
                rows.insert(rows.end(), {std::uint8_t(color), std::uint8_t(color >> 8), std::uint8_t(color >> 16)});
        }
        return folder.WriteFile(name, Zorvik::Tests::MakeBmpFile(4, 4, 24, rows));
    }
    std::string HalfRedHalfBlue() { return WriteImage("halves.bmp", {kRed, kRed, kBlue, kBlue}); }
    std::string Plain(const char* name, std::uint32_t color) { return WriteImage(name, {color, color, color, color}); }

    Zorvik::Tests::TempFolder folder;
};

TEST_F(ImageElements, AnImageTakesItsSizeInSkinPixels)
{
    ASSERT_TRUE(Build("<SKIN><IMAGE image=\"" + HalfRedHalfBlue() + "\"/></SKIN>", 2.0));
    // Four picture pixels at scale 2 cover eight on screen: red fills columns 0 to 3 and blue 4 to
    // 7.
    EXPECT_EQ(host.GetSize(), Zorvik::Core::C2DSize(8, 8));
    EXPECT_EQ(Pixel(1, 1), kRed);
    EXPECT_EQ(Pixel(6, 6), kBlue);
}

TEST_F(ImageElements, ARepeatedImageWithoutAWidthTilesAcrossTheWidthTheLayoutGives)
{
    // The stack's flexible child grows to the size of the stack, which the spacer gives.
    ASSERT_TRUE(Build("<SKIN><LAYER_STACK><WIDGET width=\"40\" height=\"8\"/><IMAGE image=\"" + HalfRedHalfBlue()
                      + "\" repeat=\"true\" flex=\"1\"/></LAYER_STACK></SKIN>"));
    EXPECT_EQ(host.GetSize(), Zorvik::Core::C2DSize(40, 8));
    // The tile repeats every 4 pixels, so a remainder of 0 or 1 is red and 2 or 3 is blue; 39
    // leaves 3.
    for (int x : {0, 4, 32, 36})
        EXPECT_EQ(Pixel(x, 4), kRed) << x;
    for (int x : {2, 6, 34, 39})
        EXPECT_EQ(Pixel(x, 4), kBlue) << x;
}

TEST_F(ImageElements, StretchWinsOverRepeat)
{
    ASSERT_TRUE(Build("<SKIN><IMAGE image=\"" + HalfRedHalfBlue() + "\" repeat=\"true\" stretch=\"true\" width=\"40\" height=\"4\"/></SKIN>"));
    EXPECT_EQ(host.GetSize().width, 40);
    // Stretched, each of the 4 columns is 10 pixels wide, so red covers 0 to 19 and blue 20 to 39.
    EXPECT_EQ(Pixel(14, 2), kRed) << "tiled, column 14 would be blue";
    EXPECT_EQ(Pixel(28, 2), kBlue) << "tiled, column 28 would be red";
}

TEST_F(ImageElements, AGroupBoxWithOnlyItsCentreDrawsThatPieceAlone)
{
    ASSERT_TRUE(Build("<SKIN><IMAGE_GROUP_BOX image_center=\"" + Plain("center.bmp", kRed) + "\" width=\"20\" height=\"12\"/></SKIN>"));
    EXPECT_EQ(host.GetSize(), Zorvik::Core::C2DSize(20, 12));
    for (int x : {0, 10, 19})
        for (int y : {0, 6, 11})
            EXPECT_EQ(Pixel(x, y), kRed) << x << "," << y;
}

TEST_F(ImageElements, AGroupBoxFramesItsCentreWithItsCornersAndEdges)
{
    const std::string corner = Plain("corner.bmp", kGreen);
    ASSERT_TRUE(Build("<SKIN><IMAGE_GROUP_BOX image_top_left=\"" + corner + "\" image_bottom_right=\"" + corner
                      + "\" image_top=\"" + Plain("top.bmp", kBlue) + "\" image_center=\"" + HalfRedHalfBlue()
                      + "\" stretch=\"true\" width=\"40\" height=\"20\" scaling=\"2\"/></SKIN>"));
    EXPECT_EQ(host.GetSize(), Zorvik::Core::C2DSize(80, 40));
    // This point and the next lie two pixels inside opposite corners of the 80 x 40 box, which is
    // 40 x 20 doubled by the scaling attribute.
    EXPECT_EQ(Pixel(2, 2), kGreen);
    EXPECT_EQ(Pixel(77, 37), kGreen);
    EXPECT_EQ(Pixel(40, 2), kBlue) << "the top edge";
    EXPECT_EQ(Pixel(20, 20), kRed) << "the centre stretched: its red half covers the left";
    EXPECT_EQ(Pixel(60, 20), kBlue);
}

} // namespace
