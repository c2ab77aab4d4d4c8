#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/UI/CGUISkinWidget.h"

#include "GUI/TestWidget.h"
#include "NotificationCounter.h"
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "SkinUI/StripFiles.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Platform::Headless::CHeadlessDriver;
using Zorvik::DataModel::Objects::CCaptureParam;

constexpr std::uint32_t kRoadTrack = 0x606060, kRoadThumb = 0xFFFFFF, kRoadLit = 0x00C000, kRoadOff = 0x800000,
                        kRoadOn = 0xFF8000;

CCaptureParam* MakeParam(double min, double max, double value)
{
    auto* param = new CCaptureParam;
    param->GetWritableInfo().SetType(2);
    param->GetWritableInfo().SetMax(max);
    param->GetWritableInfo().SetMin(min);
    param->SetValue(value);
    return param;
}

// A skin file loaded into a skin window as an editor loads it, over the objects a DSP script
// publishes: its inputs "dsp.input0" (a switch, 0 or 1) and "dsp.input1" (a gain in dB), its
// output "dsp.output0" (a level in dB, read-only). A row holds a slider on the gain, a switch on
// the first input and a meter on the output.
class ParamElementsSkinLoad : public ::testing::Test {
protected:
    ParamElementsSkinLoad()
    {
        CTestWidget::RegisterClass();
        top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 0, 0,
                                       300, 200, nullptr, nullptr, nullptr, &window);
        Zorvik::AppEngine::ISkinModel& model = skin.GetSkinData().GetModel();
        model.AddCaptureParam("dsp.input0", toggle, nullptr, true);
        model.AddCaptureParam("dsp.input1", gain, nullptr, true);
        model.AddConstParam("dsp.output0", level, nullptr, true);
        gain->GetBeginCaptureEvent()->AddListener(&gainBegins);
        gain->GetEndCaptureEvent()->AddListener(&gainEnds);
    }
    ~ParamElementsSkinLoad() override
    {
        skin.DestroySystemObject();
        Platform::DestroyWindow(top);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    bool Load()
    {
        const auto picture = [this](const char* name, int width, int height, std::uint32_t colour) {
            return std::string("\"") + WriteStripFile(folder, name, width, height, {colour}) + "\"";
        };
        const std::string text =
            "<SKIN><ROW>"
            "<IMAGE_PARAM_SLIDER param_id=\"dsp.input1\" image=" + picture("track.bmp", 10, 100, kRoadTrack) +
            " thumb_image=" + picture("thumb.bmp", 10, 10, kRoadThumb) + "/>"
            "<IMAGE_PARAM_TOGGLE_SWITCH param_id=\"dsp.input0\" image=" + picture("off.bmp", 20, 20, kRoadOff) +
            " image_pushed=" + picture("on.bmp", 20, 20, kRoadOn) + "/>"
            "<IMAGE_PARAM_LINEAR_METER param_id=\"dsp.output0\" image=" + picture("unlit.bmp", 10, 100, kRoadTrack) +
            " image_selected=" + picture("lit.bmp", 10, 100, kRoadLit) + "/>"
            "</ROW></SKIN>";
        const std::string path = folder.WriteFile("editor.xml", text);
        skin.SetReportLoadingMessages(false);
        const bool loaded = skin.LoadSkin(path.c_str(), 1.0) && skin.CreateInWindow(top);
        driver.PumpUntilIdle();
        return loaded;
    }
    std::uint32_t Pixel(int x, int y) const { return driver.GetWindowPixel(skin.GetSystemObject(), x, y) & 0xFFFFFF; }

    CHeadlessDriver driver;
    CTestWidget window;
    Platform::HWND top = nullptr;
    Zorvik::Tests::TempFolder folder;
    Zorvik::AppEngine::CGUISkinWidget skin;
    CCaptureParam* toggle = MakeParam(0.0, 1.0, 0.0);
    CCaptureParam* gain = MakeParam(-24.0, 24.0, 0.0);
    CCaptureParam* level = MakeParam(-60.0, 0.0, -60.0);
    CNotificationCounter gainBegins, gainEnds;
};

TEST_F(ParamElementsSkinLoad, TheSkinShowsTheScriptsValuesAndChangesItsInputs)
{
    ASSERT_TRUE(Load());
    // The slider (10 x 109), the switch (20 x 20) and the meter (10 x 100) side by side, centred
    // on the row.
    EXPECT_EQ(skin.GetSize(), Zorvik::Core::C2DSize(40, 109));
    EXPECT_EQ(Pixel(5, 55), kRoadThumb) << "0 dB is the middle of the slider";
    EXPECT_EQ(Pixel(20, 54), kRoadOff);
    EXPECT_EQ(Pixel(35, 95), kRoadTrack) << "silence lights nothing";

    // The script's level rises to -15 dB: three quarters of the meter light up.
    level->SetValue(-15.0);
    driver.PumpUntilIdle();
    EXPECT_EQ(Pixel(35, 95), kRoadLit);
    EXPECT_EQ(Pixel(35, 30), kRoadLit);
    EXPECT_EQ(Pixel(35, 20), kRoadTrack);

    // The gain's thumb dragged up 25 pixels of its 100: +12 dB, in one gesture.
    driver.MoveMouse(5, 55);
    driver.PressButton(CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
    driver.MoveMouse(5, 30);
    driver.PumpUntilIdle();
    driver.ReleaseButton(CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
    EXPECT_NEAR(gain->GetValue(), 12.0, 1e-9);
    EXPECT_EQ(gainBegins.count, 1);
    EXPECT_EQ(gainEnds.count, 1);
    EXPECT_EQ(Pixel(5, 30), kRoadThumb);

    // The switch holds the first input on while pressed.
    driver.MoveMouse(20, 54);
    driver.PressButton(CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
    EXPECT_EQ(toggle->GetValue(), 1.0);
    EXPECT_EQ(Pixel(20, 54), kRoadOn);
    driver.ReleaseButton(CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
    EXPECT_EQ(toggle->GetValue(), 0.0);
}

} // namespace
