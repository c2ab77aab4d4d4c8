#include "SkinUI/CParamSkinFixture.h"
#include "SkinUI/StripFiles.h"

#include <string>

namespace {

constexpr std::uint32_t kLinearTrack = 0x808080, kLinearLit = 0x00FF00, kLinearThumb = 0xFF0000;

// Sliders and linear meters at the top left of the skin: a track of 10 x 100 (or 100 x 10 when
// horizontal) and a thumb of 10 x 10, whose hot spot (4, 4) makes the graphics 109 long.
class LinearElements : public CParamSkinFixture {
protected:
    std::string Element(const char* name, bool horizontal, const std::string& extra)
    {
        const int width = horizontal ? 100 : 10;
        const int height = horizontal ? 10 : 100;
        const std::string track = WriteStripFile(folder, "track.bmp", width, height, {kLinearTrack});
        const std::string lit = WriteStripFile(folder, "lit.bmp", width, height, {kLinearLit});
        const std::string thumb = WriteStripFile(folder, "thumb.bmp", 10, 10, {kLinearThumb});
        return std::string("<") + name + " id=\"e\" param_id=\"p\" image=\"" + track + "\" image_selected=\"" + lit +
               "\" thumb_image=\"" + thumb + "\"" + (horizontal ? " orientation=\"horizontal\" " : " ") + extra + "/>";
    }
    bool BuildSlider(const std::string& extra = "", bool horizontal = false, double scale = 1.0)
    {
        return Build("<SKIN>" + Element("IMAGE_PARAM_SLIDER", horizontal, extra) + "</SKIN>", scale);
    }
};

// The slider's running length is 100 pixels: its thumb's top pixel is 99 x (1 - position)
// rounded from the top, or 99 x position from the left.
struct CThumbCase {
    bool horizontal;
    double position;
    int thumbStart;
};

class SliderThumb : public LinearElements, public ::testing::WithParamInterface<CThumbCase> {};

TEST_P(SliderThumb, StandsAtItsPositionAlongTheTrack)
{
    const CThumbCase& c = GetParam();
    ASSERT_TRUE(BuildSlider("", c.horizontal));
    EXPECT_EQ(host.GetSize(), c.horizontal ? Zorvik::Core::C2DSize(109, 10) : Zorvik::Core::C2DSize(10, 109));
    Show(c.position);
    const auto at = [&](int along) { return c.horizontal ? Pixel(along, 5) : Pixel(5, along); };
    EXPECT_EQ(at(c.thumbStart), kLinearThumb);
    EXPECT_EQ(at(c.thumbStart + 9), kLinearThumb);
    EXPECT_NE(at(c.thumbStart > 50 ? c.thumbStart - 1 : c.thumbStart + 10), kLinearThumb);
}

INSTANTIATE_TEST_SUITE_P(Positions, SliderThumb,
                         ::testing::Values(CThumbCase{false, 0.0, 99}, CThumbCase{false, 0.5, 50},
                                           CThumbCase{false, 1.0, 0}, CThumbCase{true, 0.0, 0},
                                           CThumbCase{true, 0.5, 50}, CThumbCase{true, 1.0, 99}));

TEST_F(LinearElements, APressOnTheTrackJumpsThereAndTheDragFollowsOneToOne)
{
    UseName("e.pushed");
    ASSERT_TRUE(BuildSlider());
    // The track's y = 54 is 50 running pixels above its bottom (the thumb's hot spot is 4 down).
    Drag(5, 54, 5, 44);
    EXPECT_NEAR(param->GetValue(), 0.6, 1e-9);
    EXPECT_EQ(paramBegins.count, 1);
    EXPECT_EQ(paramEnds.count, 1);
    EXPECT_EQ(skinBegins.count, 1) << "the slider's gestures are the skin's";
    EXPECT_EQ(skinEnds.count, 1);
    ASSERT_NE(Published("e.pushed"), nullptr);
    EXPECT_EQ(Published("e.pushed")->GetValue(), 0.0);

    Drag(5, 54, 5, 44, Platform::VK_SHIFT);
    EXPECT_NEAR(param->GetValue(), 0.51, 1e-9) << "Shift drags at the fine ratio, 10 by default";
    Click(5, 20, Platform::VK_MENU);
    EXPECT_EQ(param->GetValue(), 0.25) << "Alt resets without jumping";
}

TEST_F(LinearElements, APixelRangeScalesTheDrag)
{
    // 25 skin pixels at scale 2 are 50 screen pixels for the whole range. The margins of 10
    // screen pixels hold the thumb's overhang, so that the graphics keep the track's 200 pixels
    // and the layout does not resize the track, whose running length would replace the range.
    ASSERT_TRUE(BuildSlider("pixel_range=\"25\" margin_before=\"5\" margin_after=\"5\"", false, 2.0));
    EXPECT_EQ(host.GetSize(), Zorvik::Core::C2DSize(20, 200));
    // y = 100 is the middle of the running 180 pixels.
    Drag(10, 100, 10, 90);
    EXPECT_NEAR(param->GetValue(), 0.5 + 10.0 / 50, 1e-9);
}

class SliderWithoutRange : public LinearElements, public ::testing::WithParamInterface<const char*> {};

TEST_P(SliderWithoutRange, KeepsTheTrackLength)
{
    ASSERT_TRUE(BuildSlider(std::string("pixel_range=\"") + GetParam() + "\""));
    Drag(5, 54, 5, 44);
    EXPECT_NEAR(param->GetValue(), 0.6, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Ranges, SliderWithoutRange, ::testing::Values("0", "-5", "junk"));

TEST_F(LinearElements, OnlyAWidthKeepsTheNaturalHeightRoundedToTheScale)
{
    // The pictures at 1.5 make graphics 15 x 164 (164 / 1.5 = 109.3 skin pixels, 109 x 1.5 = 163.5).
    ASSERT_TRUE(BuildSlider("width=\"40\"", false, 1.5));
    EXPECT_EQ(host.GetSize(), Zorvik::Core::C2DSize(60, 164));
}

TEST_F(LinearElements, AMissingOrDamagedPictureIsOneWarningNamingItsFile)
{
    const std::string track = WriteStripFile(folder, "track.bmp", 10, 100, {kLinearTrack});
    const std::string missing = (folder.GetPath() / "nothere.bmp").string();
    const std::string damaged = folder.WriteFile("damaged.bmp", "BM not a picture");
    ASSERT_TRUE(Build("<SKIN><IMAGE_PARAM_SLIDER param_id=\"p\" image=\"" + track + "\" image_selected=\"" + missing +
                      "\" thumb_image=\"" + damaged + "\"/></SKIN>"));
    for (const std::string& path : {missing, damaged}) {
        int warnings = 0;
        for (int index = 0; index < log.GetMessageCount(); ++index)
            if (log.GetMessageAt(index)->text.GetString() == "'" + path + "': could not load image.")
                ++warnings;
        EXPECT_EQ(warnings, 1) << path;
    }
    EXPECT_EQ(host.GetSize(), Zorvik::Core::C2DSize(10, 100)) << "the track alone, without a thumb";
}

TEST_F(LinearElements, AMeterLightsItsTrackUpToItsPosition)
{
    ASSERT_TRUE(Build("<SKIN>" + Element("IMAGE_PARAM_LINEAR_METER", false, "") + "</SKIN>"));
    Show(0.25);
    EXPECT_EQ(Pixel(5, 100), kLinearLit);
    EXPECT_EQ(Pixel(5, 60), kLinearTrack);
    Show(1.0);
    EXPECT_EQ(Pixel(5, 10), kLinearLit);
    Click(5, 60, Platform::VK_MENU);
    EXPECT_EQ(paramBegins.count, 0) << "a meter changes nothing";
}

class MeterSensitivity : public LinearElements, public ::testing::WithParamInterface<const char*> {};

TEST_P(MeterSensitivity, TheMeterSeesThePointerOnlyWhenTheSkinSaysSo)
{
    UseName("e.mouse_over");
    ASSERT_TRUE(Build("<SKIN>" + Element("IMAGE_PARAM_LINEAR_METER", false, GetParam()) + "</SKIN>"));
    driver.MoveMouse(5, 50);
    driver.PumpUntilIdle();
    ASSERT_NE(Published("e.mouse_over"), nullptr);
    EXPECT_EQ(Published("e.mouse_over")->GetValue(), std::string(GetParam()).find("true") != std::string::npos ? 1.0 : 0.0);
}

INSTANTIATE_TEST_SUITE_P(Attributes, MeterSensitivity,
                         ::testing::Values("", "mouse_sensitive=\"True\"", "mouse_sensitive=\"true\""));

} // namespace
