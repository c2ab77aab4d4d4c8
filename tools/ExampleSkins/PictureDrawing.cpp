/*
 * Draws shapes and text on a drawing surface and writes strips of frames as PNG files.
 * WritePicture makes one tall image, lets the callback draw each frame through a shifted surface,
 * then passes the image to WriteUnfilteredPng. The helpers work on the surface's current state:
 * colour and font must be set before text is drawn, and the path is left empty after each fill or
 * text.
 */
#include "PictureDrawing.h"
#include "UnfilteredPng.h"

#include "Platform/System/FileWriting.h"
#include "Zorvik/Graphics/CCairoBitmap.h"
#include "Zorvik/Graphics/DrawEnums.h"

#include <cairo.h>

#include <memory>

namespace ExampleSkins {

void SetColor(IDrawSurface& surface, std::uint32_t rgb, double alpha)
{
    // Each byte is scaled to 0..1: 0xF2A541 gives about 0.949, 0.647 and 0.255.
    surface.GetSource().SetRGBA(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

void FillRoundedRectangle(IDrawSurface& surface, double x, double y, double width, double height, double radius)
{
    auto& path = surface.GetPath();
    path.Clear();
    // The four quarter arcs run clockwise from the top right corner, in degrees, and the straight
    // edges come from joining them. A radius of half the side gives a circle, as with 8 by 8 and
    // radius 4.
    path.Arc(x + width - radius, y + radius, radius, -90, 0);
    path.Arc(x + width - radius, y + height - radius, radius, 0, 90);
    path.Arc(x + radius, y + height - radius, radius, 90, 180);
    path.Arc(x + radius, y + radius, radius, 180, 270);
    path.Close();
    surface.FillPath();
    path.Clear();
}

void SelectFont(IDrawSurface& surface, double size, bool bold)
{
    surface.GetFont().SelectFontFace("sans-serif", Zorvik::Graphics::kFontSlantNormal,
                                     bold ? Zorvik::Graphics::kFontWeightBold : Zorvik::Graphics::kFontWeightNormal);
    surface.GetFont().SetFontSize(size);
}

namespace {

void DrawTextAt(IDrawSurface& surface, const char* text, double x, double baseline)
{
    auto& path = surface.GetPath();
    path.Clear();
    path.MoveTo(x, baseline);
    surface.WriteText(text);
    path.Clear();
}

} // namespace

void DrawCentredText(IDrawSurface& surface, const char* text, double centreX, double baseline)
{
    // The width is measured in the font selected now, so SelectFont has to come before this call.
    DrawTextAt(surface, text, centreX - surface.GetFont().GetTextExtents(text, 0).width / 2, baseline);
}

void DrawRightAlignedText(IDrawSurface& surface, const char* text, double rightX, double baseline)
{
    DrawTextAt(surface, text, rightX - surface.GetFont().GetTextExtents(text, 0).width, baseline);
}

bool WritePicture(const std::string& path, int width, int height, int frames,
                  const std::function<void(IDrawSurface&, double)>& draw)
{
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height * frames);
    bool drawn = true;
    {
        Zorvik::Graphics::CCairoBitmap bitmap(image);
        for (int frame = 0; frame < frames && drawn; ++frame) {
            const std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface());
            drawn = surface != nullptr;
            if (!drawn)
                break;
            // The shift relies on a new surface starting untransformed, as a callback such as
            // DrawKnobFrame leaves its own translation and rotation behind. It does not clip: with
            // a height of 72, frame 2 starts at 144, and a callback must keep within its own
            // frame.
            surface->GetTransform().Translate(0, static_cast<double>(height) * frame);
            // Dividing by frames - 1 makes the last frame exactly 1: of 97 frames, frame 48 gets
            // 0.5. A single frame gets 0, which avoids dividing by zero.
            draw(*surface, frames > 1 ? static_cast<double>(frame) / (frames - 1) : 0.0);
            surface->Flush();
        }
    }
    const bool written = drawn && Platform::WriteNamedFile(path.c_str(), ".zorvik-picture-", [image](const char* file) {
                                      return WriteUnfilteredPng(image, file);
                                  }) == Platform::EFileWriting::kWritten;
    cairo_surface_destroy(image);
    return written;
}

} // namespace ExampleSkins
