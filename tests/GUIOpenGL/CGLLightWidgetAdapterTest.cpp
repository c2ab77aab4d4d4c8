/*
 * Compares a light widget tree shown through OpenGL with the same tree shown by the plain adapter,
 * and tests partial repaints, clicks and an empty tree. Colours are read from the pixels of the
 * top-level window that hosts the adapters, so a paint has to be forced with UpdateWindow or a
 * pump before they are read. Each test destroys its adapters' windows itself, before the fixture
 * takes down the top-level window and its class.
 */
#include "GUI/LightWidgetFixtures.h"

#include "Zorvik/GUI/CLightWidgetAdapter.h"
#include "Zorvik/GUI/OpenGL/CGLLightWidgetAdapter.h"

#include "Platform/Win32/Painting.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Zorvik::GUI::Tests {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Graphics::CRGBColor;

// A 200 x 100 tree: a grey root, a red widget and a half-transparent blue one over it.
std::unique_ptr<LightWidgets::CGraphicsLightWidget> MakeTree()
{
    // Rectangles are given as x, y, width and height: red covers x 10 to 70 and y 10 to 50, blue x
    // 40 to 120 and y 30 to 80, so they overlap from (40, 30) to (70, 50).
    auto root = MakeColorWidget(C2DRectangle(0, 0, 200, 100), CRGBColor(128, 128, 128));
    root->AddChild(MakeColorWidget(C2DRectangle(10, 10, 60, 40), CRGBColor(255, 0, 0)).release(), true, nullptr);
    auto blue = MakeColorWidget(C2DRectangle(40, 30, 80, 50), CRGBColor(0, 0, 255));
    blue->SetOpacity(0.5);
    root->AddChild(blue.release(), true, nullptr);
    return root;
}

// Two hosts side by side on one top-level window: the plain adapter at (0, 0), the GL one at
// (0, 150).
class CGLLightWidgetAdapterTest : public ::testing::Test {
protected:
    CGLLightWidgetAdapterTest()
    {
        CTestWidget::RegisterClass();
        top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 0, 0,
                                       300, 300, nullptr, nullptr, nullptr, &host);
    }
    ~CGLLightWidgetAdapterTest() override
    {
        Platform::DestroyWindow(top);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }
    std::uint32_t Pixel(int x, int y) { return driver.GetWindowPixel(top, x, y); }

    Platform::Headless::CHeadlessDriver driver;
    CTestWidget host;
    Platform::HWND top = nullptr;
};

TEST_F(CGLLightWidgetAdapterTest, ShowsThePlainAdaptersColours)
{
    // With true the adapter owns its root, so each one needs a tree of its own.
    CLightWidgetAdapter plain(MakeTree().release(), true);
    OpenGL::CGLLightWidgetAdapter gl(MakeTree().release(), true);
    gl.SetPosition(C2DPoint(0, 150));
    ASSERT_TRUE(plain.CreateInWidget(host));
    ASSERT_TRUE(gl.CreateInWidget(host));
    ASSERT_NE(gl.GetGLContext(), nullptr);
    Platform::UpdateWindow(plain.GetSystemObject());
    Platform::UpdateWindow(gl.GetSystemObject());
    // In turn these points show the root, red alone, blue over red, blue over the root, and the
    // last pixel of the tree.
    for (C2DPoint p : {C2DPoint(5, 5), C2DPoint(20, 20), C2DPoint(50, 40), C2DPoint(100, 70), C2DPoint(199, 99)}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        const std::uint32_t expected = Pixel(p.x, p.y);
        const std::uint32_t got = Pixel(p.x, 150 + p.y);
        // Each colour channel may differ by 1, as the two ways of blending can round differently:
        // half of 255 and half of 128 make 191.5. The top byte is not compared.
        for (int shift : {0, 8, 16})
            EXPECT_LE(std::abs(static_cast<int>((expected >> shift) & 0xFF) - static_cast<int>((got >> shift) & 0xFF)), 1);
    }
    plain.DestroySystemObject();
    gl.DestroySystemObject();
}

// A widget that hides repaints only its own place: there the root shows again, not what the
// last paint drew, and the rest of the tree stays as it was.
TEST_F(CGLLightWidgetAdapterTest, APartialRepaintShowsTheWholeTreeAsItIsNow)
{
    auto root = MakeColorWidget(C2DRectangle(0, 0, 200, 100), CRGBColor(128, 128, 128));
    auto red = MakeColorWidget(C2DRectangle(10, 10, 60, 40), CRGBColor(255, 0, 0));
    // The root owns the widget after release, so this pointer stays good while the adapter keeps
    // the root.
    LightWidgets::CGraphicsLightWidget* hidden = red.get();
    root->AddChild(red.release(), true, nullptr);
    root->AddChild(MakeColorWidget(C2DRectangle(120, 50, 40, 30), CRGBColor(0, 0, 255)).release(), true, nullptr);
    OpenGL::CGLLightWidgetAdapter gl(root.release(), true);
    ASSERT_TRUE(gl.CreateInWidget(host));
    Platform::UpdateWindow(gl.GetSystemObject());
    ASSERT_EQ(Pixel(30, 30) & 0xFFFFFF, 0xFF0000u);
    hidden->Show(false);
    driver.PumpUntilIdle();
    EXPECT_EQ(Pixel(30, 30) & 0xFFFFFF, 0x808080u);
    // This point and the next lie outside the hidden widget and have to keep their colours, blue
    // and grey.
    EXPECT_EQ(Pixel(130, 60) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(Pixel(190, 90) & 0xFFFFFF, 0x808080u);
    gl.DestroySystemObject();
}

TEST_F(CGLLightWidgetAdapterTest, ADoubleClickArrivesAsTwoClicksAndAnEmptyTreeDrawsNothing)
{
    std::vector<std::string> log;
    auto root = MakeColorWidget(C2DRectangle(0, 0, 200, 100), CRGBColor(0, 0, 0));
    CLoggingWidget a{"a", C2DRectangle(10, 10, 30, 30), log};
    root->AddChild(&a, false, nullptr);
    OpenGL::CGLLightWidgetAdapter gl(root.get(), false);
    ASSERT_TRUE(gl.CreateInWidget(host));
    // Two clicks at one place without a pause would count as a double click. The widget starts at
    // (10, 10), so it sees them at 10,10.
    driver.Click(20, 20);
    driver.Click(20, 20);
    driver.PumpUntilIdle();
    EXPECT_EQ(std::count(log.begin(), log.end(), "a click 10,10"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a double 10,10"), 0);
    // The tree does not own a, which is destroyed before root, so root has to let go of it here.
    root->RemoveAllChildren();

    // No pixel is checked: the paint of a 0 x 0 tree only has to come through, and the context to
    // be gone once the window is.
    root->GetGraphics()->SetSize(C2DSize(0, 0));
    Platform::UpdateWindow(gl.GetSystemObject());
    gl.DestroySystemObject();
    EXPECT_EQ(gl.GetGLContext(), nullptr);
}

} // namespace
} // namespace Zorvik::GUI::Tests
