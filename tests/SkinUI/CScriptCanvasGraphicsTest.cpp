/*
 * Tests a graphics object whose picture is drawn by a script command. Draw() makes the target
 * surface the current one, runs the script and puts the surface's state back; the script finds its
 * surface through GetCurrentDrawSurface(). The results are read as pixels from a bitmap in memory.
 */
#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/SkinEngine/UI/CScriptCanvasGraphics.h"
#include "Zorvik/SkinEngine/UI/CurrentDrawSurface.h"

#include "Graphics/PixelReading.h"

#include <gtest/gtest.h>

#include <cairo.h>

using namespace Zorvik;
using AppEngine::CScriptCanvasGraphics;
using Graphics::Tests::ContextOf;
using Graphics::Tests::DrawOn;
using Graphics::Tests::ReadPixelWord;

namespace {

// A render script: a red line 10 units long along y = 2, drawn on the current surface.
struct CLineScript : Core::ICommand {
    bool Execute() override
    {
        ++runs;
        seen = AppEngine::GetCurrentDrawSurface();
        // Without a current surface the script fails, but the run has already been counted.
        if (seen == nullptr)
            return false;
        seen->GetSource().SetRGB(1, 0, 0);
        seen->GetSettings().SetLineWidth(2);
        // With a width of 2 the line around y = 2 fills pixel rows 1 and 2 at scale 1. At scale 2
        // it fills rows 2 to 5.
        seen->GetPath().MoveTo(0, 2);
        seen->GetPath().LineTo(10, 2);
        seen->StrokePath();
        return true;
    }
    int runs = 0;
    Graphics::IDrawSurface* seen = nullptr;
};

// Counts the pixels that are not zero from the left edge up to the first zero one, so a line that
// starts further right gives 0.
int LitLength(const Graphics::IBitmap& bitmap, int y)
{
    int length = 0;
    while (length < bitmap.GetSize().width && ReadPixelWord(bitmap, length, y) != 0)
        ++length;
    return length;
}

TEST(CScriptCanvasGraphics, RunsItsScriptOnTheSurfaceInSkinUnits)
{
    for (double scale : {1.0, 2.0}) {
        CLineScript script;
        CScriptCanvasGraphics canvas(&script, false, false);
        canvas.SetScale(scale);
        Graphics::CDIBBitmap target(Core::C2DSize(40, 10), 32);
        const std::unique_ptr<Graphics::IDrawSurface> surface = DrawOn(target);
        canvas.Draw(*surface);
        EXPECT_EQ(script.seen, surface.get()) << "the surface is the current one while the script runs";
        EXPECT_EQ(AppEngine::GetCurrentDrawSurface(), nullptr) << "and no longer afterwards";
        // At scale 2 this reads row 4 and expects 20 lit pixels, for the script's row 2 and length
        // 10.
        EXPECT_EQ(LitLength(target, static_cast<int>(2 * scale)), static_cast<int>(10 * scale)) << scale;
        cairo_matrix_t matrix;
        cairo_get_matrix(ContextOf(*surface), &matrix);
        EXPECT_EQ(matrix.xx, 1.0) << "the surface's state is put back";
    }
}

TEST(CScriptCanvasGraphics, TheScriptStartsWithAnEmptyPath)
{
    CLineScript script;
    CScriptCanvasGraphics canvas(&script, false, false);
    Graphics::CDIBBitmap target(Core::C2DSize(40, 10), 32);
    const std::unique_ptr<Graphics::IDrawSurface> surface = DrawOn(target);
    // If this rectangle were still in the path, the script's stroke would also draw its top edge,
    // which covers rows 5 and 6, and light the pixel at (15, 6).
    surface->GetPath().Rectangle(5, 6, 20, 3);
    canvas.Draw(*surface);
    EXPECT_EQ(ReadPixelWord(target, 15, 6), 0u) << "the path drawn before is not the script's";
}

TEST(CScriptCanvasGraphics, HitsEverywhereOrNowhereAndLeavesTheOpacityToTheScriptWhenAsked)
{
    CLineScript script;
    for (bool flag : {false, true}) {
        CScriptCanvasGraphics canvas(&script, flag, flag);
        // The points lie on the line, beside it and far outside the picture; the answer depends on
        // the flag alone.
        for (const Core::C2DPoint& point : {Core::C2DPoint(0, 0), Core::C2DPoint(5, 2), Core::C2DPoint(-3, 900)})
            EXPECT_EQ(canvas.HitTest(point), flag);
        EXPECT_EQ(canvas.SetOpacity(0.5), flag);
        EXPECT_TRUE(canvas.IsTransparent());
    }
}

TEST(CScriptCanvasGraphics, DrawsNothingOnceDisconnected)
{
    CLineScript script;
    CScriptCanvasGraphics canvas(&script, false, false);
    canvas.Disconnect();
    Graphics::CDIBBitmap target(Core::C2DSize(20, 10), 32);
    // The surface made by DrawOn() lives until the end of this statement, which is long enough for
    // the draw.
    canvas.Draw(*DrawOn(target));
    EXPECT_EQ(script.runs, 0);
}

} // namespace
