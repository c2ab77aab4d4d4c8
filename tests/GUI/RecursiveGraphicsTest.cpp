/*
 * Draws small trees of light widgets into a transparent bitmap and checks what the recursive
 * graphics do with opacity, visibility, blend modes, buffering and hit tests. Results are read in
 * two ways: as pixels of the target, or from counting drawers that note how often they drew and
 * onto which surface. A widget is drawn straight onto the target where that gives the same
 * picture, and otherwise composed in a bitmap first, which is then blended as a whole. The drawers
 * belong to their widgets, so their raw pointers are good while the tree lives.
 */
#include "Graphics/PixelReading.h"
#include "LightWidgetFixtures.h"
#include "Zorvik/Graphics/CDIBBitmap.h"

#include <gtest/gtest.h>

namespace Zorvik::GUI::Tests {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Graphics::CRGBColor;
using Graphics::Tests::ReadPixelWord;

const CRGBColor kRed(255, 0, 0);
const CRGBColor kBlue(0, 0, 255);

// A 40 x 40 transparent target and a surface on it, with an optional transformation.
struct CTarget {
    // Starts from a fully transparent bitmap, so a pixel that nothing touched reads as 0.
    CTarget() { bitmap.Clear(); }
    void Draw(ILightWidget& widget) { widget.GetRecursiveGraphics()->Draw(*surface); }
    std::uint32_t Pixel(int x, int y)
    {
        // Drawing may still be waiting in the surface; without the flush the bitmap could be read
        // too early.
        surface->Flush();
        return ReadPixelWord(bitmap, x, y);
    }

    Graphics::CDIBBitmap bitmap{C2DSize(40, 40), 32};
    // Declared after the bitmap it draws into, so it is destroyed before it.
    std::unique_ptr<Graphics::IDrawSurface> surface{bitmap.CreateDrawSurface()};
};

// A pixel word holds alpha in its top eight bits, then red, green and blue in the lowest eight.
// The colours are already multiplied by alpha, so half-faded red reads as about 128 in both alpha
// and red.
int Alpha(std::uint32_t word) { return int(word >> 24); }
int Red(std::uint32_t word) { return int((word >> 16) & 0xFF); }
int Blue(std::uint32_t word) { return int(word & 0xFF); }

// A red 20 x 20 parent with a blue 10 x 10 child at (5, 5).
struct CRedWithBlueChild {
    CRedWithBlueChild() { parent->AddChild(child, true, nullptr); }
    std::unique_ptr<LightWidgets::CGraphicsLightWidget> parent = MakeColorWidget(C2DRectangle(0, 0, 20, 20), kRed);
    // Released from its smart pointer because the tree takes it over in the constructor; this
    // pointer is just for access and is not deleted here.
    LightWidgets::CGraphicsLightWidget* child = MakeColorWidget(C2DRectangle(5, 5, 10, 10), kBlue).release();
};

TEST(RecursiveGraphicsTest, AFadedSubtreeIsBlendedOnceAsAWhole)
{
    CRedWithBlueChild tree;
    tree.parent->SetOpacity(0.5f);
    CTarget target;
    target.Draw(*tree.parent);
    const std::uint32_t parentOnly = target.Pixel(2, 2);
    // Parent and child are first composed at full strength, where blue covers red, and then faded
    // once: alpha 128, blue 128, red 0. Fading each on its own would let the parent through, with
    // alpha near 191 and red near 64.
    const std::uint32_t underChild = target.Pixel(10, 10);
    EXPECT_NEAR(Alpha(parentOnly), 128, 1);
    EXPECT_NEAR(Red(parentOnly), 128, 1);
    EXPECT_NEAR(Alpha(underChild), 128, 1);
    EXPECT_NEAR(Blue(underChild), 128, 1);
    EXPECT_EQ(Red(underChild), 0) << "the red beneath the child is not blended in";
    EXPECT_EQ(target.Pixel(30, 30), 0u);

    tree.parent->SetOpacity(0.0f);
    CTarget cleared;
    cleared.Draw(*tree.parent);
    // Joining the two words with a bitwise or gives 0 just when both pixels are untouched.
    EXPECT_EQ(cleared.Pixel(2, 2) | cleared.Pixel(10, 10), 0u) << "opacity 0 draws nothing";
}

TEST(RecursiveGraphicsTest, HiddenWidgetsAndChildrenOutsideTheirParentDrawNothing)
{
    auto* outside = new CCountingDrawer(C2DSize(10, 10));
    auto* hidden = new CCountingDrawer(C2DSize(10, 10));
    auto* shown = new CCountingDrawer(C2DSize(10, 10));
    auto parent = MakeWidget(new CCountingDrawer(C2DSize(20, 20)));
    // The parent is 20 wide, so a child starting at x 25 lies fully beyond it. The one added last,
    // at (15, 15), still shares a 5 x 5 corner and has to be drawn.
    parent->AddChild(MakeWidget(outside, C2DPoint(25, 0)).release(), true, nullptr);
    auto* hiddenWidget = MakeWidget(hidden, C2DPoint(0, 0)).release();
    hiddenWidget->AddChild(MakeWidget(new CCountingDrawer(C2DSize(5, 5))).release(), true, nullptr);
    hiddenWidget->Show(false);
    parent->AddChild(hiddenWidget, true, nullptr);
    parent->AddChild(MakeWidget(shown, C2DPoint(15, 15)).release(), true, nullptr);
    CTarget target;
    target.Draw(*parent);
    EXPECT_EQ(outside->draws, 0);
    EXPECT_EQ(hidden->draws, 0);
    EXPECT_EQ(shown->draws, 1) << "partly inside";
}

// Where each widget's graphics drew: straight onto the target, or into a bitmap of its own.
TEST(RecursiveGraphicsTest, DirectDrawingOnlyWhereNothingNeedsComposing)
{
    // Composing is needed where several layers must act as one, or where the graphics cannot apply
    // the opacity themselves. A leaf with another blend mode can be drawn directly, being a single
    // layer; with a child on top, the two must be merged before they meet the target.
    struct {
        const char* what;
        bool fadesItself;
        bool withChild;
        float opacity;
        int blendMode;
        bool direct;
    } cases[] = {
        {"an opaque widget with a child", false, true, 1.0f, Graphics::kDrawOpOver, true},
        {"a leaf fading itself", true, false, 0.5f, Graphics::kDrawOpOver, true},
        {"a leaf that cannot fade itself", false, false, 0.5f, Graphics::kDrawOpOver, false},
        {"another blend mode on a leaf", false, false, 1.0f, Graphics::kDrawOpAdd, true},
        {"another blend mode over children", false, true, 1.0f, Graphics::kDrawOpAdd, false},
    };
    for (auto& c : cases) {
        auto* drawer = new CCountingDrawer(C2DSize(20, 20), false, c.fadesItself);
        auto widget = MakeWidget(drawer);
        if (c.withChild)
            widget->AddChild(MakeColorWidget(C2DRectangle(0, 0, 5, 5), kBlue).release(), true, nullptr);
        widget->SetOpacity(c.opacity);
        widget->SetBlendMode(c.blendMode);
        CTarget target;
        target.Draw(*widget);
        EXPECT_EQ(drawer->draws, 1) << c.what;
        // Compares addresses alone: a drawer that was handed some other surface has been drawn
        // into a bitmap first.
        EXPECT_EQ(drawer->lastSurface == target.surface.get(), c.direct) << c.what;
        // The one row whose leaf fades itself has opacity 0.5, hence the fixed number. The opacity
        // has to be offered to the graphics, since nobody else would apply it.
        if (c.fadesItself) {
            EXPECT_EQ(drawer->offeredOpacity, 0.5) << c.what;
        }
    }
}

TEST(RecursiveGraphicsTest, ABufferedWidgetRedrawsOnlyWhenItsContentChanges)
{
    auto* drawer = new CCountingDrawer(C2DSize(20, 20));
    auto root = MakeWidget(new CCountingDrawer(C2DSize(40, 40), true));
    auto* buffered = MakeWidget(drawer, C2DPoint(5, 5)).release();
    buffered->SetBuffered(true);
    root->AddChild(buffered, true, nullptr);
    CTarget target;

    // The first pass fills the widget's bitmap and the second reuses it, so two passes make one
    // draw.
    target.Draw(*root);
    target.Draw(*root);
    EXPECT_EQ(drawer->draws, 1);
    buffered->Invalidate();
    target.Draw(*root);
    EXPECT_EQ(drawer->draws, 2);
    // None of these changes what the widget looks like, only where or whether it appears, so the
    // bitmap stays valid.
    buffered->Move(Core::C2DVector(3, 0));
    buffered->Show(false);
    buffered->Show(true);
    target.Draw(*root);
    EXPECT_EQ(drawer->draws, 2) << "moving and showing reuse the bitmap";

    CTarget zoomed;
    // At double scale the stored bitmap would have to be stretched and look coarse. It is made
    // anew, and the drawer sees a scale of 2.
    zoomed.surface->GetTransform().Scale(2, 2);
    zoomed.Draw(*root);
    EXPECT_EQ(drawer->draws, 3) << "a new device resolution makes a new bitmap";
    EXPECT_EQ(drawer->lastScale.x, 2.0);
}

// An empty widget, or a turned surface whose device scale is negative, must neither ask for an
// impossible bitmap nor draw into a surface that bitmap could not give.
TEST(RecursiveGraphicsTest, EmptyWidgetsAndTurnedSurfacesAreComposedSafely)
{
    CRedWithBlueChild empty;
    empty.parent->SetSize(C2DSize(0, 0));
    empty.parent->SetOpacity(0.5f);
    CTarget target;
    target.Draw(*empty.parent);
    EXPECT_EQ(target.Pixel(10, 10), 0u);

    CRedWithBlueChild turned;
    turned.parent->SetOpacity(0.5f);
    CTarget rotated;
    // Together these send a point (x, y) to (40 - y, x), which keeps the turned widget on the
    // bitmap. The child's middle (10, 10) lands on (30, 10), and the parent's (2, 2) on (38, 2),
    // the two pixels read below.
    rotated.surface->GetTransform().Translate(40, 0);
    rotated.surface->GetTransform().Rotate(90);
    // Guards the premise of the test: without a negative scale the checks below would pass without
    // covering the case.
    ASSERT_LT(rotated.surface->GetDeviceScale().x, 0.0);
    rotated.Draw(*turned.parent);
    EXPECT_NEAR(Blue(rotated.Pixel(30, 10)), 128, 1) << "the child, turned with the surface";
    EXPECT_NEAR(Red(rotated.Pixel(38, 2)), 128, 1);
}

TEST(RecursiveGraphicsTest, HitTestingGoesThroughHiddenChildren)
{
    auto* rootDrawer = new CCountingDrawer(C2DSize(40, 40));
    // The root denies any hit, so a positive answer can come from the child alone, which covers
    // (20, 20) to (30, 30).
    rootDrawer->hit = false;
    auto root = MakeWidget(rootDrawer);
    auto* child = MakeWidget(new CCountingDrawer(C2DSize(10, 10)), C2DPoint(20, 20)).release();
    child->Show(false);
    root->AddChild(child, true, nullptr);
    EXPECT_TRUE(root->GetRecursiveGraphics()->HitTest(C2DPoint(25, 25)));
    EXPECT_FALSE(root->HitTest(C2DPoint(25, 25))) << "the widget's own hit test asks no child";
}

// The recursive graphics take an opacity only where they can apply it: buffered, or a leaf
// whose graphics fade themselves. Taking it raises no event.
TEST(RecursiveGraphicsTest, OpacityIsTakenOnlyWhereItCanBeApplied)
{
    CRedWithBlueChild tree;
    // Unbuffered and with a child, the parent has no means to fade the pair as a whole. It
    // refuses, and its opacity must stay untouched, so the caller knows it still has to do the
    // fading.
    EXPECT_FALSE(tree.parent->GetRecursiveGraphics()->SetOpacity(0.5));
    EXPECT_EQ(tree.parent->GetOpacity(), 1.0f);
    tree.parent->SetBuffered(true);
    EXPECT_TRUE(tree.parent->GetRecursiveGraphics()->SetOpacity(0.5));
    EXPECT_EQ(tree.parent->GetOpacity(), 0.5f);
    // The child is a leaf whose graphics fade themselves, so it accepts without being buffered.
    EXPECT_TRUE(tree.child->GetRecursiveGraphics()->SetOpacity(0.25));
    EXPECT_EQ(tree.child->GetOpacity(), 0.25f);
}

} // namespace
} // namespace Zorvik::GUI::Tests
