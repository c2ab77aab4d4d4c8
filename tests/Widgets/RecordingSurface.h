#pragma once

#include "Zorvik/Core/C2DSize.h"
#include "Zorvik/Graphics/CairoDrawSurface.h"

#include "Widgets/SolidImages.h"

#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <string>

// An image and its cairo context, made before the surface that draws on them.
struct CCairoImage {
    explicit CCairoImage(Zorvik::Core::C2DSize size)
        : image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height)),
          context(cairo_create(image))
    {
    }
    ~CCairoImage()
    {
        cairo_destroy(context);
        cairo_surface_destroy(image);
    }
    CCairoImage(const CCairoImage&) = delete;
    CCairoImage& operator=(const CCairoImage&) = delete;

    cairo_surface_t* image;
    cairo_t* context;
};

// A drawing surface that logs what is stroked and written, in order: a stroke by the letter of
// its colour (Solid's letters) and its line, "R|10" for a vertical line at x 10, "R-5" for a
// horizontal one at y 5, "R/0,0-9,9" for any other, by its extents; a text by itself and the device point its label
// starts at, "0.5@25,0".
class CRecordingSurface : private CCairoImage, public Zorvik::Graphics::CairoDrawSurface {
public:
    explicit CRecordingSurface(Zorvik::Core::C2DSize size) : CCairoImage(size), CairoDrawSurface(context) {}

    void StrokePath() override
    {
        double x1, y1, x2, y2;
        cairo_path_extents(GetContext(), &x1, &y1, &x2, &y2);
        cairo_user_to_device(GetContext(), &x1, &y1);
        cairo_user_to_device(GetContext(), &x2, &y2);
        char entry[64];
        if (x1 == x2)
            std::snprintf(entry, sizeof entry, "%c|%d", SourceLetter(), static_cast<int>(std::floor(x1)));
        else if (y1 == y2)
            std::snprintf(entry, sizeof entry, "%c-%d", SourceLetter(), static_cast<int>(std::floor(y1)));
        else
            std::snprintf(entry, sizeof entry, "%c/%g,%g-%g,%g", SourceLetter(), x1, y1, x2, y2);
        Add(entry);
        ++strokes;
        CairoDrawSurface::StrokePath();
    }
    void WriteText(const char* text) override
    {
        double x = 0, y = 0;
        cairo_user_to_device(GetContext(), &x, &y);
        char at[64];
        std::snprintf(at, sizeof at, "@%d,%d", static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
        Add(std::string(text) + at);
        CairoDrawSurface::WriteText(text);
    }

    std::string log;
    int strokes = 0;

private:
    char SourceLetter() const
    {
        double r = 0, g = 0, b = 0, a = 0;
        cairo_pattern_get_rgba(cairo_get_source(GetContext()), &r, &g, &b, &a);
        const auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
        return Solid::Letter(0xFF000000u | byte(r) << 16 | byte(g) << 8 | byte(b));
    }
    void Add(const std::string& entry) { log += (log.empty() ? "" : " ") + entry; }
};
