#pragma once

#include "Zorvik/Core/C2DRectangle.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/GUI/CWidget.h"

#include "Platform/GL/WGL.h"

namespace Zorvik::GUI::OpenGL {

// A native child widget that owns an OpenGL rendering context: its window is made with a
// pixel format (multisampled when wanted and the driver offers it), and the context is current
// only while one of the hooks runs (creation, destruction, sizing, painting) or between
// MakeCurrent and ReleaseCurrent. Contexts are never shared between widgets.
class COpenGLWidgetBase : public CWidget {
public:
    explicit COpenGLWidgetBase(bool multisample);

    bool CreateInWidget(IWidget& parent) override;
    void HandleEvent(INativeEvent& event) override;

    const char* GetVendor() const { return m_vendor.GetString(); }
    const char* GetRenderer() const { return m_renderer.GetString(); }
    const char* GetVersion() const { return m_version.GetString(); }
    Platform::HGLRC GetGLContext() const { return m_context; }
    // Paired within one operation.
    void MakeCurrent();
    void ReleaseCurrent();

protected:
    // Once after each creation that made a context, the context current.
    virtual void OnGLCreate() {}
    // At WM_DESTROY, before the context is deleted.
    virtual void OnGLDestroy() {}
    // After OnGLCreate, and at each WM_SIZE after the widget's own handling.
    virtual void OnGLSize() = 0;
    virtual void OnGLPaint() = 0;
    // Right after OnGLPaint, before the swap; the rectangle covers the widget from (0, 0).
    virtual void OnGLPaintOverlay(const Core::C2DRectangle&) {}

private:
    // Creates the window as every creation does: clipped children, no double clicks, its own DC.
    bool CreateWindowWithFormat(IWidget& parent);
    // Tries 4, then 2 samples; on success the window is made again with that format.
    bool RecreateMultisampled(IWidget& parent, Platform::HDC& dc, bool& created);
    void HandleCreate(INativeEvent& event);
    void HandleDestroy(INativeEvent& event);
    void HandleSize(INativeEvent& event);
    void HandlePaint(INativeEvent& event);

    Platform::PIXELFORMATDESCRIPTOR m_descriptor;
    Platform::HGLRC m_context = nullptr;
    Platform::HDC m_currentDC = nullptr;
    int m_pixelFormat = -1;
    Core::CCharString m_vendor;
    Core::CCharString m_version;
    Core::CCharString m_renderer;
    bool m_multisample;
};

} // namespace Zorvik::GUI::OpenGL
