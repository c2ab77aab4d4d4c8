/*
 * Sends clicks, drags and modifier keys to a film strip knob and a meter in a headless window,
 * then checks the parameter's value, the frame on screen and the number of gestures. The fixture
 * adds the parameter to the skin's model before a test builds its skin, so that param_id has
 * something to name. Begin and end of a gesture are counted both on the parameter and on the skin
 * data, which shows that the one is passed on to the other. After changing the parameter or moving
 * the mouse, the tests pump the driver until it is idle before they check the result.
 */
#include "SkinUI/CSkinBuildFixture.h"

#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"

#include "BmpFile.h"
#include "NotificationCounter.h"
#include "TempFolder.h"

#include "Platform/Win32/WindowConstants.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

using Platform::Headless::CHeadlessDriver;

constexpr std::uint32_t kFrame0 = 0xFF0000, kFrame1 = 0x0000FF;
// The spacer takes rows 0 to 39 and the knob's frame rows 40 to 49, so 45 is inside the knob.
constexpr int kKnobY = 45;

// A knob under a spacer of 40 pixels over "gain" (0 to 1, default 0.5); the gestures on the
// parameter and on the skin are counted.
class KnobElement : public CSkinBuildFixture {
protected:
    KnobElement()
    {
        // The fixture never deletes the parameter; it hands it to the model below and keeps the
        // plain pointer for the tests.
        gain = new Zorvik::DataModel::Objects::CCaptureParam;
        gain->GetWritableInfo().SetType(2);
        gain->GetWritableInfo().SetMax(1.0);
        gain->GetWritableInfo().SetDefaultValue(0.5);
        gain->SetValue(0.0);
        host.GetSkinData().GetModel().AddCaptureParam("gain", gain, nullptr, true);
        gain->GetBeginCaptureEvent()->AddListener(&paramBegins);
        gain->GetEndCaptureEvent()->AddListener(&paramEnds);
        host.GetSkinData().GetBeginCaptureEvent()->AddListener(&skinBegins);
        host.GetSkinData().GetEndCaptureEvent()->AddListener(&skinEnds);
    }
    ~KnobElement() override
    {
        // The counters are members of this class and are destroyed before its base, so the skin's
        // events have to let go of them first.
        host.GetSkinData().GetBeginCaptureEvent()->RemoveListener(&skinBegins);
        host.GetSkinData().GetEndCaptureEvent()->RemoveListener(&skinEnds);
        host.Unload();
    }

    // A film strip of 10 x 10 frames stacked: the first red, the others blue.
    std::string WriteStrip(int frames)
    {
        std::vector<std::uint8_t> rows; // bottom up
        for (int y = 0; y < 10 * frames; ++y) {
            // Rows are stored bottom up, so the top frame is written last: with 2 frames, rows 0
            // to 9 are blue and rows 10 to 19 red.
            const bool blue = y < 10 * (frames - 1);
            for (int x = 0; x < 10; ++x)
                rows.insert(rows.end(), {std::uint8_t(blue ? 255 : 0), 0, std::uint8_t(blue ? 0 : 255)});
            // Ten pixels take 30 bytes; two more bring the row to 32, the multiple of four a
            // bitmap row needs.
            rows.insert(rows.end(), {0, 0});
        }
        const std::string path = (folder.GetPath() / ("knob" + std::to_string(frames) + ".bmp")).string();
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(path, std::ios::binary) << Zorvik::Tests::MakeBmpFile(10, 10 * frames, 24, rows);
        return path;
    }

    bool BuildKnob(const std::string& extra = "", int frames = 2)
    {
        const std::string strip = WriteStrip(frames);
        // Room above the knob for drags.
        return Build("<SKIN><WIDGET width=\"10\" height=\"40\"/><IMAGE_PARAM_KNOB id=\"k\" param_id=\"gain\" image=\"" + strip + "\" " + extra + "/></SKIN>");
    }
    void Click(bool alt, bool control)
    {
        // Moves the clock on so that this press stands well apart in time from an earlier one.
        driver.AdvanceClock(1000);
        if (alt)
            driver.PressKey(Platform::VK_MENU);
        if (control)
            driver.PressKey(Platform::VK_CONTROL);
        driver.Click(5, kKnobY);
        if (control)
            driver.ReleaseKey(Platform::VK_CONTROL);
        if (alt)
            driver.ReleaseKey(Platform::VK_MENU);
        driver.PumpUntilIdle();
    }
    // Returns the value reached by dragging up dy pixels from the knob's centre. The parameter is
    // set to 0 first, so the result is the travel of this drag alone. Screen y grows downwards,
    // hence the subtraction; a dy of 20 goes from 45 to 25, over the spacer. Shift is held from
    // before the press until after the release.
    double Drag(int dy, bool shift)
    {
        gain->SetValue(0.0);
        driver.AdvanceClock(1000);
        if (shift)
            driver.PressKey(Platform::VK_SHIFT);
        driver.MoveMouse(5, kKnobY);
        driver.PumpUntilIdle();
        driver.PressButton(CHeadlessDriver::kLeft);
        driver.PumpUntilIdle();
        driver.MoveMouse(5, kKnobY - dy);
        driver.PumpUntilIdle();
        driver.ReleaseButton(CHeadlessDriver::kLeft);
        if (shift)
            driver.ReleaseKey(Platform::VK_SHIFT);
        driver.PumpUntilIdle();
        return gain->GetValue();
    }

    Zorvik::Tests::TempFolder folder;
    Zorvik::DataModel::Objects::CCaptureParam* gain = nullptr;
    CNotificationCounter paramBegins, paramEnds, skinBegins, skinEnds;
};

TEST_F(KnobElement, ADragIsOneGestureAndShiftMakesItFine)
{
    // 61 frames: 61 positions, one a pixel over the default travel of 60 pixels.
    ASSERT_TRUE(BuildKnob("images_count=\"61\" fine_ratio=\"10\"", 61));
    const double coarse = Drag(20, false);
    EXPECT_NEAR(coarse, 20.0 / 60, 1e-9);
    EXPECT_EQ(paramBegins.count, 1);
    EXPECT_EQ(paramEnds.count, 1);
    EXPECT_EQ(skinBegins.count, 1) << "the knob's gestures are the skin's";
    EXPECT_EQ(skinEnds.count, 1);
    EXPECT_NEAR(Drag(20, true), coarse / 10, 1e-9);
}

TEST_F(KnobElement, AltResetsToTheDefaultAndCtrlOnlyWhenTheSkinSaysSo)
{
    ASSERT_TRUE(BuildKnob());
    // The value is still 0 here, so a reset to 0.5 would show.
    Click(false, true);
    EXPECT_EQ(gain->GetValue(), 0.0) << "Ctrl is not the reset key here";
    Click(true, false);
    EXPECT_EQ(gain->GetValue(), 0.5);
}

TEST_F(KnobElement, CtrlResetsWhenTheSkinAsks)
{
    ASSERT_TRUE(BuildKnob("reset_modifier_key=\"ctrl\""));
    Click(false, true);
    EXPECT_EQ(gain->GetValue(), 0.5);
}

TEST_F(KnobElement, AStripWithoutACountHasTwoFramesAndThePressIsPublished)
{
    EXPECT_TRUE(host.GetSkinData().GetModel().GetUsedNames() != nullptr);
    // The name is the knob's id with a suffix, and it is added to the used names before the build;
    // the lookup further down expects an object under it.
    host.GetSkinData().GetModel().GetUsedNames()->AddName("k.pushed");
    ASSERT_TRUE(BuildKnob());
    // The strip is 10 x 20, and only 10 of its rows add to the spacer's 40, which shows that it
    // was cut into two frames.
    EXPECT_EQ(host.GetSize(), Zorvik::Core::C2DSize(10, 50));
    EXPECT_EQ(Pixel(5, kKnobY), kFrame0);
    gain->SetValue(1.0);
    driver.PumpUntilIdle();
    EXPECT_EQ(Pixel(5, kKnobY), kFrame1);

    auto* pushed = std::as_const(host.GetSkinData().GetModel()).GetObjects()->GetConstParam("k.pushed", false);
    ASSERT_NE(pushed, nullptr);
    driver.MoveMouse(5, kKnobY);
    driver.PressButton(CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
    EXPECT_EQ(pushed->GetValue(), 1.0);
    driver.ReleaseButton(CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
    EXPECT_EQ(pushed->GetValue(), 0.0);
}

TEST_F(KnobElement, AMeterShowsTheFrameOfItsParameterAndTakesNoClicks)
{
    const std::string strip = WriteStrip(2);
    ASSERT_TRUE(Build("<SKIN><WIDGET width=\"10\" height=\"40\"/><IMAGE_PARAM_METER id=\"m\" param_id=\"gain\" image=\"" +
                      strip + "\"/></SKIN>"));
    EXPECT_EQ(host.GetSize(), Zorvik::Core::C2DSize(10, 50));
    EXPECT_EQ(Pixel(5, kKnobY), kFrame0);
    gain->SetValue(1.0);
    driver.PumpUntilIdle();
    EXPECT_EQ(Pixel(5, kKnobY), kFrame1);
    // On the knob this Alt click resets to 0.5, and the value is now 1.0, so a reset would be
    // noticed.
    Click(true, false);
    EXPECT_EQ(paramBegins.count, 0) << "no gesture, not even the reset click";
    EXPECT_EQ(gain->GetValue(), 1.0);
}

} // namespace
