#include "Zorvik/GUI/OpenGL/C3DXYZCurves.h"

#include "Platform/GL/GLCalls.h"

#include <algorithm>

namespace Zorvik::DataModel::GUIWidgets {

C3DXYZCurves::C3DXYZCurves(Objects::IConstCaptureCurve* x, Objects::IConstCaptureCurve* y) : m_x(x), m_y(y)
{
    m_x.GetChangedEvent()->Connect(GetChangeRelay());
    m_y.GetChangedEvent()->Connect(GetChangeRelay());
}

C3DXYZCurves::~C3DXYZCurves()
{
    m_x.GetChangedEvent()->RemoveListener(GetChangeRelay());
    m_y.GetChangedEvent()->RemoveListener(GetChangeRelay());
}

void C3DXYZCurves::SetColor(const Graphics::CRGBColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    Invalidate();
}

// Each point is drawn at every paint: a count from a skin or the model cannot make a paint
// take seconds.
void C3DXYZCurves::SetPositionsCount(int count)
{
    count = std::clamp(count, 0, kMaxPositionsCount);
    if (count == m_positionsCount)
        return;
    m_positionsCount = count;
    Invalidate();
}

template <typename F>
void C3DXYZCurves::ForEachPoint(F&& point) const
{
    const Controls::IParamViewerConfig& xInput = m_x.GetXConfig();
    const Controls::IParamViewerConfig& yInput = m_y.GetXConfig();
    const int n = m_positionsCount;
    const double xStep = (xInput.GetMaxPosition(false) - xInput.GetMinPosition(false)) / (n - 1);
    const double yStep = (yInput.GetMaxPosition(false) - yInput.GetMinPosition(false)) / (n - 1);
    double a = xInput.GetMinPosition(false);
    double b = yInput.GetMinPosition(false);
    for (int i = 0; i < n; ++i, a += xStep, b += yStep)
        point(i, CPoint{m_x.GetCurvePosition(a, false), m_y.GetCurvePosition(b, false), (a + b) / 2.0});
}

void C3DXYZCurves::DrawObject()
{
    const int n = m_positionsCount;
    // A viewer bound to no curve has no outputs to ask for.
    if (n < 2 || m_x.GetCaptureObject() == nullptr || m_y.GetCaptureObject() == nullptr)
        return;
    const float red = m_color.red / 255.0f;
    const float green = m_color.green / 255.0f;
    const float blue = m_color.blue / 255.0f;
    glBegin(GL_LINES);
    glColor4f(red, green, blue, GetOpacity());
    ForEachPoint([&](int i, const CPoint& p) {
        glVertex3d(p.x, p.y, p.z);
        // Inner points end one segment and start the next.
        if (i != 0 && i != n - 1)
            glVertex3d(p.x, p.y, p.z);
    });
    glEnd();
    // Quads (axis, point i - 1, point i, axis); the last two vertices make no quad.
    glBegin(GL_QUADS);
    glColor4f(red, green, blue, GetOpacity() * 0.5f);
    const double cx = m_x.GetYConfig().GetDefaultPosition(false);
    const double cy = m_y.GetYConfig().GetDefaultPosition(false);
    ForEachPoint([&](int i, const CPoint& p) {
        if (i == 0)
            glVertex3d(cx, cy, p.z);
        glVertex3d(p.x, p.y, p.z);
        if (i > 0) {
            glVertex3d(cx, cy, p.z);
            glVertex3d(cx, cy, p.z);
            glVertex3d(p.x, p.y, p.z);
        }
    });
    glEnd();
}

} // namespace Zorvik::DataModel::GUIWidgets
