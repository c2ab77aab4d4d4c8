#pragma once

#include "Zorvik/Core/CCapture.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/GUI/CMouseTarget.h"
#include "Zorvik/GUI/OpenGL/COpenGLWidgetBase.h"
#include "Zorvik/GUI/OpenGL/ViewRotation.h"

namespace Zorvik::GUI::OpenGL {

// An OpenGL widget that shows a 3-D scene through a movable viewpoint: perspective, then a
// translation, a rotation and a scale per axis. The left button turns the scene (a virtual
// trackball), with Control or with both buttons it slides it, the wheel moves it nearer or
// farther, and the right button returns to the default viewpoint. Every change of the
// translation or rotation is told by its event; the capture marks the user's gestures.
class COpenGLWidget : public COpenGLWidgetBase {
public:
    COpenGLWidget();

    void SetTranslateX(float value);
    void SetTranslateY(float value);
    void SetTranslateZ(float value);
    float GetTranslateX() const { return m_translation[0]; }
    float GetTranslateY() const { return m_translation[1]; }
    float GetTranslateZ() const { return m_translation[2]; }
    Core::IEventProvider* GetTranslateXChangedEvent() { return &m_changed[0]; }
    Core::IEventProvider* GetTranslateYChangedEvent() { return &m_changed[1]; }
    Core::IEventProvider* GetTranslateZChangedEvent() { return &m_changed[2]; }

    // In degrees.
    void SetRotateX(float degrees);
    void SetRotateY(float degrees);
    void SetRotateZ(float degrees);
    float GetRotateX() const;
    float GetRotateY() const;
    float GetRotateZ() const;
    Core::IEventProvider* GetRotateXChangedEvent() { return &m_changed[3]; }
    Core::IEventProvider* GetRotateYChangedEvent() { return &m_changed[4]; }
    Core::IEventProvider* GetRotateZChangedEvent() { return &m_changed[5]; }

    void SetXRatio(float ratio);
    void SetYRatio(float ratio);
    void SetZRatio(float ratio);
    float GetXRatio() const { return m_ratios[0]; }
    float GetYRatio() const { return m_ratios[1]; }
    float GetZRatio() const { return m_ratios[2]; }

    // Kept until ResetViewpoint.
    void SetDefaultTranslateX(float value) { m_defaultTranslation[0] = value; }
    void SetDefaultTranslateY(float value) { m_defaultTranslation[1] = value; }
    void SetDefaultTranslateZ(float value) { m_defaultTranslation[2] = value; }
    void SetDefaultRotateX(float degrees);
    void SetDefaultRotateY(float degrees);
    void SetDefaultRotateZ(float degrees);
    // The defaults become the viewpoint; all six events are told, changed or not.
    void ResetViewpoint();

    Core::ICapture* GetCapture() { return &m_capture; }
    IMouseTarget* GetMouseTarget() override { return &m_mouseTarget; }

protected:
    void OnGLSize() override;
    void OnGLPaint() override;
    // The scene in model coordinates; here a test scene: a pyramid and a cube.
    virtual void DrawScene();

private:
    class CMouseTarget : public GUI::CMouseTarget {
    public:
        explicit CMouseTarget(COpenGLWidget& view);
        void OnLeftButtonDown(const IMouseEvent& event) override;
        void OnLeftButtonUp(const IMouseEvent& event) override;
        void OnRightButtonDown(const IMouseEvent& event) override;
        bool OnMouseDrag(const IMouseEvent& event) override;
        void OnMouseWheel(const IMouseWheelEvent& event) override;

    private:
        struct CVector {
            float x = 0.0f;
            float y = 0.0f;
            float z = 0.0f;
        };
        void Pan(const Core::C2DPoint& to, const int viewport[4], const double projection[16]);
        void Rotate(const Core::C2DPoint& to, const int viewport[4], const double projection[16]);
        CVector UnprojectToPlane(const Core::C2DPoint& point, const int viewport[4], const double projection[16]) const;
        CVector MapToSphere(const Core::C2DPoint& point, const Core::C2DPoint& centre) const;

        COpenGLWidget& m_view;
        bool m_dragging = false;
        Core::C2DPoint m_lastPoint;
    };

    // Stores a changed value (not a number on either side changes nothing), redraws and tells.
    void SetValue(float& stored, float value, Core::CEventProvider* changed);
    void SetRotation(const CAngles& angles);
    CAngles GetAngles() const { return CAngles{m_rotation[0], m_rotation[1], m_rotation[2]}; }
    void NotifyRotation();

    float m_translation[3] = {0.0f, 0.0f, 0.0f};
    float m_defaultTranslation[3] = {0.0f, 0.0f, 0.0f};
    float m_ratios[3] = {1.0f, 1.0f, 1.0f};
    float m_rotation[3] = {0.0f, 0.0f, 0.0f};
    float m_defaultRotation[3] = {0.0f, 0.0f, 0.0f};
    CMouseTarget m_mouseTarget;
    // Translation x, y, z, then rotation x, y, z.
    Core::CEventProvider m_changed[6];
    Core::CCapture m_capture;
};

} // namespace Zorvik::GUI::OpenGL
