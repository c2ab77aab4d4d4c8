#pragma once

#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace ProductX11Tests {

// The skin's layout in its own pixels: a spacer over the knob, leaving room for drags, and
// the meter under the knob.
constexpr int kSkinWidth = 40;
constexpr int kSpacerHeight = 40;
constexpr int kKnobSize = 40;
constexpr int kMeterHeight = 8;
constexpr int kKnobFrames = 31;
constexpr int kMeterFrames = 20;

// A film strip of frames stacked from top to bottom, each drawn by draw(cr, frame, frames).
template <typename Draw>
bool WriteStrip(const std::filesystem::path& path, int width, int height, int frames, Draw draw)
{
    cairo_surface_t* strip = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height * frames);
    cairo_t* cr = cairo_create(strip);
    for (int frame = 0; frame < frames; ++frame) {
        cairo_save(cr);
        cairo_translate(cr, 0, frame * height);
        cairo_rectangle(cr, 0, 0, width, height);
        cairo_clip(cr);
        draw(cr, frame, frames);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    const bool written = cairo_surface_write_to_png(strip, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(strip);
    return written;
}

// The editor's skin as a data folder holds it, "Skins/default.xml": a knob on the script's
// first parameter ("Gain") and a meter on its first output ("Peak"). The knob is a shaded disc
// with smooth edges over the skin's background, so that blending shows in the pixels.
inline bool WriteEditorSkin(const std::filesystem::path& dataFolder)
{
    const std::filesystem::path skins = dataFolder / "Skins";
    std::filesystem::create_directories(skins);
    const bool knob = WriteStrip(skins / "knob.png", kKnobSize, kKnobSize, kKnobFrames, [](cairo_t* cr, int frame, int frames) {
        const double centre = kKnobSize / 2.0;
        cairo_pattern_t* shade = cairo_pattern_create_radial(centre - 6, centre - 6, 2, centre, centre, centre);
        cairo_pattern_add_color_stop_rgba(shade, 0, 0.85, 0.85, 0.9, 1);
        cairo_pattern_add_color_stop_rgba(shade, 1, 0.2, 0.2, 0.3, 1);
        cairo_arc(cr, centre, centre, centre - 3, 0, 2 * M_PI);
        cairo_set_source(cr, shade);
        cairo_fill(cr);
        cairo_pattern_destroy(shade);
        const double angle = (-135.0 + 270.0 * frame / (frames - 1) - 90.0) * M_PI / 180.0;
        cairo_move_to(cr, centre, centre);
        cairo_line_to(cr, centre + (centre - 6) * std::cos(angle), centre + (centre - 6) * std::sin(angle));
        cairo_set_source_rgba(cr, 1, 0.5, 0, 0.8);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    const bool meter = WriteStrip(skins / "meter.png", kSkinWidth, kMeterHeight, kMeterFrames, [](cairo_t* cr, int frame, int frames) {
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        cairo_paint(cr);
        cairo_rectangle(cr, 1, 1, (kSkinWidth - 2) * frame / double(frames - 1), kMeterHeight - 2);
        cairo_set_source_rgb(cr, 0.1, 0.8, 0.2);
        cairo_fill(cr);
    });
    std::ofstream(skins / "default.xml")
        << "<SKIN><WIDGET width=\"" << kSkinWidth << "\" height=\"" << kSpacerHeight << "\"/>"
        << "<IMAGE_PARAM_KNOB param_id=\"dsp.input1\" image=\"" << (skins / "knob.png").string()
        << "\" images_count=\"" << kKnobFrames << "\"/>"
        << "<IMAGE_PARAM_METER param_id=\"dsp.output0\" image=\"" << (skins / "meter.png").string()
        << "\" images_count=\"" << kMeterFrames << "\"/></SKIN>";
    return knob && meter;
}

} // namespace ProductX11Tests
