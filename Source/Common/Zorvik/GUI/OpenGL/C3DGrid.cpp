#include "Zorvik/GUI/OpenGL/C3DGrid.h"

#include "Platform/GL/GLCalls.h"

namespace Zorvik::DataModel::GUIWidgets {

namespace {

struct CAxisLines {
    float start = 0.0f;
    float end = 0.0f;
    float origin = 0.0f;
    float step = 0.0f;
};

// Calls line(v) at each grid value: from the default up to the end, then from one step below
// the default down to the start; the quarter-step margin keeps the last line despite rounding.
template <typename F>
void ForEachGridValue(const CAxisLines& axis, F&& line)
{
    for (float v = axis.origin; v < axis.end + axis.step / 4; v += axis.step)
        line(v);
    for (float v = axis.origin - axis.step; v > axis.start - axis.step / 4; v -= axis.step)
        line(v);
}

} // namespace

C3DGrid::C3DGrid(Objects::IConstParamInfo* x, Objects::IConstParamInfo* y, Objects::IConstParamInfo* z)
    : m_axes{Controls::CParamViewerConfig(x), Controls::CParamViewerConfig(y), Controls::CParamViewerConfig(z)}
{
    for (Controls::CParamViewerConfig& axis : m_axes)
        axis.GetConfigChangedEvent()->AddListener(GetChangeRelay());
}

C3DGrid::~C3DGrid()
{
    for (Controls::CParamViewerConfig& axis : m_axes)
        axis.GetConfigChangedEvent()->RemoveListener(GetChangeRelay());
}

void C3DGrid::DrawObject()
{
    CAxisLines lines[3];
    for (int i = 0; i < 3; ++i) {
        const double n = m_axes[i].GetPositionsCount() != -1 ? m_axes[i].GetPositionsCount() : 11.0;
        // Nothing to draw, and no glEnd without its glBegin: that would leave a GL error for
        // whoever asks next.
        if (n <= 1.0)
            return;
        double step = 1.0 / (n - 1.0);
        const double span = m_axes[i].GetVisiblePositionsCount();
        if (span > 1.0)
            step = 1.0 / (span - 1.0);
        lines[i] = CAxisLines{static_cast<float>(m_axes[i].GetMinPosition(false)),
                              static_cast<float>(m_axes[i].GetMaxPosition(false)),
                              static_cast<float>(m_axes[i].GetDefaultPosition(false)), static_cast<float>(step)};
    }
    const CAxisLines& x = lines[0];
    const CAxisLines& y = lines[1];
    const CAxisLines& z = lines[2];
    glColor4f(m_color.red / 255.0f, m_color.green / 255.0f, m_color.blue / 255.0f, GetOpacity());
    glBegin(GL_LINES);
    ForEachGridValue(x, [&](float v) {
        glVertex3f(v, y.start, z.origin);
        glVertex3f(v, y.end, z.origin);
        glVertex3f(v, y.origin, z.start);
        glVertex3f(v, y.origin, z.end);
    });
    ForEachGridValue(y, [&](float v) {
        glVertex3f(x.start, v, z.origin);
        glVertex3f(x.end, v, z.origin);
        glVertex3f(x.origin, v, z.start);
        glVertex3f(x.origin, v, z.end);
    });
    ForEachGridValue(z, [&](float v) {
        glVertex3f(x.origin, y.start, v);
        glVertex3f(x.origin, y.end, v);
        glVertex3f(x.start, y.origin, v);
        glVertex3f(x.end, y.origin, v);
    });
    glEnd();
}

} // namespace Zorvik::DataModel::GUIWidgets
