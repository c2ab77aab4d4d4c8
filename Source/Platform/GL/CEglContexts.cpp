/*
 * Runs OpenGL without window surfaces: contexts live on one EGL display, draw into framebuffers of
 * their own and are read back as pixels. Open sets up the display and the framebuffer functions
 * once; Create hands out a numeric handle, MakeCurrent binds the context and fits its
 * framebuffers, and ReadPixels copies a rectangle out. ReadPixels needs MakeCurrent to have run on
 * the same thread, because its GL calls act on whatever context is current there. The mutex guards
 * the handle map and the offered sample counts, not the GL work.
 */
#include "Platform/GL/CEglContexts.h"

#include "Platform/GL/CForeignGLCurrent.h"
#include "Platform/GL/GLCalls.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

namespace Platform {

// Samples and format are fixed when the context is created. The GL names and the size stay 0 until
// the first MakeCurrent, as framebuffers can be made only while the context is current.
struct CEglContexts::CContext {
    EGLContext context = EGL_NO_CONTEXT;
    int samples = 0;
    int format = 0;
    // The framebuffer drawn into, and the single-sample one it resolves into.
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    GLuint resolveFramebuffer = 0;
    GLuint resolveColor = 0;
    int width = 0;
    int height = 0;
};

namespace {

// The framebuffer functions beyond OpenGL 1.1, looked up once the display is open.
struct CFramebufferFunctions {
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
    PFNGLBLITFRAMEBUFFERPROC blitFramebuffer = nullptr;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC renderbufferStorageMultisample = nullptr;

    template <typename F>
    static bool Load(F& function, const char* name)
    {
        function = reinterpret_cast<F>(eglGetProcAddress(name));
        return function != nullptr;
    }
    bool LoadAll()
    {
        return Load(genFramebuffers, "glGenFramebuffers") && Load(deleteFramebuffers, "glDeleteFramebuffers")
            && Load(bindFramebuffer, "glBindFramebuffer") && Load(framebufferRenderbuffer, "glFramebufferRenderbuffer")
            && Load(blitFramebuffer, "glBlitFramebuffer") && Load(genRenderbuffers, "glGenRenderbuffers")
            && Load(deleteRenderbuffers, "glDeleteRenderbuffers") && Load(bindRenderbuffer, "glBindRenderbuffer")
            && Load(renderbufferStorageMultisample, "glRenderbufferStorageMultisample");
    }
};

// Filled by Open before a context can be created, so the helpers below call these pointers
// unchecked. All contexts share them.
CFramebufferFunctions gl;

EGLDisplay AsDisplay(void* display)
{
    return static_cast<EGLDisplay>(display);
}

// Needs the owning context current. The names are zeroed through the references, so a second call
// does nothing.
void DeleteFramebuffer(GLuint& framebuffer, GLuint& color, GLuint& depth)
{
    if (framebuffer != 0)
        gl.deleteFramebuffers(1, &framebuffer);
    if (color != 0)
        gl.deleteRenderbuffers(1, &color);
    if (depth != 0)
        gl.deleteRenderbuffers(1, &depth);
    framebuffer = color = depth = 0;
}

// With 0 samples this gives ordinary single-sample storage, so one path serves both the
// multisampled and the resolve buffers.
GLuint MakeRenderbuffer(int samples, GLenum storage, int width, int height)
{
    GLuint buffer = 0;
    gl.genRenderbuffers(1, &buffer);
    gl.bindRenderbuffer(GL_RENDERBUFFER, buffer);
    gl.renderbufferStorageMultisample(GL_RENDERBUFFER, samples, storage, width, height);
    return buffer;
}

// Leaves the new framebuffer bound for drawing and reading, which FitFramebuffer relies on. A
// depth of 0 means no depth attachment.
GLuint MakeFramebuffer(GLuint color, GLuint depth)
{
    GLuint framebuffer = 0;
    gl.genFramebuffers(1, &framebuffer);
    gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (depth != 0)
        gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    return framebuffer;
}

// Makes the context's framebuffers fit the window, keeping them while the size stays.
template <typename C>
void FitFramebuffer(C& c, int width, int height)
{
    // At an unchanged size the picture and the viewport are kept; binding again is enough,
    // whatever framebuffer was bound since.
    if (c.framebuffer != 0 && c.width == width && c.height == height) {
        gl.bindFramebuffer(GL_FRAMEBUFFER, c.framebuffer);
        return;
    }
    GLuint unusedDepth = 0;
    DeleteFramebuffer(c.framebuffer, c.color, c.depth);
    DeleteFramebuffer(c.resolveFramebuffer, c.resolveColor, unusedDepth);
    // The resolve framebuffer is made first, so that the one drawn into is made last and stays
    // bound.
    if (c.samples > 0) {
        c.resolveColor = MakeRenderbuffer(0, GL_RGBA8, width, height);
        c.resolveFramebuffer = MakeFramebuffer(c.resolveColor, 0);
    }
    c.color = MakeRenderbuffer(c.samples, GL_RGBA8, width, height);
    c.depth = MakeRenderbuffer(c.samples, GL_DEPTH_COMPONENT24, width, height);
    c.framebuffer = MakeFramebuffer(c.color, c.depth);
    c.width = width;
    c.height = height;
    // As a window's first current context does, the viewport covers the window.
    glViewport(0, 0, width, height);
}

} // namespace

CEglContexts& CEglContexts::GetInstance()
{
    static CEglContexts contexts;
    return contexts;
}

bool CEglContexts::Open()
{
    // One attempt for the process: an early return counts as done too, so a failed opening is not
    // tried again and leaves m_display null.
    std::call_once(m_opened, [this] {
        auto getPlatformDisplay
            = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay == nullptr)
            return;
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0;
        EGLint minor = 0;
        if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) == EGL_FALSE || !gl.LoadAll())
            return;
        // Set last, so a display that is not null means that EGL is initialized and every function
        // in gl was found.
        m_display = display;
    });
    return m_display != nullptr;
}

bool CEglContexts::IsAvailable()
{
    return Open();
}

HGLRC CEglContexts::Create(int samples, int format)
{
    if (!Open())
        return nullptr;
    // The thread's bound API stays the host's.
    const EGLenum api = eglQueryAPI();
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 4, EGL_CONTEXT_MINOR_VERSION, 5,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                 EGL_NONE};
    // eglCreateContext makes a context of the API bound at that moment, so OpenGL is bound first
    // and the previous API put back before the result is checked. No config is needed, as the
    // context is made current without surfaces.
    EGLContext context = eglBindAPI(EGL_OPENGL_API) == EGL_TRUE
        ? eglCreateContext(AsDisplay(m_display), EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes)
        : EGL_NO_CONTEXT;
    eglBindAPI(api);
    if (context == EGL_NO_CONTEXT)
        return nullptr;
    auto record = std::make_shared<CContext>();
    record->context = context;
    record->samples = samples;
    record->format = format;
    std::lock_guard lock(m_mutex);
    // Handles count up from 1, so a null HGLRC matches no context.
    const std::uintptr_t handle = m_nextHandle++;
    m_contexts[handle] = std::move(record);
    return reinterpret_cast<HGLRC>(handle);
}

// The lock covers the lookup, not the use of the result: the record lives until Delete erases it,
// so a context must not be deleted while another call works with it.
CEglContexts::CContext* CEglContexts::Find(HGLRC context)
{
    std::lock_guard lock(m_mutex);
    auto found = m_contexts.find(reinterpret_cast<std::uintptr_t>(context));
    return found != m_contexts.end() ? found->second.get() : nullptr;
}

// Deleting the EGL context frees its framebuffers with it.
bool CEglContexts::Delete(HGLRC context)
{
    // Once erased from the map, the handle is dead to other threads, and the EGL call runs outside
    // the lock. A context that is still current somewhere is destroyed by EGL when it is released
    // there.
    std::shared_ptr<CContext> record;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_contexts.find(reinterpret_cast<std::uintptr_t>(context));
        if (found == m_contexts.end())
            return false;
        record = found->second;
        m_contexts.erase(found);
    }
    return eglDestroyContext(AsDisplay(m_display), record->context) == EGL_TRUE;
}

bool CEglContexts::MakeCurrent(HGLRC context, int windowFormat, int width, int height)
{
    CContext* record = Find(context);
    // The handle and format are checked before eglMakeCurrent, so a wrong one leaves the thread's
    // current context as it was.
    if (record == nullptr || record->format != windowFormat
        || eglMakeCurrent(AsDisplay(m_display), EGL_NO_SURFACE, EGL_NO_SURFACE, record->context) == EGL_FALSE)
        return false;
    // Comes after eglMakeCurrent because it makes GL calls in this context. A window of 0 by 300
    // gets a framebuffer of 1 by 300, as renderbuffers without area cannot be drawn into.
    FitFramebuffer(*record, std::max(width, 1), std::max(height, 1));
    return true;
}

bool CEglContexts::Release()
{
    // Without a display no context of this class can be current, so there is nothing to release.
    return m_display == nullptr
        || eglMakeCurrent(AsDisplay(m_display), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT) == EGL_TRUE;
}

bool CEglContexts::ReadPixels(HGLRC context, int x, int y, int width, int height, std::uint32_t* pixels)
{
    CContext* record = Find(context);
    // In a framebuffer 100 wide, x 90 with width 20 reaches 110 and is refused. A framebuffer of 0
    // means the context was never made current.
    if (record == nullptr || record->framebuffer == 0 || x < 0 || y < 0 || width <= 0 || height <= 0
        || x + width > record->width || y + height > record->height)
        return false;
    GLuint readFrom = record->framebuffer;
    // glReadPixels cannot read a multisampled framebuffer, so the rectangle is first blitted to
    // the same place in the single-sample one, which averages the samples.
    if (record->samples > 0) {
        gl.bindFramebuffer(GL_READ_FRAMEBUFFER, record->framebuffer);
        gl.bindFramebuffer(GL_DRAW_FRAMEBUFFER, record->resolveFramebuffer);
        gl.blitFramebuffer(x, y, x + width, y + height, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        readFrom = record->resolveFramebuffer;
    }
    gl.bindFramebuffer(GL_READ_FRAMEBUFFER, readFrom);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // This format and type put blue in the lowest byte and alpha in the highest of each word,
    // whatever the byte order of the machine.
    glReadPixels(x, y, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    // Drawing after the read must go on in the context's own framebuffer, not in the resolve one.
    gl.bindFramebuffer(GL_FRAMEBUFFER, record->framebuffer);
    return glGetError() == GL_NO_ERROR;
}

PROC CEglContexts::GetProcAddress(const char* name)
{
    return Open() ? reinterpret_cast<PROC>(eglGetProcAddress(name)) : nullptr;
}

void CEglContexts::SetOfferedSampleCounts(const std::vector<int>& counts)
{
    std::lock_guard lock(m_mutex);
    // An empty list drops the setting, and the next GetOfferedSampleCounts asks the implementation
    // again.
    m_countsSet = !counts.empty();
    m_offeredCounts = counts;
}

// 2 and 4 as far as the implementation's maximum reaches, asked of a context made for it.
std::vector<int> CEglContexts::GetOfferedSampleCounts()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_countsSet)
            return m_offeredCounts;
    }
    // Stays 0 when the display or the probe fails, so no count is offered.
    GLint maximum = 0;
    if (Open()) {
        // Whatever is current on the thread (ours or the host's) is current again afterwards.
        CForeignGLCurrent previous;
        // Must run before eglBindAPI, since it also records the bound API that Restore puts back.
        previous.Save();
        EGLContext probe = eglBindAPI(EGL_OPENGL_API) == EGL_TRUE
            ? eglCreateContext(AsDisplay(m_display), EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, nullptr)
            : EGL_NO_CONTEXT;
        if (probe != EGL_NO_CONTEXT && eglMakeCurrent(AsDisplay(m_display), EGL_NO_SURFACE, EGL_NO_SURFACE, probe) == EGL_TRUE)
            glGetIntegerv(GL_MAX_SAMPLES, &maximum);
        // The probe is released before it is destroyed, so EGL can free it at once, and before the
        // previous context returns.
        eglMakeCurrent(AsDisplay(m_display), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (probe != EGL_NO_CONTEXT)
            eglDestroyContext(AsDisplay(m_display), probe);
        previous.Restore();
    }
    std::vector<int> counts;
    // A maximum of 8 gives 2 and 4, a maximum of 2 gives just 2.
    for (int count : {2, 4})
        if (count <= maximum)
            counts.push_back(count);
    std::lock_guard lock(m_mutex);
    // The lock was not held during the probe, so another thread may have set counts meanwhile;
    // those win over the probed ones.
    if (!m_countsSet) {
        m_countsSet = true;
        m_offeredCounts = counts;
    }
    return m_offeredCounts;
}

} // namespace Platform
