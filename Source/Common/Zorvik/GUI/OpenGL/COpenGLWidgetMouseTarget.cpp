// The 3-D view's mouse: trackball, pan, wheel and reset.
#include "Zorvik/GUI/OpenGL/COpenGLWidget.h"

#include "Zorvik/GUI/IEvent.h"

#include "Platform/GL/GLCalls.h"

#include <algorithm>
#include <cmath>

namespace Zorvik::GUI::OpenGL {

namespace {

// The cross product of two unit vectors is as long as the sine of their angle, so Rotate ignores
// turns below about 0.0025 degrees.
constexpr double shortestAxis = 4.37114e-05;
// Stands in for the model-view matrix, so the GLU calls work in eye coordinates, where the
// translation is measured.
const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

} // namespace

// The qualified call gets the plain widget's target; an unqualified one would reach the view's
// override, which returns this very object while it is being built.
COpenGLWidget::CMouseTarget::CMouseTarget(COpenGLWidget& view)
    : GUI::CMouseTarget(view.CWidget::GetMouseTarget()), m_view(view)
{
}

void COpenGLWidget::CMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
    // Stays open until the button goes up, so the whole drag counts as one gesture.
    m_view.m_capture.BeginCapture();
    m_lastPoint = event.GetPosition();
    m_dragging = true;
}

void COpenGLWidget::CMouseTarget::OnLeftButtonUp(const IMouseEvent&)
{
    m_dragging = false;
    m_view.m_capture.EndCapture();
}

void COpenGLWidget::CMouseTarget::OnRightButtonDown(const IMouseEvent&)
{
    m_view.m_capture.BeginCapture();
    m_view.ResetViewpoint();
    m_view.m_capture.EndCapture();
}

// Away from the user moves the scene away, held between -10 and 0.
void COpenGLWidget::CMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    m_view.m_capture.BeginCapture();
    const float step = event.IsModifierDown(kModifierShift) ? 0.03f : 0.3f;
    // From -5, a delta of 2 gives -5 - 2 * 0.3 = -5.6, or -5.06 with Shift. At a limit the clamped
    // value equals the stored one, and SetTranslateZ neither repaints nor tells.
    float z = m_view.m_translation[2] - static_cast<float>(event.GetDelta()) * step;
    z = std::min(std::max(z, -10.0f), 0.0f);
    m_view.SetTranslateZ(z);
    m_view.m_capture.EndCapture();
}

// Never a drag and drop on the view.
bool COpenGLWidget::CMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
    if (!m_dragging)
        return true;
    const Core::C2DPoint point = event.GetPosition();
    const Core::C2DSize size = m_view.GetSize();
    // MapToSphere divides by width - 1 and height - 1, so a side of 1 must not get through.
    if (size.width > 1 && size.height > 1) {
        int viewport[4] = {0, 0, 0, 0};
        double projection[16] = {};
        // Reads back what OnGLSize set. The context is released before Rotate, which makes it
        // current again itself, as these calls don't nest.
        m_view.MakeCurrent();
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        m_view.ReleaseCurrent();
        // Asked anew at each move, so one drag can change between sliding and turning.
        if (event.IsModifierDown(kModifierControl) || (event.IsButtonDown(kMouseLeft) && event.IsButtonDown(kMouseRight)))
            Pan(point, viewport, projection);
        else
            Rotate(point, viewport, projection);
    }
    // Each move is measured from the one before, not from where the button went down.
    m_lastPoint = point;
    return true;
}

// The window y is not flipped here, hence the sign of the y step.
void COpenGLWidget::CMouseTarget::Pan(const Core::C2DPoint& to, const int viewport[4], const double projection[16])
{
    // Both points are taken on the plane at the scene's present depth, so a point on that plane
    // keeps up with the pointer, near or far.
    const CVector a = UnprojectToPlane(m_lastPoint, viewport, projection);
    const CVector b = UnprojectToPlane(to, viewport, projection);
    m_view.SetTranslateX(m_view.m_translation[0] + b.x - a.x);
    m_view.SetTranslateY(m_view.m_translation[1] - (b.y - a.y));
}

void COpenGLWidget::CMouseTarget::Rotate(const Core::C2DPoint& to, const int viewport[4], const double projection[16])
{
    double windowX = 0.0;
    double windowY = 0.0;
    double windowZ = 0.0;
    // The trackball is centred where the scene's origin appears in the window, so it follows a
    // scene that has been slid aside. OpenGL counts window y from the bottom, mouse positions from
    // the top, hence the height minus y.
    gluProject(m_view.m_translation[0], m_view.m_translation[1], m_view.m_translation[2], identity, projection,
               viewport, &windowX, &windowY, &windowZ);
    const Core::C2DPoint centre(static_cast<int>(windowX), static_cast<int>(m_view.GetSize().height - windowY));
    const CVector s = MapToSphere(m_lastPoint, centre);
    const CVector t = MapToSphere(to, centre);
    // Rounding can push the product of two unit vectors just past 1, where acos gives not a
    // number.
    const float dot = std::min(std::max(s.x * t.x + s.y * t.y + s.z * t.z, -1.0f), 1.0f);
    const float angle = static_cast<float>(std::acos(dot) * 180.0 * 0.3183098861837907);
    // The cross product is perpendicular to both directions: the axis that carries s to t.
    CVector axis{s.y * t.z - s.z * t.y, s.z * t.x - s.x * t.z, s.x * t.y - s.y * t.x};
    const double length = std::sqrt(static_cast<double>(axis.x) * axis.x + static_cast<double>(axis.y) * axis.y
                                    + static_cast<double>(axis.z) * axis.z);
    // Both points map to nearly the same direction: there is no axis to divide by, and nothing is
    // stored or told.
    if (length <= shortestAxis)
        return;
    axis = CVector{static_cast<float>(axis.x / length), static_cast<float>(axis.y / length),
                   static_cast<float>(axis.z / length)};
    CMatrix4 turned{};
    m_view.MakeCurrent();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // The new turn is multiplied in before the present rotation, so it acts after it, about the
    // window's axes rather than the scene's turned ones. The matrix stack serves only as a
    // calculator here, and the pop restores it.
    glRotatef(angle, axis.x, axis.y, axis.z);
    const CMatrix4 current = MakeRotationMatrix(m_view.GetAngles());
    glMultMatrixf(current.data());
    glGetFloatv(GL_MODELVIEW_MATRIX, turned.data());
    glPopMatrix();
    m_view.ReleaseCurrent();
    // The angles are stored together, then follow one repaint and the three rotation events.
    m_view.SetRotation(GetRotationAngles(turned));
    m_view.Invalidate();
    m_view.NotifyRotation();
}

COpenGLWidget::CMouseTarget::CVector COpenGLWidget::CMouseTarget::UnprojectToPlane(const Core::C2DPoint& point,
                                                                                     const int viewport[4],
                                                                                     const double projection[16]) const
{
    const float planeZ = m_view.m_translation[2];
    double n[3] = {};
    double f[3] = {};
    // Depth 0 is the near plane and depth 1 the far one; the two results span the line of sight
    // through the point.
    gluUnProject(point.x, point.y, 0.0, identity, projection, viewport, &n[0], &n[1], &n[2]);
    gluUnProject(point.x, point.y, 1.0, identity, projection, viewport, &f[0], &f[1], &f[2]);
    CVector result{0.0f, 0.0f, planeZ};
    if (n[2] != f[2]) {
        // The fraction of the way from near to far at which the line meets the plane: from -0.1 to
        // -100 with the plane at -5.1, t = 5 / 99.9, about 0.05. Equal depths would divide by
        // zero, so x and y then stay 0.
        const auto t = static_cast<float>((n[2] - planeZ) / (n[2] - f[2]));
        result.x = static_cast<float>(n[0] + (f[0] - n[0]) * t);
        result.y = static_cast<float>(n[1] + (f[1] - n[1]) * t);
    }
    return result;
}

COpenGLWidget::CMouseTarget::CVector COpenGLWidget::CMouseTarget::MapToSphere(const Core::C2DPoint& point,
                                                                                const Core::C2DPoint& centre) const
{
    const Core::C2DSize size = m_view.GetSize();
    // In a window 401 wide and high with the centre at (200, 200), the point (300, 200) gives a =
    // 200 / 400 = 0.5, b = 0 and z = sqrt(0.75), about 0.87. The sign of b turns the downward
    // window y upward.
    const float a = 2.0f * static_cast<float>(point.x - centre.x) / static_cast<float>(size.width - 1);
    const float b = -2.0f * static_cast<float>(point.y - centre.y) / static_cast<float>(size.height - 1);
    const float rest = 1.0f - a * a - b * b;
    // Beyond the sphere's outline z is 0, and the division by the length below brings the point
    // back to the rim.
    CVector v{a, b, rest > 0.0f ? std::sqrt(rest) : 0.0f};
    const double length = std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y
                                    + static_cast<double>(v.z) * v.z);
    if (length <= shortestAxis)
        return CVector{};
    return CVector{static_cast<float>(v.x / length), static_cast<float>(v.y / length), static_cast<float>(v.z / length)};
}

} // namespace Zorvik::GUI::OpenGL
