/*
 * Offers the path under construction in a cairo context through the IDrawPath interface. The steps
 * change the context's own state, so fills, strokes and clips made on that context work on what
 * was added here. Copying is ruled out because the destructor gives back the one reference the
 * object holds.
 */
#pragma once

#include "Zorvik/CoreUtilities/CCodePageConverter.h"
#include "Zorvik/Graphics/IDrawPath.h"

#include <cairo.h>

namespace Zorvik::Graphics {

// The current path of a cairo context; holds a context reference of its own.
class CairoPath : public IDrawPath {
public:
    explicit CairoPath(cairo_t* context);
    ~CairoPath() override;
    CairoPath(const CairoPath&) = delete;
    CairoPath& operator=(const CairoPath&) = delete;

    void MoveTo(double x, double y) override;
    void LineTo(double x, double y) override;
    void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) override;
    void Arc(double xc, double yc, double radius, double angle1, double angle2) override;
    void ArcNegative(double xc, double yc, double radius, double angle1, double angle2) override;
    void Rectangle(double x, double y, double width, double height) override;
    // The three relative steps count from the current point and do nothing while there is none.
    void RelMoveTo(double dx, double dy) override;
    void RelLineTo(double dx, double dy) override;
    void RelCurveTo(double dx1, double dy1, double dx2, double dy2, double dx3, double dy3) override;
    void Text(const char* text) override;
    void NewSubPath() override;
    void Close() override;
    void Clear() override;
    CDrawRectangle GetExtents() const override;

    // Moves the path to another context (its owner's replacement).
    void ReplaceContext(cairo_t* context);

private:
    // Holds one counted reference at all times; ReplaceContext swaps it and the destructor
    // releases it.
    cairo_t* m_context;
    CoreUtilities::CCodePageConverter m_converter;
};

} // namespace Zorvik::Graphics
