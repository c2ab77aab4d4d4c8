#pragma once

// Declarations only: GL, GLU and EGL are opened at run time, the first time anything of them is
// called, so that a module holding OpenGL views loads (and a host's scan of it costs nothing) on
// a system whose GL libraries differ or are missing. Sources call them through GLCalls.h.
#include <EGL/egl.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <type_traits>

// The functions of each library that the framework calls.
#define ZORVIK_GL_FUNCTIONS(X) \
    X(glBegin) \
    X(glBindTexture) \
    X(glBlendFunc) \
    X(glClear) \
    X(glClearColor) \
    X(glClearDepth) \
    X(glColor3f) \
    X(glColor4d) \
    X(glColor4f) \
    X(glDeleteTextures) \
    X(glDepthFunc) \
    X(glDisable) \
    X(glEnable) \
    X(glEnd) \
    X(glGenTextures) \
    X(glGetDoublev) \
    X(glGetError) \
    X(glGetFloatv) \
    X(glGetIntegerv) \
    X(glGetString) \
    X(glHint) \
    X(glLoadIdentity) \
    X(glMatrixMode) \
    X(glMultMatrixf) \
    X(glOrtho) \
    X(glPixelStorei) \
    X(glPolygonMode) \
    X(glPopAttrib) \
    X(glPopClientAttrib) \
    X(glPopMatrix) \
    X(glPushAttrib) \
    X(glPushClientAttrib) \
    X(glPushMatrix) \
    X(glReadPixels) \
    X(glRotatef) \
    X(glScalef) \
    X(glShadeModel) \
    X(glTexCoord2f) \
    X(glTexEnvi) \
    X(glTexImage2D) \
    X(glTexParameteri) \
    X(glTexSubImage2D) \
    X(glTranslatef) \
    X(glVertex2i) \
    X(glVertex3d) \
    X(glVertex3f) \
    X(glViewport)

#define ZORVIK_GLU_FUNCTIONS(X) \
    X(gluPerspective) \
    X(gluProject) \
    X(gluUnProject)

#define ZORVIK_EGL_FUNCTIONS(X) \
    X(eglBindAPI) \
    X(eglCreateContext) \
    X(eglDestroyContext) \
    X(eglGetCurrentContext) \
    X(eglGetCurrentDisplay) \
    X(eglGetCurrentSurface) \
    X(eglGetProcAddress) \
    X(eglInitialize) \
    X(eglMakeCurrent) \
    X(eglQueryAPI)

namespace Platform {

// What an entry point does when its library could not be opened or lacks it: nothing, answering
// zero (no context, no display, no error), so that a caller without GL never crashes.
template <class F> struct TMissingGLFunction;
template <class R, class... A> struct TMissingGLFunction<R (*)(A...)> {
    static R Call(A...)
    {
        if constexpr (!std::is_void_v<R>)
            return R{};
    }
};

struct CGLEntryPoints {
#define ZORVIK_GL_ENTRY_POINT(name) decltype(&::name) name = &TMissingGLFunction<decltype(&::name)>::Call;
    ZORVIK_GL_FUNCTIONS(ZORVIK_GL_ENTRY_POINT)
    ZORVIK_GLU_FUNCTIONS(ZORVIK_GL_ENTRY_POINT)
    ZORVIK_EGL_FUNCTIONS(ZORVIK_GL_ENTRY_POINT)
#undef ZORVIK_GL_ENTRY_POINT
    // Whether GL and EGL were opened (GLU is needed by the 3-D views' mouse and projection only).
    bool loaded = false;
};

// Opens the libraries once per process (a second caller meanwhile waits) and keeps them open.
const CGLEntryPoints& GetGLEntryPoints();
// Another function of the GL library (GLX's among them), null when it has none or is missing.
void* GetGLFunction(const char* name);

} // namespace Platform
