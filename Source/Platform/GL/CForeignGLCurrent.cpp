#include "Platform/GL/CForeignGLCurrent.h"

namespace Platform {

void CForeignGLCurrent::Save()
{
    *this = CForeignGLCurrent{};
    m_saved = true;
    m_glxContext = glXGetCurrentContext();
    if (m_glxContext != nullptr) {
        m_glxDisplay = glXGetCurrentDisplay();
        m_glxDraw = glXGetCurrentDrawable();
        m_glxRead = glXGetCurrentReadDrawable();
        glXMakeContextCurrent(m_glxDisplay, None, None, nullptr);
    }
    m_eglApi = eglQueryAPI();
    m_eglContext = eglGetCurrentContext();
    if (m_eglContext != EGL_NO_CONTEXT) {
        m_eglDisplay = eglGetCurrentDisplay();
        m_eglDraw = eglGetCurrentSurface(EGL_DRAW);
        m_eglRead = eglGetCurrentSurface(EGL_READ);
        eglMakeCurrent(m_eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
}

bool CForeignGLCurrent::Restore()
{
    if (!m_saved)
        return true;
    bool restored = true;
    if (m_eglApi != EGL_NONE)
        eglBindAPI(m_eglApi);
    if (m_eglContext != EGL_NO_CONTEXT)
        restored = eglMakeCurrent(m_eglDisplay, m_eglDraw, m_eglRead, m_eglContext) == EGL_TRUE;
    if (m_glxContext != nullptr)
        restored = glXMakeContextCurrent(m_glxDisplay, m_glxDraw, m_glxRead, m_glxContext) == True && restored;
    *this = CForeignGLCurrent{};
    return restored;
}

} // namespace Platform
