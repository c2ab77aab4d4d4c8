// Draws the pictures the example skins share through the framework's drawing surface:
//
//   zorvik-draw-example-skins FOLDER
//
// writes into FOLDER the panel's shade and header strip, the knobs' film strips (97 frames, one
// per half decibel of the Gain example's -24..24 dB), the value and preset boxes, the bypass
// switch, the meter, its peak-hold marker and clip light (61 frames, one per decibel of the
// -60..0 dB peak), the meter's scale and the frame of a response graph. The sizes and frame
// counts are those the skins state.

#include "PictureDrawing.h"

#include "Zorvik/Graphics/DrawEnums.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace ExampleSkins;

constexpr int kKnobSize = 72, kKnobFrames = 97;
constexpr int kMeterWidth = 14, kMeterHeight = 150, kMeterFrames = 61;
// The scale's labels reach half a line beyond the meter's ends.
constexpr int kScaleWidth = 34, kScaleOverhang = 6;
constexpr int kGraphWidth = 232, kGraphHeight = 142;

// The knob turns through 270 degrees, from lower left (135 degrees, clockwise from +x) to
// lower right.
constexpr double kKnobStartAngle = 135.0, kKnobSweep = 270.0;
constexpr std::uint32_t kAccent = 0xF2A541, kLabel = 0xC9CED6, kRecess = 0x0B0C0E;

void DrawShade(IDrawSurface& surface, double height, double top, double bottom)
{
    std::unique_ptr<Zorvik::Graphics::IGradientDrawPattern> shade(surface.GetPatterns().NewLinearGradient(0, 0, 0, height));
    if (shade == nullptr)
        return;
    shade->AddColorStopRGB(0.0, top, top + 0.02, top + 0.05);
    shade->AddColorStopRGB(1.0, bottom, bottom + 0.01, bottom + 0.03);
    shade->SelectAsSource();
    surface.Paint();
}

// A dark recess with a lighter lower edge, as cut into the panel.
void DrawRecess(IDrawSurface& surface, double width, double height)
{
    SetColor(surface, 0x3A3E45);
    FillRoundedRectangle(surface, 0, 0, width, height, 3);
    SetColor(surface, kRecess);
    FillRoundedRectangle(surface, 0, 0, width, height - 1, 3);
}

// From the top position (the centre of the range) when centred, else from the start.
void DrawKnobFrame(IDrawSurface& surface, double position, bool centred)
{
    const double centre = kKnobSize / 2.0;
    const double angle = kKnobStartAngle + kKnobSweep * position;
    const double from = centred ? kKnobStartAngle + kKnobSweep / 2 : kKnobStartAngle;
    auto& path = surface.GetPath();
    surface.GetSettings().SetLineCap(CAIRO_LINE_CAP_ROUND);
    surface.GetSettings().SetLineWidth(4);
    SetColor(surface, kRecess);
    path.Clear();
    path.Arc(centre, centre, 32, kKnobStartAngle, kKnobStartAngle + kKnobSweep);
    surface.StrokePath();
    SetColor(surface, kAccent);
    path.Clear();
    if (angle >= from)
        path.Arc(centre, centre, 32, from, angle);
    else
        path.ArcNegative(centre, centre, 32, from, angle);
    surface.StrokePath();
    // The body, lit from above left.
    std::unique_ptr<Zorvik::Graphics::IGradientDrawPattern> body(
        surface.GetPatterns().NewRadialGradient(centre - 8, centre - 10, 2, centre, centre, 26));
    if (body != nullptr) {
        body->AddColorStopRGB(0.0, 0.55, 0.58, 0.62);
        body->AddColorStopRGB(1.0, 0.20, 0.21, 0.24);
        body->SelectAsSource();
    }
    path.Clear();
    path.Arc(centre, centre, 25, 0, 360);
    surface.FillPath();
    surface.GetTransform().Translate(centre, centre);
    surface.GetTransform().Rotate(angle);
    surface.GetSettings().SetLineWidth(3);
    SetColor(surface, 0xF4F5F7);
    path.Clear();
    path.MoveTo(9, 0);
    path.LineTo(22, 0);
    surface.StrokePath();
    path.Clear();
}

std::uint32_t MeterColor(double decibels)
{
    return decibels < -12 ? 0x4CC26A : decibels < -3 ? 0xE8C547 : 0xE5533D;
}

// Segments of 3 pixels light from the bottom up to the level: green below -12 dB, yellow below
// -3 dB, red above.
void DrawMeterFrame(IDrawSurface& surface, double position)
{
    // A rectangle, not a paint: a paint would cover the frames drawn before.
    SetColor(surface, kRecess);
    surface.GetPath().Clear();
    surface.GetPath().Rectangle(0, 0, kMeterWidth, kMeterHeight);
    surface.FillPath();
    constexpr int kSegments = kMeterHeight / 3;
    for (int i = 0; i < kSegments; ++i) {
        const double centre = (i + 0.5) / kSegments;
        SetColor(surface, MeterColor(-60.0 + 60.0 * centre), centre <= position ? 1.0 : 0.14);
        surface.GetPath().Clear();
        surface.GetPath().Rectangle(2, kMeterHeight - (i + 1) * 3.0, kMeterWidth - 4, 2);
        surface.FillPath();
    }
    surface.GetPath().Clear();
}

// A bright bar at the level, nothing at the bottom of the range.
void DrawHoldFrame(IDrawSurface& surface, double position)
{
    if (position <= 0)
        return;
    const double y = kMeterHeight * (1 - position);
    SetColor(surface, 0xF4F5F7);
    surface.GetPath().Clear();
    surface.GetPath().Rectangle(0, y < 2 ? 0 : y - 2, kMeterWidth, 2);
    surface.FillPath();
    surface.GetPath().Clear();
}

// The meter's decibels, right-aligned beside ticks at their levels.
void DrawMeterScale(IDrawSurface& surface)
{
    SelectFont(surface, 9, false);
    for (int decibels : {0, -6, -12, -24, -48}) {
        const double y = kScaleOverhang + kMeterHeight * (-decibels / 60.0);
        SetColor(surface, kLabel);
        const std::string text = std::to_string(decibels);
        DrawRightAlignedText(surface, text.c_str(), kScaleWidth - 7, y + 3.5);
        surface.GetPath().Clear();
        surface.GetPath().Rectangle(kScaleWidth - 5, y - 0.5, 5, 1);
        surface.FillPath();
    }
    surface.GetPath().Clear();
}

void DrawClipLight(IDrawSurface& surface, double lit)
{
    SetColor(surface, kRecess);
    FillRoundedRectangle(surface, 0, 0, kMeterWidth, 8, 2);
    SetColor(surface, 0xFF3B2F, lit > 0 ? 1.0 : 0.18);
    FillRoundedRectangle(surface, 1, 1, kMeterWidth - 2, 6, 2);
}

void DrawBypassFrame(IDrawSurface& surface, double on)
{
    SetColor(surface, 0x2C3036);
    FillRoundedRectangle(surface, 0, 0, 72, 22, 4);
    SetColor(surface, kRecess);
    FillRoundedRectangle(surface, 8, 7, 8, 8, 4);
    SetColor(surface, kAccent, on > 0 ? 1.0 : 0.15);
    FillRoundedRectangle(surface, 9, 8, 6, 6, 3);
    SetColor(surface, on > 0 ? kAccent : kLabel);
    SelectFont(surface, 10, true);
    DrawCentredText(surface, "BYPASS", 44, 15);
}

// The preset box: a recess with the menu's arrow at its right end.
void DrawPresetBox(IDrawSurface& surface)
{
    DrawRecess(surface, 168, 22);
    SetColor(surface, kLabel);
    auto& path = surface.GetPath();
    path.Clear();
    path.MoveTo(152, 9);
    path.LineTo(160, 9);
    path.LineTo(156, 14);
    path.Close();
    surface.FillPath();
    path.Clear();
}

bool WriteStill(const std::string& path, int width, int height, const std::function<void(IDrawSurface&)>& draw)
{
    return WritePicture(path, width, height, 1, [&draw](IDrawSurface& surface, double) { draw(surface); });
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
        WriteStill(folder + "panel.png", 4, 512, [](IDrawSurface& s) { DrawShade(s, 512, 0.20, 0.11); }) &&
        WriteStill(folder + "header.png", 4, 32, [](IDrawSurface& s) { DrawShade(s, 32, 0.09, 0.05); }) &&
        WritePicture(folder + "knob.png", kKnobSize, kKnobSize, kKnobFrames,
                     [](IDrawSurface& s, double position) { DrawKnobFrame(s, position, false); }) &&
        WritePicture(folder + "knob-centred.png", kKnobSize, kKnobSize, kKnobFrames,
                     [](IDrawSurface& s, double position) { DrawKnobFrame(s, position, true); }) &&
        WriteStill(folder + "value-box.png", 88, 22, [](IDrawSurface& s) { DrawRecess(s, 88, 22); }) &&
        WriteStill(folder + "preset-box.png", 168, 22, DrawPresetBox) &&
        WritePicture(folder + "bypass.png", 72, 22, 2, DrawBypassFrame) &&
        WritePicture(folder + "meter.png", kMeterWidth, kMeterHeight, kMeterFrames, DrawMeterFrame) &&
        WritePicture(folder + "meter-hold.png", kMeterWidth, kMeterHeight, kMeterFrames, DrawHoldFrame) &&
        WriteStill(folder + "meter-scale.png", kScaleWidth, kMeterHeight + 2 * kScaleOverhang, DrawMeterScale) &&
        WritePicture(folder + "clip.png", kMeterWidth, 8, 2, DrawClipLight) &&
        WriteStill(folder + "graph-box.png", kGraphWidth, kGraphHeight,
                   [](IDrawSurface& s) { DrawRecess(s, kGraphWidth, kGraphHeight); });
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
