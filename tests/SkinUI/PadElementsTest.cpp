/*
 * Builds pad elements from small skin texts, plays mouse, wheel and key input on them through the
 * headless driver, and checks the parameters, the log, the published values and the painted
 * pixels. The fixture adds its parameters before a skin is built, so that an element's id
 * attributes can find them. Each test then builds one element in the skin's corner, which lets
 * pointer positions double as positions inside the pad. Input is followed by a pump until idle
 * before results are read.
 */
#include "SkinUI/CParamSkinFixture.h"
#include "SkinUI/StripFiles.h"

#include "Zorvik/DataModel/GUIWidgets/CGUIImageParamJoystick.h"

#include "Platform/Win32/WindowState.h"

#include <memory>
#include <string>

namespace {

using Platform::Headless::CHeadlessDriver;

// Pads at the skin's top left over "p" (the fixture's, real 0 to 1 at 0), "y" and "z" (reals
// from 0 to 1 at 0.5), the zooms "zx" and "zy" (1 to 1000 at 1) and the offsets "ox" and "oy"
// (0 to 1 at 0).
class PadElements : public CParamSkinFixture {
protected:
    PadElements()
    {
        y = AddParam("y", 0.0, 1.0, 0.5);
        z = AddParam("z", 0.0, 1.0, 0.5);
        zx = AddParam("zx", 1.0, 1000.0, 1.0);
        zy = AddParam("zy", 1.0, 1000.0, 1.0);
        ox = AddParam("ox", 0.0, 1.0, 0.0);
        oy = AddParam("oy", 0.0, 1.0, 0.0);
    }
    // Type and range are set before the value, so the start value is given to a parameter that
    // already has its final limits. The returned pointer lets a test read the parameter directly
    // while the model knows it by name.
    Zorvik::DataModel::Objects::CCaptureParam* AddParam(const char* name, double min, double max, double value)
    {
        auto* param = new Zorvik::DataModel::Objects::CCaptureParam;
        param->GetWritableInfo().SetType(2);
        param->GetWritableInfo().SetMin(min);
        param->GetWritableInfo().SetMax(max);
        param->SetValue(value);
        host.GetSkinData().GetModel().AddCaptureParam(name, param, nullptr, true);
        return param;
    }
    bool BuildElement(const std::string& element, double scale = 1.0)
    {
        return Build("<SKIN>" + element + "</SKIN>", scale);
    }
    // The first widget of the type among the root's children.
    template <class T> T* Find()
    {
        // The iterator is created for the caller, so the unique_ptr frees it on either return.
        // Only direct children are visited, a derived class of T matches too, and null means there
        // is none.
        std::unique_ptr<Zorvik::Containers::I2WaysIterator<Zorvik::GUI::ILightWidget>> child(
            host.GetLightWidget()->CreateChildrenIterator());
        for (child->MoveToBegin(); !child->IsAtEnd(); child->MoveNext())
            if (auto* found = dynamic_cast<T*>(child->GetItem()))
                return found;
        return nullptr;
    }
    // Climbs from the focused window past windows with the child style to the first one without
    // it, so focus inside a child of the main window still counts as the main window. The result
    // is null when nothing has the focus.
    static Platform::HWND FocusWindow()
    {
        Platform::HWND window = Platform::GetFocus();
        while (window != nullptr && (Platform::GetWindowLong(window, Platform::GWL_STYLE) & Platform::WS_CHILD) != 0)
            window = Platform::GetParent(window);
        return window;
    }

    Zorvik::DataModel::Objects::CCaptureParam *y, *z, *zx, *zy, *ox, *oy;
};

TEST_F(PadElements, AnXYPadWritesThePointerThroughBothParametersOutsideAnyGesture)
{
    ASSERT_TRUE(BuildElement("<XY_PARAM_PAD x_param_id=\"p\" y_param_id=\"y\" width=\"101\" height=\"101\"/>"));
    driver.MoveMouse(25, 75);
    driver.PumpUntilIdle();
    // A pad 101 pixels wide has 100 steps between its first and last column, so column 25 gives 25
    // / 100. Row 75 lies 25 steps above the bottom row and gives the same value for y.
    EXPECT_DOUBLE_EQ(param->GetValue(), 0.25);
    EXPECT_DOUBLE_EQ(y->GetValue(), 0.25) << "upward from the bottom row";
    // No button was pressed: moving the pointer alone writes the values, and no capture begins on
    // the parameter.
    EXPECT_EQ(paramBegins.count, 0);
    EXPECT_FALSE(Logged(1, "XY_PARAM_PAD, not connected to any parameter (x or y)"));
}

// An element built without any parameter ids, and the one warning it must log; a null warning
// means that it must log none.
struct CUnconnectedCase {
    const char* element;
    const char* warning;
};

class UnconnectedPad : public PadElements, public ::testing::WithParamInterface<CUnconnectedCase> {};

TEST_P(UnconnectedPad, IsBuiltWithItsWarningAndMovesNothing)
{
    const CUnconnectedCase& c = GetParam();
    ASSERT_TRUE(BuildElement(std::string("<") + c.element + " width=\"100\" height=\"100\"/>"));
    int warnings = 0;
    // Counting every message of severity 1 makes an additional, unexpected warning fail the test
    // too, which looking up the expected text alone would not.
    for (int index = 0; index < log.GetMessageCount(); ++index)
        warnings += log.GetMessageAt(index)->severity == 1 ? 1 : 0;
    EXPECT_EQ(warnings, c.warning != nullptr ? 1 : 0);
    if (c.warning != nullptr) {
        EXPECT_TRUE(Logged(1, c.warning));
    }
    // The drag must leave the model's parameters at their start values, since the element names
    // none of them.
    Drag(30, 30, 60, 60);
    EXPECT_EQ(param->GetValue(), 0.0);
    EXPECT_EQ(y->GetValue(), 0.5);
    EXPECT_EQ(zx->GetValue(), 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Pads, UnconnectedPad,
    ::testing::Values(CUnconnectedCase{"XY_PARAM_PAD", "XY_PARAM_PAD, not connected to any parameter (x or y)"},
                      CUnconnectedCase{"XYZ_PARAM_SCRATCH_PAD",
                                       "XYZ_PARAM_SCRATCH_PAD, not connected to any parameter (x, y or z)"},
                      CUnconnectedCase{"XYZ_IMAGE_PARAM_JOYSTICK",
                                       "XYZ_IMAGE_PARAM_JOYSTICK, not connected to any parameter (x, y or z)"},
                      CUnconnectedCase{"XY_ZOOM_SELECT_PAD", nullptr}));

TEST_F(PadElements, AScratchPadWithoutZDragsXAndYButOffersNoDialogAndNoWheel)
{
    ASSERT_TRUE(BuildElement("<XYZ_PARAM_SCRATCH_PAD x_param_id=\"p\" y_param_id=\"y\" width=\"100\" height=\"100\"/>"));
    Drag(50, 50, 60, 40);
    EXPECT_GT(param->GetValue(), 0.0);
    EXPECT_GT(y->GetValue(), 0.5);
    EXPECT_EQ(paramBegins.count, 1);
    // The values reached by the drag are the reference for what follows: two clicks, a key and the
    // wheel must change neither of them.
    const double x = param->GetValue();
    const double yValue = y->GetValue();

    Click(50, 50);
    Click(50, 50);
    driver.TypeKey('E');
    driver.PumpUntilIdle();
    EXPECT_EQ(FocusWindow(), top) << "no fine-edit dialog";
    driver.TurnWheel(3);
    driver.PumpUntilIdle();
    EXPECT_EQ(param->GetValue(), x);
    EXPECT_EQ(y->GetValue(), yValue);
    EXPECT_EQ(z->GetValue(), 0.5);
}

TEST_F(PadElements, AScratchPadPublishesItsScaledPixelRanges)
{
    // The name is registered before the build because a range is published only under a name in
    // use; "s.y_pixel_range" is not registered and is looked up in vain below.
    UseName("s.x_pixel_range");
    ASSERT_TRUE(BuildElement("<XYZ_PARAM_SCRATCH_PAD id=\"s\" x_param_id=\"p\" x_pixel_range=\"50\" width=\"100\" "
                             "height=\"100\"/>",
                             2.0));
    auto* range = Writable("s.x_pixel_range");
    ASSERT_NE(range, nullptr);
    // The skin asks for 50 pixels and is built at scale 2, so the published range is 100.
    EXPECT_EQ(range->GetValue(), 100.0);
    EXPECT_EQ(Published("s.y_pixel_range"), nullptr) << "a name the skin does not use";
    // Writing the published value changes how the pad drags: 40 pixels against a range of 40 take
    // "p" from 0 to 1, where the former 100 pixels would not have been covered.
    range->SetValue(40.0);
    // 40 pixels to the right now cover the whole range.
    Drag(100, 100, 140, 100);
    EXPECT_DOUBLE_EQ(param->GetValue(), 1.0);
}

TEST_F(PadElements, AJoystickWithoutYDragsXOnlyAndScalesItsMargins)
{
    const std::string thumb = WriteStripFile(folder, "thumb.bmp", 10, 10, {0xFF0000});
    ASSERT_TRUE(BuildElement("<XYZ_IMAGE_PARAM_JOYSTICK x_param_id=\"p\" thumb_image=\"" + thumb +
                                 "\" margin=\"4\" width=\"60\" height=\"60\"/>",
                             2.0));
    auto* joystick = Find<Zorvik::DataModel::GUIWidgets::CGUIImageParamJoystick>();
    ASSERT_NE(joystick, nullptr);
    // The margin of 4 is doubled by the build scale of 2, on both axes.
    EXPECT_EQ(joystick->GetJoystickGraphics().GetHMargin(), 8);
    EXPECT_EQ(joystick->GetJoystickGraphics().GetVMargin(), 8);
    EXPECT_FALSE(joystick->GetYControl().IsEnabled());
    EXPECT_TRUE(joystick->GetXControl().IsEnabled());

    // The thumb's place is read from the widget, so the press lands 5 pixels inside its corner
    // wherever the layout puts it. The drag then goes 20 pixels right and 30 up, which would show
    // in y if that axis were live.
    const Zorvik::Core::C2DPoint thumbAt = joystick->GetJoystickGraphics().GetThumbPosition();
    Drag(thumbAt.x + 5, thumbAt.y + 5, thumbAt.x + 25, thumbAt.y - 25);
    EXPECT_GT(param->GetValue(), 0.0);
    EXPECT_EQ(y->GetValue(), 0.5);
    EXPECT_EQ(joystick->GetYControl().GetPosition(), 0.0) << "the unconnected y stays still";
}

TEST_F(PadElements, AZoomPadOutlinesTheSelectionInWhiteAndZoomsBothAxesAtTheRelease)
{
    ASSERT_TRUE(BuildElement("<XY_ZOOM_SELECT_PAD x_zoom_param_id=\"zx\" y_zoom_param_id=\"zy\" x_offset_param_id=\"ox\" "
                             "y_offset_param_id=\"oy\" width=\"101\" height=\"101\"/>"));
    driver.AdvanceClock(1000);
    driver.MoveMouse(25, 25);
    driver.PumpUntilIdle();
    driver.PressButton(CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
    driver.MoveMouse(74, 74);
    driver.PumpUntilIdle();
    // The first two pixels lie on the outline, at the corner where the drag began and on its right
    // edge; the third lies in the middle and must stay unpainted.
    EXPECT_EQ(Pixel(25, 25), 0xFFFFFFu);
    EXPECT_EQ(Pixel(74, 50), 0xFFFFFFu);
    EXPECT_EQ(Pixel(50, 50), 0u) << "inside the outline";
    driver.ReleaseButton(CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
    EXPECT_EQ(Pixel(25, 25), 0u);
    // Columns 25 to 74 are 50 pixels counting both ends, and 101 / 50 = 2.02 is the zoom that
    // makes them fill the pad. The selection is square, so both axes get the same figures.
    EXPECT_NEAR(zx->GetValue(), 2.02, 1e-9);
    EXPECT_NEAR(zy->GetValue(), 2.02, 1e-9);
    EXPECT_NEAR(ox->GetValue(), 0.5, 1e-9);
    EXPECT_NEAR(oy->GetValue(), 0.5, 1e-9);
}

TEST_F(PadElements, AZoomPadTakesItsColour)
{
    // No parameters are connected here, yet the outline is drawn, so the colour can be tested
    // without any zoom.
    ASSERT_TRUE(BuildElement("<XY_ZOOM_SELECT_PAD color=\"#FF0000\" width=\"101\" height=\"101\"/>"));
    driver.MoveMouse(25, 25);
    driver.PumpUntilIdle();
    driver.PressButton(CHeadlessDriver::kLeft);
    driver.MoveMouse(74, 74);
    driver.PumpUntilIdle();
    EXPECT_EQ(Pixel(25, 25), 0xFF0000u);
    // Ends the selection, so that the test does not finish with the button still held.
    driver.ReleaseButton(CHeadlessDriver::kLeft);
    driver.PumpUntilIdle();
}

} // namespace
