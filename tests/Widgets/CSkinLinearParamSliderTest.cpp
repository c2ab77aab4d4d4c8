#include "Zorvik/DataModel/GUIWidgets/CSkinLinearParamSlider.h"
#include "Zorvik/GUI/CLightWidgetAdapter.h"

#include "DataModel/Controls/TypedParam.h"
#include "GUI/TestWidget.h"
#include "Widgets/ParamLog.h"
#include "Widgets/SolidImages.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/WindowConstants.h"

#include <gtest/gtest.h>

using namespace Zorvik::DataModel::GUIWidgets;
using Platform::Headless::CHeadlessDriver;
using Zorvik::Core::C2DSize;

namespace {

// Picture kinds: the unlit bar, the lit bar, the thumb; each state has its own colour.
enum EKind { kUnlit, kLit, kThumb };
constexpr int kStates = 4;

std::uint32_t Colour(EKind kind, int state)
{
    return (0x40u * (kind + 1)) << 16 | (0x10u * (state + 1)) << 8 | 0x80u;
}

// A vertical slider 20 x 200 with margins 10 and 10 (running length 180) and a 20 x 20 thumb,
// as the root of a light-widget adapter in a window whose client area starts at (100, 100).
// The pointer and the keys come from the headless driver.
class SliderInWindow : public ::testing::Test {
protected:
    SliderInWindow()
    {
        CTestWidget::RegisterClass();
        top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 100,
                                       100, 300, 300, nullptr, nullptr, nullptr, &host);
        CSkinParamLinearSliderGraphics& graphics = slider.GetSliderGraphics();
        for (int state = 0; state < kStates; ++state) {
            images.push_back(MakeSolidImage({20, 200}, 0xFF000000u | Colour(kUnlit, state)));
            graphics.GetBar().GetUnlitImages().SetImage(state, *images.back());
            images.push_back(MakeSolidImage({20, 200}, 0xFF000000u | Colour(kLit, state)));
            graphics.GetBar().GetLitImages().SetImage(state, *images.back());
            images.push_back(MakeSolidImage({20, 20}, 0xFF000000u | Colour(kThumb, state)));
            graphics.GetThumb().GetImages().SetImage(state, *images.back());
        }
        graphics.GetBar().SetMarginBefore(10);
        graphics.GetBar().SetMarginAfter(10);
        graphics.GetBar().UpdateSize();
        graphics.GetThumb().UpdateSize();
        graphics.SetSize(graphics.GetNaturalSize());
        slider.GetControl().SetPositionsCount(-1);
        adapter.CreateInWidget(host);
        driver.PumpUntilIdle();
        log.Take();
    }
    ~SliderInWindow() override
    {
        Platform::DestroyWindow(top);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    std::uint32_t Shown(int x, int y)
    {
        driver.PumpUntilIdle();
        return driver.GetWindowPixel(adapter.GetSystemObject(), x, y) & 0xFFFFFF;
    }
    // Pointer positions in the slider.
    void MoveTo(int x, int y)
    {
        driver.MoveMouse(100 + x, 100 + y);
        driver.PumpUntilIdle();
    }
    void Button(bool press, CHeadlessDriver::EButton button = CHeadlessDriver::kLeft)
    {
        if (press)
            driver.PressButton(button);
        else
            driver.ReleaseButton(button);
        driver.PumpUntilIdle();
    }
    void Key(int virtualKey)
    {
        driver.PressKey(virtualKey);
        driver.PumpUntilIdle();
        driver.ReleaseKey(virtualKey);
        driver.PumpUntilIdle();
    }
    // A left click that gives the slider the focus, then a clean log.
    void Focus()
    {
        MoveTo(10, 190);
        Button(true);
        Button(false);
        driver.AdvanceClock(1000);
        log.Take();
    }

    CHeadlessDriver driver;
    CTestWidget host;
    Platform::HWND top = nullptr;
    CTypedParam param{2, 0.0, 1.0, 0.0};
    CSkinLinearParamSlider slider{&param};
    Zorvik::GUI::CLightWidgetAdapter adapter{&slider, false};
    std::vector<std::unique_ptr<Zorvik::Graphics::CDIBBitmap>> images;
    CParamLog log{param};
};

} // namespace

// At 0 the thumb covers rows 180 to 199; the running area is rows 10 to 189.
TEST_F(SliderInWindow, TheThumbFollowsAPointerDragOneToOneAndATrackPressJumpsFirst)
{
    struct Case {
        const char* what;
        int pressY;
        const char* expected;
    };
    const Case cases[] = {
        {"on the thumb", 190, "begin 0.25 0.5 end"},
        {"on the track, 45 pixels above the running area's bottom", 145, "begin 0.25 0.5 0.75 end"},
    };
    for (const Case& c : cases) {
        param.SetValue(0.0);
        log.Take();
        MoveTo(10, c.pressY);
        Button(true);
        EXPECT_TRUE(slider.GetPushableState().IsPushed()) << c.what;
        MoveTo(10, c.pressY - 45);
        MoveTo(250, c.pressY - 90); // beside the slider, still held
        Button(false);
        EXPECT_EQ(log.Take(), c.expected) << c.what;
        EXPECT_FALSE(slider.GetPushableState().IsPushed()) << c.what;
        driver.AdvanceClock(1000); // no double click with the next case's press
    }

    param.SetValue(0.5);
    MoveTo(10, 100); // the thumb's hot spot at 0.5: row 99 of the 180 running rows
    log.Take();
    Button(true);
    Button(false);
    EXPECT_EQ(log.Take(), "") << "a press on the thumb moves nothing and begins no gesture";
}

TEST_F(SliderInWindow, ResetsByTheModifierTheRightButtonAndTheDKey)
{
    struct Case {
        const char* what;
        int resetModifier;
        int key; // held at the press, 0 for none
        CHeadlessDriver::EButton button;
        const char* expected;
    };
    // The track at row 30 is position 1 - 20 / 180.
    const Case cases[] = {
        {"Alt on the track", 0, Platform::VK_MENU, CHeadlessDriver::kLeft, "begin 0 end"},
        {"the right button", 0, 0, CHeadlessDriver::kRight, "begin 0 end"},
        {"Ctrl with the Ctrl setting", 3, Platform::VK_CONTROL, CHeadlessDriver::kLeft, "begin 0 end"},
        {"Alt with the Ctrl setting", 3, Platform::VK_MENU, CHeadlessDriver::kLeft, "begin 0.888889 end"},
    };
    for (const Case& c : cases) {
        slider.GetMouseControl().SetResetModifierKey(c.resetModifier);
        param.SetValue(0.7);
        MoveTo(10, 30);
        log.Take();
        if (c.key != 0)
            driver.PressKey(c.key);
        Button(true, c.button);
        Button(false, c.button);
        if (c.key != 0)
            driver.ReleaseKey(c.key);
        EXPECT_EQ(log.Take(), c.expected) << c.what << ": no jump before a reset";
        driver.AdvanceClock(1000);
    }
    Focus();
    param.SetValue(0.7);
    log.Take();
    Key('D');
    EXPECT_EQ(log.Take(), "begin 0 end");
}

TEST_F(SliderInWindow, KeysAndTheWheelStepByTheRunningLengthUntilPositionsAreGiven)
{
    Focus();
    Key(Platform::VK_UP);
    EXPECT_EQ(log.Take(), "begin 0.00555556 end") << "1 / 180";
    driver.TurnWheel(1);
    driver.PumpUntilIdle();
    EXPECT_EQ(log.Take(), "begin 0.0111111 end");

    param.SetValue(0.0);
    slider.GetControl().SetPositionsCount(11);
    log.Take();
    Key(Platform::VK_UP);
    EXPECT_EQ(log.Take(), "begin 0.1 end");
}

TEST_F(SliderInWindow, AnExplicitPixelRangeHoldsUntilTheSliderIsResized)
{
    Focus();
    slider.SetPixelRange(100);
    Key(Platform::VK_UP);
    EXPECT_EQ(log.Take(), "begin 0.01 end");

    param.SetValue(0.0);
    slider.SetSize(C2DSize(20, 300)); // running length 280
    EXPECT_EQ(slider.GetSliderGraphics().GetBar().GetSize(), C2DSize(20, 300));
    log.Take();
    Key(Platform::VK_UP);
    EXPECT_EQ(log.Take(), "begin 0.00357143 end");

    // Margins that fill the bar leave no running area: a press sets 0 and the drag is off.
    slider.GetSliderGraphics().GetBar().SetMarginBefore(200);
    slider.SetSize(C2DSize(20, 200));
    param.SetValue(0.5);
    log.Take();
    MoveTo(10, 20);
    Button(true);
    MoveTo(10, 0);
    Button(false);
    EXPECT_EQ(log.Take(), "begin 0 end");
}

TEST_F(SliderInWindow, BarAndThumbShowThePicturesOfTheWidgetsOwnState)
{
    EXPECT_EQ(Shown(10, 50), Colour(kUnlit, 1));
    EXPECT_EQ(Shown(10, 190), Colour(kThumb, 1));
    MoveTo(10, 50);
    EXPECT_EQ(Shown(10, 50), Colour(kUnlit, 3));
    EXPECT_EQ(Shown(10, 190), Colour(kThumb, 3));
    Button(true); // the track press jumps; the pushed flag has no picture
    EXPECT_EQ(Shown(10, 195), Colour(kLit, 3));
    Button(false);
    MoveTo(250, 50);
    EXPECT_EQ(Shown(10, 30), Colour(kUnlit, 2)) << "it kept the focus";
    slider.Enable(false);
    EXPECT_EQ(Shown(10, 30), Colour(kUnlit, 0));
}
