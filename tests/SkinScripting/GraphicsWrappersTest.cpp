/*
 * Script commands draw on the fixture's canvas and the tests read back single pixels, while a few
 * tests call the binding functions from C++ to check lifetimes and refusals. Commands are added
 * first, then compiled together, and only then run. Rendering makes a surface current for just one
 * command, so tests that need to inspect the surface or keep it longer set up their own scope.
 */
#include "Zorvik/AppEngineAngelScript/GraphicsBindingFunctions.h"

#include "GraphicsScriptFixture.h"
#include "TempFolder.h"

#include <filesystem>

using namespace ZorvikTests;
namespace B = Zorvik::AppEngineAngelScript::GraphicsBinding;

namespace {

using GraphicsWrappersTest = CGraphicsScriptFixture;

TEST_F(GraphicsWrappersTest, ArcsAndRotationsTakeDegrees)
{
    // The quarter has its centre at (50, 50) and radius 40. The point (43, 77) is about 28 from
    // the centre, well within the radius, but at about 105 degrees, so it catches a sweep that
    // runs slightly too far.
    Core::ICommand* arc = AddRender("c.path.MoveTo(50, 50); c.path.Arc(50, 50, 40, 0, 90); c.path.Close(); c.FillPath();");
    // A quarter turn maps (x, y) to (50 - y, 50 + x), so the 30 x 10 rectangle covers x 40 to 50
    // and y 50 to 80. Taken as radians, 90 would be a turn of about 117 degrees and would miss
    // (48, 75).
    Core::ICommand* rotation = AddRender(
        "c.transform.Translate(50, 50); c.transform.Rotate(90); c.path.Rectangle(0, 0, 30, 10); c.FillPath();");
    ASSERT_TRUE(Compile()) << AllMessages();
    Render(arc);
    EXPECT_NE(Pixel(65, 65), 0u) << "the quarter between 0 and 90 degrees (down on the screen)";
    for (auto [x, y] : {std::pair{43, 77}, {35, 35}, {65, 35}})
        EXPECT_EQ(Pixel(x, y), 0u) << x << ", " << y << " lies outside the quarter";
    // The arc's quarter covers (65, 55), which must be empty after the second render.
    canvas.Clear();
    Render(rotation);
    EXPECT_NE(Pixel(48, 75), 0u) << "a quarter turn puts the rectangle below the origin";
    EXPECT_EQ(Pixel(65, 55), 0u) << "where it would lie unturned";
}

TEST_F(GraphicsWrappersTest, StrokeAndFillDrawTheSamePath)
{
    // The 6 wide stroke reaches 3 to each side of the edge at x = 20, so it covers 17 to 23. The
    // fill comes second and paints over the inner half, which leaves red only from 17 to 20; x =
    // 18 lies there.
    Core::ICommand* render = AddRender(R"(c.path.Rectangle(20, 20, 40, 40); c.settings.lineWidth = 6;
        c.source.SetRGB(1, 0, 0); c.StrokePath(); c.source.SetRGB(0, 0, 1); c.FillPath();)");
    ASSERT_TRUE(Compile()) << AllMessages();
    Render(render);
    EXPECT_EQ(Pixel(18, 40), kRed) << "the stroke's outer half";
    EXPECT_EQ(Pixel(40, 40), kBlue) << "the fill of the path the stroke kept";
}

TEST_F(GraphicsWrappersTest, ABitmapSourceShowsItsPointAtTheOrigin)
{
    // Canvas point (x, y) shows bitmap point (x + 10, y + 20). The red square spans 10 to 15 by 20
    // to 25 in the bitmap, so it lands in the canvas corner, and canvas point (35, 35) would need
    // bitmap point (45, 55), outside the 40 x 40 bitmap.
    Core::ICommand* render = AddRender(R"(Zv::Graphics::Bitmap@ b = Zv::Graphics::CreateBitmap(40, 40);
        Zv::Graphics::Context@ own = b.BuildContext();
        own.source.SetRGB(0, 0, 1); own.Paint();
        own.path.Rectangle(10, 20, 5, 5); own.source.SetRGB(1, 0, 0); own.FillPath();
        c.source.SetBitmap(b, 10, 20); c.Paint();)");
    ASSERT_TRUE(Compile()) << AllMessages();
    Render(render);
    EXPECT_EQ(Pixel(2, 2), kRed) << "the bitmap's point (12, 22)";
    EXPECT_EQ(Pixel(7, 2), kBlue) << "the bitmap's point (17, 22)";
    EXPECT_EQ(Pixel(35, 35), 0u) << "past the bitmap nothing repeats";
}

TEST_F(GraphicsWrappersTest, CompositingOperatorsReachTheSurfaceAsTheLibrarysNumbers)
{
    Core::ICommand* xorOperator = AddRender("c.settings.compositingOperator = Zv::Graphics::kDrawOpXor;");
    Core::ICommand* difference = AddRender("c.settings.compositingOperator = Zv::Graphics::kDrawOpDifference;");
    ASSERT_TRUE(Compile()) << AllMessages();
    // The surface is made here because the operator has to be read from its cairo context after
    // each command, and the fixture's render helper destroys its surface before returning.
    const std::unique_ptr<Graphics::IDrawSurface> surface = DrawOn(canvas);
    AppEngine::CCurrentDrawSurfaceScope render(surface.get());
    xorOperator->Execute();
    EXPECT_EQ(static_cast<int>(cairo_get_operator(ContextOf(*surface))), 11);
    difference->Execute();
    EXPECT_EQ(static_cast<int>(cairo_get_operator(ContextOf(*surface))), 23);
}

// Whatever a script keeps past a render, a context or a bitmap does nothing or stays valid.
TEST_F(GraphicsWrappersTest, WhatAScriptKeepsNeverReachesWhatIsGone)
{
    // The script's own handle to the mask bitmap goes at the inner brace, before the mask is
    // painted, so the mask has to keep the pixels alive by itself. The same holds for the 8 x 8
    // bitmap, whose context outlives the local handle.
    Core::ICommand* keep = AddCommand(R"(@kept = Zv::Graphics::GetCurrentContext(); @keptPath = kept.path;
        @keptPattern = kept.patterns.NewRGB(1, 0, 0);
        Zv::Graphics::Bitmap@ b = Zv::Graphics::CreateBitmap(8, 8);
        @keptBitmapContext = b.BuildContext();
        { Zv::Graphics::Bitmap@ dropped = Zv::Graphics::CreateBitmap(4, 4); kept.mask.SetBitmap(dropped); }
        kept.PaintWithMask();)");
    Core::ICommand* useLater = AddCommand(R"(kept.path.Rectangle(0, 0, 50, 50); kept.FillPath(); keptPath.MoveTo(1, 1);
        keptPattern.SelectAsSource(); kept.Paint();
        keptBitmapContext.path.Rectangle(0, 0, 4, 4); keptBitmapContext.FillPath();
        result = Zv::Graphics::GetCurrentContext() is null ? 1 : 0;)");
    ASSERT_TRUE(Compile(R"(Zv::Graphics::Context@ kept; Zv::Graphics::DrawPath@ keptPath;
        Zv::Graphics::DrawPattern@ keptPattern; Zv::Graphics::Context@ keptBitmapContext;)"))
        << AllMessages();
    {
        // Leaving this block ends the current-surface scope, then destroys the surface, then the
        // bitmap, so the kept handles refer to a render whose objects are all gone.
        Graphics::CDIBBitmap first(Core::C2DSize(20, 20), 32);
        const std::unique_ptr<Graphics::IDrawSurface> surface = DrawOn(first);
        AppEngine::CCurrentDrawSurfaceScope render(surface.get());
        keep->Execute();
    }
    EXPECT_TRUE(useLater->Execute()) << "outside any render";
    EXPECT_EQ(ValueOf("result"), 1.0) << "no current context outside a render";
    // Another surface is current now, yet the kept context must not draw on it. Its 50 x 50
    // rectangle and its full paint would both cover (10, 10).
    Render(useLater);
    EXPECT_EQ(Pixel(10, 10), 0u) << "a context of an earlier render draws nothing in a later one";
}

TEST_F(GraphicsWrappersTest, OnlyABitmapsContextDeletesItsSurface)
{
    auto* bitmap = B::CreateBitmap(10, 10, 32);
    AppEngineAngelScript::DrawSurfaceWrapper* own = B::BuildContext(bitmap);
    ASSERT_NE(own, nullptr);
    // The extra reference keeps the cairo context readable after the wrapper is released. A count
    // of 1 then means that only this reference remains.
    cairo_t* ownContext = cairo_reference(ContextOf(*own->GetSurface()));
    own->Release();
    EXPECT_EQ(cairo_get_reference_count(ownContext), 1u) << "the context's surface went with its last handle";
    cairo_destroy(ownContext);
    bitmap->Release();

    const std::unique_ptr<Graphics::IDrawSurface> surface = DrawOn(canvas);
    {
        AppEngine::CCurrentDrawSurfaceScope render(surface.get());
        // This handle is given back while the canvas's surface is still in use; drawing on the
        // surface afterwards shows that the release did not delete it.
        B::GetCurrentContext()->Release();
    }
    surface->GetSource().SetRGB(0, 0, 1);
    surface->Paint();
    EXPECT_EQ(Pixel(0, 0), kBlue) << "the canvas's surface outlives its script contexts";
}

TEST_F(GraphicsWrappersTest, BitmapsTheLayerRefusesHaveNoPixels)
{
    Tests::TempFolder folder;
    const std::string path = (folder.GetPath() / "image.png").string();
    // The sizes cover an empty width, one overlong side, and an area that would take 3.6 billion
    // bytes at 32 bits although both sides are shorter than 40000.
    for (auto [width, height] : {std::pair{0, 10}, {40000, 1}, {30000, 30000}}) {
        AppEngineAngelScript::BitmapWrapper* bitmap = B::CreateBitmap(width, height, 32);
        ASSERT_NE(bitmap, nullptr) << "a handle for any size";
        EXPECT_EQ(bitmap->bitmap->GetBits(), nullptr) << width << " x " << height;
        EXPECT_EQ(B::BuildContext(bitmap), nullptr);
        EXPECT_FALSE(B::SaveImageFile(*bitmap, path));
        bitmap->Release();
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(std::filesystem::is_empty(folder.GetPath())) << "no temporary file is left";
}

TEST_F(GraphicsWrappersTest, ASavedBitmapLoadsBack)
{
    Tests::TempFolder folder;
    const std::string path = (folder.GetPath() / "saved.png").string();
    // The file does not exist at the first load, so that must give null. The && chain then saves
    // before it loads again, and the result is 1 only if all three steps succeed.
    Core::ICommand* render = AddCommand(("Zv::Graphics::Bitmap@ b = Zv::Graphics::CreateBitmap(6, 3);"
                                         "Zv::Graphics::Bitmap@ back = Zv::Graphics::LoadImageFile(\"" + path + "\");"
                                         "result = back is null && Zv::Graphics::SaveImageFile(b, \"" + path + "\")"
                                         " && Zv::Graphics::LoadImageFile(\"" + path + "\").width == 6 ? 1 : 0;")
                                            .c_str());
    ASSERT_TRUE(Compile()) << AllMessages();
    render->Execute();
    EXPECT_EQ(ValueOf("result"), 1.0) << AllMessages();
}

} // namespace
