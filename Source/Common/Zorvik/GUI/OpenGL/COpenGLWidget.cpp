/*
 * Turns a stored translation, rotation and scale into the model-view matrix under which a scene is
 * drawn. The single-value setters go through SetValue, which stores, asks for a repaint and tells
 * listeners without touching OpenGL; the GL calls wait for the hooks, where the base class has the
 * context current. OnGLSize sets the projection and the lasting state that OnGLPaint relies on,
 * and OnGLPaint calls DrawScene. Angles are kept in radians and cross the public interface in
 * degrees.
 */
#include "Zorvik/GUI/OpenGL/COpenGLWidget.h"

#include "Platform/GL/GLCalls.h"

#include <cmath>

namespace Zorvik::GUI::OpenGL {

namespace {

constexpr double degreesToRadians = 0.017453292519943295;
// One over pi; ToDegrees supplies the 180 itself, so 1.5708 radians give 1.5708 * 180 * 0.31831 =
// 90 degrees.
constexpr double radiansToDegreesOverPi = 0.3183098861837907;

float ToRadians(float degrees)
{
    return static_cast<float>(degrees * degreesToRadians);
}

float ToDegrees(float radians)
{
    return static_cast<float>(radians * 180.0 * radiansToDegreesOverPi);
}

void Vertex(float x, float y, float z)
{
    glVertex3f(x, y, z);
}

void DrawPyramid()
{
    const float corners[4][3] = {{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}};
    glBegin(GL_TRIANGLES);
    for (int face = 0; face < 4; ++face) {
        const float* a = corners[face];
        // The remainder closes the ring: face 3 joins corner 3 to corner 0.
        const float* b = corners[(face + 1) % 4];
        glColor3f(1, 0, 0);
        Vertex(0, 1, 0);
        // Base corners alternate green and blue.
        glColor3f(0, face % 2 == 0 ? 1.0f : 0.0f, face % 2 == 0 ? 0.0f : 1.0f);
        Vertex(a[0], a[1], a[2]);
        // The opposite choice to that for a, so a corner shared by two faces keeps its colour:
        // corner 1 is blue as b of face 0 and as a of face 1.
        glColor3f(0, face % 2 == 0 ? 0.0f : 1.0f, face % 2 == 0 ? 1.0f : 0.0f);
        Vertex(b[0], b[1], b[2]);
    }
    glEnd();
}

void DrawCube()
{
    struct CFace {
        float r, g, b;
        float corners[4][3];
    };
    const CFace faces[6] = {
        {0, 1, 0, {{1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}}},         // top
        {1, 0.5f, 0, {{1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}}},  // bottom
        {1, 0, 0, {{1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}}},         // front
        {1, 1, 0, {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}}},     // back
        {0, 0, 1, {{-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}}},     // left
        {1, 0, 1, {{1, 1, -1}, {1, 1, 1}, {1, -1, 1}, {1, -1, -1}}},         // right
    };
    glBegin(GL_QUADS);
    for (const CFace& face : faces) {
        // The current colour stays in force until changed, so one call paints the four corners of
        // the face.
        glColor3f(face.r, face.g, face.b);
        for (const auto& corner : face.corners)
            Vertex(corner[0], corner[1], corner[2]);
    }
    glEnd();
}

} // namespace

COpenGLWidget::COpenGLWidget() : COpenGLWidgetBase(true), m_mouseTarget(*this)
{
}

void COpenGLWidget::SetValue(float& stored, float value, Core::CEventProvider* changed)
{
    // Not a number compares unequal even to itself, so it needs its own test. An equal value stops
    // here without repaint or event, which also ends the echo between two listeners that set each
    // other.
    if (std::isnan(value) || std::isnan(stored) || value == stored)
        return;
    // Stored before the event, so a listener that calls the getter reads the new value.
    stored = value;
    Invalidate();
    if (changed != nullptr)
        changed->Notify();
}

void COpenGLWidget::SetTranslateX(float value)
{
    SetValue(m_translation[0], value, &m_changed[0]);
}

void COpenGLWidget::SetTranslateY(float value)
{
    SetValue(m_translation[1], value, &m_changed[1]);
}

void COpenGLWidget::SetTranslateZ(float value)
{
    SetValue(m_translation[2], value, &m_changed[2]);
}

void COpenGLWidget::SetRotateX(float degrees)
{
    // Converted first, so SetValue compares radians with radians. The rotation events follow the
    // three translation events, hence index 3 for x.
    SetValue(m_rotation[0], ToRadians(degrees), &m_changed[3]);
}

void COpenGLWidget::SetRotateY(float degrees)
{
    SetValue(m_rotation[1], ToRadians(degrees), &m_changed[4]);
}

void COpenGLWidget::SetRotateZ(float degrees)
{
    SetValue(m_rotation[2], ToRadians(degrees), &m_changed[5]);
}

float COpenGLWidget::GetRotateX() const
{
    return ToDegrees(m_rotation[0]);
}

float COpenGLWidget::GetRotateY() const
{
    return ToDegrees(m_rotation[1]);
}

float COpenGLWidget::GetRotateZ() const
{
    return ToDegrees(m_rotation[2]);
}

void COpenGLWidget::SetXRatio(float ratio)
{
    // The ratios have no event; a change only repaints.
    SetValue(m_ratios[0], ratio, nullptr);
}

void COpenGLWidget::SetYRatio(float ratio)
{
    SetValue(m_ratios[1], ratio, nullptr);
}

void COpenGLWidget::SetZRatio(float ratio)
{
    SetValue(m_ratios[2], ratio, nullptr);
}

void COpenGLWidget::SetDefaultRotateX(float degrees)
{
    // Only remembered, in radians like the live rotation; nothing is redrawn until ResetViewpoint
    // copies it.
    m_defaultRotation[0] = ToRadians(degrees);
}

void COpenGLWidget::SetDefaultRotateY(float degrees)
{
    m_defaultRotation[1] = ToRadians(degrees);
}

void COpenGLWidget::SetDefaultRotateZ(float degrees)
{
    m_defaultRotation[2] = ToRadians(degrees);
}

void COpenGLWidget::ResetViewpoint()
{
    // Both triples are complete before the first event goes out, so no listener sees a half-reset
    // viewpoint. The ratios are left as they are.
    for (int axis = 0; axis < 3; ++axis) {
        m_rotation[axis] = m_defaultRotation[axis];
        m_translation[axis] = m_defaultTranslation[axis];
    }
    Invalidate();
    for (Core::CEventProvider& changed : m_changed)
        changed.Notify();
}

// Stores radians without repaint or event; the caller follows with Invalidate and NotifyRotation,
// so listeners see the three angles change together.
void COpenGLWidget::SetRotation(const CAngles& angles)
{
    m_rotation[0] = angles.x;
    m_rotation[1] = angles.y;
    m_rotation[2] = angles.z;
}

void COpenGLWidget::NotifyRotation()
{
    for (int axis = 3; axis < 6; ++axis)
        m_changed[axis].Notify();
}

void COpenGLWidget::OnGLSize()
{
    const Core::C2DSize size = GetSize();
    glViewport(0, 0, size.width, size.height);
    glMatrixMode(GL_PROJECTION);
    // gluPerspective multiplies onto the current matrix, so without this each resize would pile up
    // on the last projection.
    glLoadIdentity();
    // A window of no height keeps a square aspect rather than dividing by zero.
    const float aspect = size.height != 0 ? static_cast<float>(size.width) / static_cast<float>(size.height) : 1.0f;
    // The vertical angle stays 45 degrees and the width follows the aspect: 800 by 400 gives 2.
    // The eye is at the origin looking down negative z, so only what lies 0.1 to 100 in front of
    // it is seen.
    gluPerspective(45.0, aspect, 0.1f, 100.0);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glClearColor(0, 0, 0, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_POLYGON_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glEnable(0x809D); // GL_MULTISAMPLE
}

void COpenGLWidget::OnGLPaint()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // OpenGL applies the last matrix first: a vertex is scaled, then rotated, then translated. The
    // scene therefore turns about its own origin, and the translation runs along the window's axes
    // however it is turned.
    glTranslatef(m_translation[0], m_translation[1], m_translation[2]);
    const CMatrix4 rotation = MakeRotationMatrix(GetAngles());
    glMultMatrixf(rotation.data());
    glScalef(m_ratios[0], m_ratios[1], m_ratios[2]);
    DrawScene();
    // Drops whatever DrawScene multiplied onto the matrix, so its moves don't add up from paint to
    // paint.
    glPopMatrix();
}

void COpenGLWidget::DrawScene()
{
    glTranslatef(-1.5f, 0.0f, 0.0f);
    DrawPyramid();
    // Relative to the first move: -1.5 + 3 puts the cube at x = 1.5.
    glTranslatef(3.0f, 0.0f, 0.0f);
    glColor3f(0.5f, 0.5f, 1.0f);
    DrawCube();
}

} // namespace Zorvik::GUI::OpenGL
