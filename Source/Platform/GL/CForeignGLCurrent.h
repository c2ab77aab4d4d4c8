#pragma once

#include <EGL/egl.h>
#include <GL/glx.h>

namespace Platform {

// What the calling thread had current before the layer's GL drew: a host that draws its own
// interface with GL often keeps its context current on the thread that calls the editor. It is
// released while the layer's context is current (the thread can hold only one) and made
// current again, with its drawables, when the layer's context is released.
class CForeignGLCurrent {
public:
    // Remembers and releases what is current of GLX and of EGL (with the bound EGL API).
    void Save();
    // Makes the remembered contexts current again; true when there was nothing to restore.
    bool Restore();

private:
    bool m_saved = false;
    Display* m_glxDisplay = nullptr;
    GLXDrawable m_glxDraw = None;
    GLXDrawable m_glxRead = None;
    GLXContext m_glxContext = nullptr;
    EGLenum m_eglApi = EGL_NONE;
    EGLDisplay m_eglDisplay = EGL_NO_DISPLAY;
    EGLSurface m_eglDraw = EGL_NO_SURFACE;
    EGLSurface m_eglRead = EGL_NO_SURFACE;
    EGLContext m_eglContext = EGL_NO_CONTEXT;
};

} // namespace Platform
