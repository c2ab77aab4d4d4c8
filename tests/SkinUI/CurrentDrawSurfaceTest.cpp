/*
 * Checks the per-thread record of the surface being drawn on, and the pass number that goes with
 * it. The plain setter returns the surface it replaces, which the caller puts back when its render
 * ends. The scope object does the same by its lifetime and also gives each render a pass number of
 * its own, with 0 meaning no render.
 */
#include "Zorvik/Graphics/BitmapSurfaces.h"
#include "Zorvik/Graphics/IDrawSurface.h"
#include "Zorvik/SkinEngine/UI/CurrentDrawSurface.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <memory>
#include <thread>

using namespace Zorvik::AppEngine;
using Zorvik::Graphics::IDrawSurface;

namespace {

// A small image to draw on; the drawing surface takes the image's reference.
struct CImageSurface {
    std::unique_ptr<IDrawSurface> surface{
        Zorvik::Graphics::CreateDrawSurfaceOn(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4))};
};

TEST(CurrentDrawSurface, IsSetOnlyForARenderAndOnlyOnItsThread)
{
    CImageSurface outer;
    CImageSurface inner;
    EXPECT_EQ(GetCurrentDrawSurface(), nullptr) << "outside any render";

    IDrawSurface* previous = SetCurrentDrawSurface(outer.surface.get());
    EXPECT_EQ(previous, nullptr);
    IDrawSurface* nested = SetCurrentDrawSurface(inner.surface.get());
    EXPECT_EQ(nested, outer.surface.get());

    // Starts as a real surface, so a null afterwards proves that the thread wrote it. The join
    // comes before the read.
    IDrawSurface* seenElsewhere = inner.surface.get();
    std::thread other([&] { seenElsewhere = GetCurrentDrawSurface(); });
    other.join();
    EXPECT_EQ(seenElsewhere, nullptr) << "another thread's editor does not see this surface";

    // Restored in reverse order, inner render first, each call putting back what its own set had
    // returned.
    SetCurrentDrawSurface(nested);
    EXPECT_EQ(GetCurrentDrawSurface(), outer.surface.get());
    SetCurrentDrawSurface(previous);
    EXPECT_EQ(GetCurrentDrawSurface(), nullptr);
}

TEST(CurrentDrawSurface, AScopeStartsAPassAndPutsTheEnclosingOneBack)
{
    CImageSurface outer;
    CImageSurface inner;
    EXPECT_EQ(GetCurrentDrawPass(), 0u);
    std::uint64_t outerPass = 0;
    {
        CCurrentDrawSurfaceScope outerRender(outer.surface.get());
        outerPass = GetCurrentDrawPass();
        EXPECT_NE(outerPass, 0u);
        {
            CCurrentDrawSurfaceScope innerRender(inner.surface.get());
            EXPECT_EQ(GetCurrentDrawSurface(), inner.surface.get());
            EXPECT_NE(GetCurrentDrawPass(), outerPass);
        }
        EXPECT_EQ(GetCurrentDrawSurface(), outer.surface.get());
        EXPECT_EQ(GetCurrentDrawPass(), outerPass) << "the outer render goes on";
    }
    EXPECT_EQ(GetCurrentDrawSurface(), nullptr);
    EXPECT_EQ(GetCurrentDrawPass(), 0u);
    // Declared after the images, so this scope ends before the surface it points to is destroyed.
    CCurrentDrawSurfaceScope again(outer.surface.get());
    EXPECT_NE(GetCurrentDrawPass(), outerPass) << "a pass number is never reused, even for the same surface";
    EXPECT_NE(GetCurrentDrawPass(), 0u);
}

} // namespace
