/*
 * Samples a surface of the model on a grid and draws it as coloured quads in immediate-mode
 * OpenGL. The viewer supplies the axes and heights, and the gradient turns heights into colours. A
 * change in the viewer, a colour or the draw style leads to Invalidate, which asks for a new paint
 * while the object is visible. The sample buffers are refilled at each paint and carry nothing
 * from one to the next.
 */
#include "Zorvik/GUI/OpenGL/C3DColorSurface.h"

#include "Platform/GL/GLCalls.h"

#include <algorithm>

namespace Zorvik::DataModel::GUIWidgets {

namespace {

// The samples along an axis and the step between them.
void GetSampling(const Controls::IParamViewerConfig& axis, int& count, double& step)
{
    // Without a count (-1), 128 samples are taken, 1/127 apart.
    count = axis.GetPositionsCount() != -1 ? axis.GetPositionsCount() : 128;
    step = 1.0 / (count - 1);
    const double span = axis.GetVisiblePositionsCount();
    // The visible count replaces only the step: 11 visible positions put samples 0.1 apart, but
    // the number of samples stays the same.
    if (span > 1.0)
        step = 1.0 / (span - 1.0);
}

} // namespace

C3DColorSurface::C3DColorSurface(Objects::IConstCaptureSurface* surface) : m_viewer(surface)
{
    m_gradient.SetLowColor(m_lowColor);
    m_gradient.SetHighColor(m_highColor);
    m_viewer.GetChangedEvent()->Connect(GetChangeRelay());
}

C3DColorSurface::~C3DColorSurface()
{
    // The viewer still exists here; the relay belongs to the base class and outlives it.
    m_viewer.GetChangedEvent()->RemoveListener(GetChangeRelay());
}

void C3DColorSurface::SetLowColor(const Graphics::CRGBColor& color)
{
    if (color == m_lowColor)
        return;
    m_lowColor = color;
    // Drawing reads colours only from the gradient, so it has to follow the stored colour.
    m_gradient.SetLowColor(color);
    Invalidate();
}

void C3DColorSurface::SetHighColor(const Graphics::CRGBColor& color)
{
    if (color == m_highColor)
        return;
    m_highColor = color;
    m_gradient.SetHighColor(color);
    Invalidate();
}

void C3DColorSurface::SetDrawStyle(int style)
{
    if (style == m_drawStyle)
        return;
    m_drawStyle = style;
    Invalidate();
}

std::array<double, 3> C3DColorSurface::ColourOf(double height) const
{
    // A height of 1.3 takes the colour of 1.0 but is still drawn at 1.3.
    return m_gradient.GetGLColor(std::clamp(height, 0.0, 1.0));
}

void C3DColorSurface::Vertex(double x, double y, double z, const std::array<double, 3>& colour) const
{
    // GL gives a vertex the colour current when it is issued, so the colour goes first.
    glColor4d(colour[0], colour[1], colour[2], GetOpacity());
    glVertex3d(x, y, z);
}

// Each sample is taken once: a column of heights and colours is kept and becomes the left
// edge of the next column of quads. Heights are not limited, only their colours.
void C3DColorSurface::DrawObject()
{
    const Controls::IParamViewerConfig& xAxis = m_viewer.GetXConfig();
    const Controls::IParamViewerConfig& yAxis = m_viewer.GetYConfig();
    int nx = 0;
    int ny = 0;
    double dx = 0.0;
    double dy = 0.0;
    GetSampling(xAxis, nx, dx);
    GetSampling(yAxis, ny, dy);
    // Fewer than two samples on an axis make no quad, and the code below reads m_heights[0]
    // unchecked.
    if (nx < 2 || ny < 2)
        return;
    // Set before glBegin, as GL refuses a mode change between glBegin and glEnd.
    glPolygonMode(GL_FRONT_AND_BACK, m_drawStyle == kPoints ? GL_POINT : m_drawStyle == kWireframe ? GL_LINE : GL_FILL);
    glBegin(GL_QUADS);
    m_heights.assign(static_cast<std::size_t>(ny), 0.0);
    m_colours.assign(static_cast<std::size_t>(ny), {0.0, 0.0, 0.0});
    double x0 = xAxis.GetMinPosition(false);
    const double y0 = yAxis.GetMinPosition(false);
    double y = y0;
    for (std::size_t j = 0; j < m_heights.size(); ++j, y += dy) {
        m_heights[j] = m_viewer.GetSurfacePosition(x0, y, false);
        m_colours[j] = ColourOf(m_heights[j]);
    }
    double x1 = x0;
    for (int column = 1; column < nx; ++column) {
        x1 += dx;
        y = y0;
        double z = m_viewer.GetSurfacePosition(x1, y, false);
        // The old first sample is saved before the new column overwrites it, as it is still a
        // corner of the first quad.
        double oldHeight = m_heights[0];
        std::array<double, 3> oldColour = m_colours[0];
        m_heights[0] = z;
        m_colours[0] = ColourOf(z);
        // At step j the buffers hold the new column up to j and the old one from j + 1 on;
        // oldHeight and oldColour keep the old sample j. The four vertices go round the quad, so
        // its edges do not cross.
        for (std::size_t j = 0; j + 1 < m_heights.size(); ++j) {
            const double y1 = y + dy;
            Vertex(x0, y, oldHeight, oldColour);
            Vertex(x1, y, z, m_colours[j]);
            const double next = m_viewer.GetSurfacePosition(x1, y1, false);
            const std::array<double, 3> nextColour = ColourOf(next);
            Vertex(x1, y1, next, nextColour);
            Vertex(x0, y1, m_heights[j + 1], m_colours[j + 1]);
            oldHeight = m_heights[j + 1];
            oldColour = m_colours[j + 1];
            m_heights[j + 1] = next;
            m_colours[j + 1] = nextColour;
            y = y1;
            z = next;
        }
        x0 = x1;
    }
    glEnd();
}

} // namespace Zorvik::DataModel::GUIWidgets
