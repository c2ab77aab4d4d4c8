// Draws the pictures of the Gain example's skin through the framework's drawing surface:
//
//   zorvik-draw-gain-skin FOLDER
//
// writes into FOLDER the panel "panel.png", the knob's film strip "knob.png" (one frame per
// half decibel of the -24..24 dB gain) and the meter's "meter.png" (one frame per decibel of
// the -60..0 dB peak). Each file is written beside its name and renamed, so that a failed run
// leaves no half-written picture. The frame counts are those the skin states.

#include "Zorvik/Graphics/BitmapSurfaces.h"
#include "Zorvik/Graphics/CCairoBitmap.h"
#include "Zorvik/Graphics/DrawEnums.h"
#include "Zorvik/Graphics/IDrawSurface.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

using Zorvik::Graphics::IDrawSurface;

constexpr int kPanelWidth = 200, kPanelHeight = 150;
constexpr int kKnobSize = 64, kKnobFrames = 97;
constexpr int kMeterWidth = 16, kMeterHeight = 110, kMeterFrames = 61;
// Where the skin places the knob and the meter on the panel.
constexpr int kKnobX = 36, kKnobY = 34;
constexpr int kMeterX = 148, kMeterY = 16;

// The knob turns through 270 degrees, from lower left (135 degrees, clockwise from +x) to
// lower right; 0 dB points straight up.
constexpr double kKnobStartAngle = 135.0, kKnobSweep = 270.0;

void SetColor(IDrawSurface& surface, std::uint32_t rgb, double alpha = 1.0)
{
    surface.GetSource().SetRGBA(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

void FillRoundedRectangle(IDrawSurface& surface, double x, double y, double width, double height, double radius)
{
    auto& path = surface.GetPath();
    path.Clear();
    path.Arc(x + width - radius, y + radius, radius, -90, 0);
    path.Arc(x + width - radius, y + height - radius, radius, 0, 90);
    path.Arc(x + radius, y + height - radius, radius, 90, 180);
    path.Arc(x + radius, y + radius, radius, 180, 270);
    path.Close();
    surface.FillPath();
    path.Clear();
}

void DrawCentredText(IDrawSurface& surface, const char* text, double centreX, double baseline)
{
    const auto extents = surface.GetFont().GetTextExtents(text, 0);
    auto& path = surface.GetPath();
    path.Clear();
    path.MoveTo(centreX - extents.width / 2, baseline);
    surface.WriteText(text);
    path.Clear();
}

void DrawPanel(IDrawSurface& surface)
{
    std::unique_ptr<Zorvik::Graphics::IGradientDrawPattern> shade(surface.GetPatterns().NewLinearGradient(0, 0, 0, kPanelHeight));
    if (shade == nullptr)
        return;
    shade->AddColorStopRGB(0.0, 0.22, 0.24, 0.27);
    shade->AddColorStopRGB(1.0, 0.12, 0.13, 0.15);
    shade->SelectAsSource();
    surface.Paint();
    // A recess under the meter.
    SetColor(surface, 0x0B0C0E);
    FillRoundedRectangle(surface, kMeterX - 3, kMeterY - 3, kMeterWidth + 6, kMeterHeight + 6, 3);
    SetColor(surface, 0xC9CED6);
    surface.GetFont().SelectFontFace("sans-serif", Zorvik::Graphics::kFontSlantNormal, Zorvik::Graphics::kFontWeightBold);
    surface.GetFont().SetFontSize(11);
    DrawCentredText(surface, "GAIN", kKnobX + kKnobSize / 2.0, kKnobY + kKnobSize + 22);
    DrawCentredText(surface, "PEAK", kMeterX + kMeterWidth / 2.0, kMeterY + kMeterHeight + 18);
}

void DrawKnobFrame(IDrawSurface& surface, double position)
{
    const double centre = kKnobSize / 2.0;
    const double angle = kKnobStartAngle + kKnobSweep * position;
    const double top = kKnobStartAngle + kKnobSweep / 2;
    auto& path = surface.GetPath();
    surface.GetSettings().SetLineCap(CAIRO_LINE_CAP_ROUND);
    // The track of the whole travel, and the part from 0 dB to the value lit.
    surface.GetSettings().SetLineWidth(3.5);
    SetColor(surface, 0x0E0F11);
    path.Clear();
    path.Arc(centre, centre, 28, kKnobStartAngle, kKnobStartAngle + kKnobSweep);
    surface.StrokePath();
    SetColor(surface, 0xF2A541);
    path.Clear();
    if (angle >= top)
        path.Arc(centre, centre, 28, top, angle);
    else
        path.ArcNegative(centre, centre, 28, top, angle);
    surface.StrokePath();
    // The body, lit from above left.
    std::unique_ptr<Zorvik::Graphics::IGradientDrawPattern> body(
        surface.GetPatterns().NewRadialGradient(centre - 7, centre - 9, 2, centre, centre, 23));
    if (body != nullptr) {
        body->AddColorStopRGB(0.0, 0.55, 0.58, 0.62);
        body->AddColorStopRGB(1.0, 0.20, 0.21, 0.24);
        body->SelectAsSource();
    }
    path.Clear();
    path.Arc(centre, centre, 22, 0, 360);
    surface.FillPath();
    // The pointer.
    surface.GetTransform().Translate(centre, centre);
    surface.GetTransform().Rotate(angle);
    surface.GetSettings().SetLineWidth(3);
    SetColor(surface, 0xF4F5F7);
    path.Clear();
    path.MoveTo(8, 0);
    path.LineTo(19, 0);
    surface.StrokePath();
    path.Clear();
}

// Segments light from the bottom up to the level: green below -12 dB, yellow below -3 dB, red
// above.
void DrawMeterFrame(IDrawSurface& surface, double position)
{
    constexpr int kSegments = 36;
    constexpr double kPitch = static_cast<double>(kMeterHeight) / kSegments;
    for (int i = 0; i < kSegments; ++i) {
        const double centre = (i + 0.5) / kSegments;
        const double decibels = -60.0 + 60.0 * centre;
        const std::uint32_t color = decibels < -12 ? 0x4CC26A : decibels < -3 ? 0xE8C547 : 0xE5533D;
        SetColor(surface, color, centre <= position ? 1.0 : 0.14);
        const double y = kMeterHeight - (i + 1) * kPitch;
        surface.GetPath().Clear();
        surface.GetPath().Rectangle(1, y + 0.5, kMeterWidth - 2, kPitch - 1);
        surface.FillPath();
    }
    surface.GetPath().Clear();
}

// A picture of width by height times frames, each frame drawn at its place from the top; the
// frame's position runs from 0 to 1.
bool WritePicture(const std::string& path, int width, int height, int frames,
                  const std::function<void(IDrawSurface&, double)>& draw)
{
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height * frames);
    Zorvik::Graphics::CCairoBitmap bitmap(image);
    cairo_surface_destroy(image);
    for (int frame = 0; frame < frames; ++frame) {
        const std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface());
        if (surface == nullptr)
            return false;
        surface->GetTransform().Translate(0, static_cast<double>(height) * frame);
        draw(*surface, frames > 1 ? static_cast<double>(frame) / (frames - 1) : 0.0);
        surface->Flush();
    }
    const std::string temporary = path + ".part";
    if (!Zorvik::Graphics::SaveBitmapAsPNG(bitmap, temporary.c_str())) {
        std::remove(temporary.c_str());
        return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const bool written =
        WritePicture(folder + "panel.png", kPanelWidth, kPanelHeight, 1, [](IDrawSurface& s, double) { DrawPanel(s); }) &&
        WritePicture(folder + "knob.png", kKnobSize, kKnobSize, kKnobFrames, DrawKnobFrame) &&
        WritePicture(folder + "meter.png", kMeterWidth, kMeterHeight, kMeterFrames, DrawMeterFrame);
    // The program owns its process, unlike a module: it lets the font caches go, so that a
    // sanitized build finds nothing left over at exit.
    cairo_debug_reset_static_data();
    FcFini();
    if (!written) {
        std::fprintf(stderr, "%s: cannot write the pictures into %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
