/*
 * Sets aside the GLX and EGL contexts current on a thread, so that other GL can run there, and
 * brings them back afterwards. Save records each context with its display and drawables, then
 * releases it; Restore makes them current from those fields and resets the object. Both must run
 * on the same thread, since current contexts belong to a thread.
 */
#include "Platform/GL/CForeignGLCurrent.h"

#include "Platform/GL/GLCalls.h"

namespace Platform {

namespace {

// GLX's current-context functions, from the GL library the layer opened; without them there is
// no GLX context to keep.
struct CGlxCurrentFunctions {
    CGlxCurrentFunctions()
    {
        getContext = reinterpret_cast<decltype(getContext)>(GetGLFunction("glXGetCurrentContext"));
        getDisplay = reinterpret_cast<decltype(getDisplay)>(GetGLFunction("glXGetCurrentDisplay"));
        getDraw = reinterpret_cast<decltype(getDraw)>(GetGLFunction("glXGetCurrentDrawable"));
        getRead = reinterpret_cast<decltype(getRead)>(GetGLFunction("glXGetCurrentReadDrawable"));
        makeCurrent = reinterpret_cast<decltype(makeCurrent)>(GetGLFunction("glXMakeContextCurrent"));
        // All five or none: a context released without the means to make it current again would be
        // lost to its owner.
        available = getContext != nullptr && getDisplay != nullptr && getDraw != nullptr && getRead != nullptr
                    && makeCurrent != nullptr;
    }

    decltype(&glXGetCurrentContext) getContext = nullptr;
    decltype(&glXGetCurrentDisplay) getDisplay = nullptr;
    decltype(&glXGetCurrentDrawable) getDraw = nullptr;
    decltype(&glXGetCurrentReadDrawable) getRead = nullptr;
    decltype(&glXMakeContextCurrent) makeCurrent = nullptr;
    bool available = false;
};

const CGlxCurrentFunctions& Glx()
{
    // Looked up once, on the first call, and shared by all threads.
    static const CGlxCurrentFunctions functions;
    return functions;
}

} // namespace

void CForeignGLCurrent::Save()
{
    *this = CForeignGLCurrent{};
    m_saved = true;
    const CGlxCurrentFunctions& glx = Glx();
    m_glxContext = glx.available ? glx.getContext() : nullptr;
    if (m_glxContext != nullptr) {
        // Read before the release below, after which GLX reports no display or drawables.
        m_glxDisplay = glx.getDisplay();
        m_glxDraw = glx.getDraw();
        m_glxRead = glx.getRead();
        glx.makeCurrent(m_glxDisplay, None, None, nullptr);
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
    // Without a Save, or after an earlier Restore, nothing is touched.
    if (!m_saved)
        return true;
    bool restored = true;
    // The API binding is put back even when no EGL context was current.
    if (m_eglApi != EGL_NONE)
        eglBindAPI(m_eglApi);
    if (m_eglContext != EGL_NO_CONTEXT)
        restored = eglMakeCurrent(m_eglDisplay, m_eglDraw, m_eglRead, m_eglContext) == EGL_TRUE;
    // The call stands before "&& restored" so that GLX is restored even when EGL failed; the
    // result is true only if both succeeded.
    if (m_glxContext != nullptr)
        restored = Glx().makeCurrent(m_glxDisplay, m_glxDraw, m_glxRead, m_glxContext) == True && restored;
    *this = CForeignGLCurrent{};
    return restored;
}

} // namespace Platform
