/*
 * Gives a child window its own OpenGL context and makes that context current around each drawing
 * hook. CreateInWidget describes the pixel format and creates the window; WM_CREATE, arriving
 * during that call, sets the format and makes the context. Back in CreateInWidget the driver's
 * strings are read, the window is perhaps made again with multisampling, and the creation and size
 * hooks run. Later messages make the context current, call their hook and release it again; a null
 * m_context makes them skip the hooks.
 */
#include "Zorvik/GUI/OpenGL/COpenGLWidgetBase.h"

#include "Zorvik/GUI/INativeEvent.h"

#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Painting.h"

#include "Platform/GL/GLCalls.h"

#include <cstring>

namespace Zorvik::GUI::OpenGL {

namespace {

const char* GLText(GLenum name)
{
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    // glGetString gives null when no context is current; the text is then empty.
    return text != nullptr ? text : "";
}

} // namespace

COpenGLWidgetBase::COpenGLWidgetBase(bool multisample) : m_multisample(multisample)
{
    SetOffscreenMode(0);
}

bool COpenGLWidgetBase::CreateWindowWithFormat(IWidget& parent)
{
    return CreateChildWindow(parent, true, false, Platform::CS_OWNDC);
}

bool COpenGLWidgetBase::CreateInWidget(IWidget& parent)
{
    m_descriptor = Platform::PIXELFORMATDESCRIPTOR{};
    m_descriptor.nSize = 40;
    m_descriptor.nVersion = 1;
    m_descriptor.dwFlags = Platform::PFD_DRAW_TO_WINDOW | Platform::PFD_SUPPORT_OPENGL | Platform::PFD_DOUBLEBUFFER;
    m_descriptor.iPixelType = Platform::PFD_TYPE_RGBA;
    m_descriptor.cColorBits = 32;
    m_descriptor.cDepthBits = 32;
    m_descriptor.iLayerType = Platform::PFD_MAIN_PLANE;
    // Tells HandleCreate to choose a format from the descriptor, and keeps a number found for an
    // earlier window from being used again.
    m_pixelFormat = -1;
    bool created = CreateWindowWithFormat(parent);
    if (!created)
        return false;
    Platform::HDC dc = Platform::GetDC(m_window);
    // The strings below, and the entry point RecreateMultisampled looks up, can be had only with a
    // context current.
    Platform::wglMakeCurrent(dc, m_context);
    m_vendor = GLText(GL_VENDOR);
    m_renderer = GLText(GL_RENDERER);
    m_version = GLText(GL_VERSION);
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // The window and its DC may be replaced here, so dc and created go by reference. If the second
    // creation fails, dc comes back null, the hooks are skipped and false is returned.
    if (m_multisample && extensions != nullptr && std::strstr(extensions, "GL_ARB_multisample") != nullptr)
        RecreateMultisampled(parent, dc, created);
    // A widget sized before its window exists (as a skin lays it out) hears of no resize: its
    // projection is set for the size it is created with.
    if (m_context != nullptr && dc != nullptr) {
        OnGLCreate();
        OnGLSize();
    }
    Platform::wglMakeCurrent(nullptr, nullptr);
    if (dc != nullptr)
        Platform::ReleaseDC(m_window, dc);
    return created;
}

bool COpenGLWidgetBase::RecreateMultisampled(IWidget& parent, Platform::HDC& dc, bool& created)
{
    // This lookup needs a current context, which is why a plain window has to exist before a
    // multisampled one can be made.
    auto choose = reinterpret_cast<Platform::PFNWGLCHOOSEPIXELFORMATARBPROC>(
        Platform::wglGetProcAddress("wglChoosePixelFormatARB"));
    if (choose == nullptr)
        return false;
    for (int samples : {4, 2}) {
        // Pairs of attribute and wanted value, ended by zeros; only samples differs between the
        // two tries.
        const int attributes[] = {Platform::WGL_DRAW_TO_WINDOW_ARB, 1, Platform::WGL_SUPPORT_OPENGL_ARB, 1,
                                  Platform::WGL_ACCELERATION_ARB, Platform::WGL_FULL_ACCELERATION_ARB,
                                  Platform::WGL_COLOR_BITS_ARB, 24, Platform::WGL_ALPHA_BITS_ARB, 8,
                                  Platform::WGL_DEPTH_BITS_ARB, 16, Platform::WGL_STENCIL_BITS_ARB, 0,
                                  Platform::WGL_DOUBLE_BUFFER_ARB, 1, Platform::WGL_SAMPLE_BUFFERS_ARB, 1,
                                  Platform::WGL_SAMPLES_ARB, samples, 0, 0};
        const float noFloats[] = {0.0f, 0.0f};
        Platform::UINT count = 0;
        // The call can succeed and still match nothing, so the count is tested too. When neither 4
        // nor 2 samples fit, the first window and its context stay in use.
        if (!choose(dc, attributes, noFloats, 1, &m_pixelFormat, &count) || count < 1)
            continue;
        // Windows lets a window's pixel format be set only once, so the new format needs a new
        // window. The old context is released and deleted before its DC and window go.
        Platform::wglMakeCurrent(nullptr, nullptr);
        Platform::wglDeleteContext(m_context);
        // Cleared, or the first window's WM_DESTROY would make the deleted context current and
        // delete it again.
        m_context = nullptr;
        Platform::ReleaseDC(m_window, dc);
        DestroySystemObject();
        // m_pixelFormat now holds the chosen number, so HandleCreate takes it instead of choosing
        // by the descriptor.
        created = CreateWindowWithFormat(parent);
        dc = m_window != nullptr ? Platform::GetDC(m_window) : nullptr;
        Platform::wglMakeCurrent(dc, m_context);
        // True says that the window was replaced; whether the new one exists is told by created.
        return true;
    }
    return false;
}

// Holds one DC, so a second call before ReleaseCurrent would lose the first. Not for use inside a
// hook either: ReleaseCurrent leaves no context current, and the rest of the hook would draw
// nowhere.
void COpenGLWidgetBase::MakeCurrent()
{
    m_currentDC = Platform::GetDC(m_window);
    Platform::wglMakeCurrent(m_currentDC, m_context);
}

void COpenGLWidgetBase::ReleaseCurrent()
{
    Platform::wglMakeCurrent(nullptr, nullptr);
    if (m_currentDC != nullptr)
        Platform::ReleaseDC(m_window, m_currentDC);
    m_currentDC = nullptr;
}

void COpenGLWidgetBase::HandleEvent(INativeEvent& event)
{
    switch (event.GetMessage()) {
    case Platform::WM_CREATE:
        HandleCreate(event);
        break;
    case Platform::WM_DESTROY:
        HandleDestroy(event);
        break;
    case Platform::WM_SIZE:
        HandleSize(event);
        break;
    case Platform::WM_PAINT:
        HandlePaint(event);
        break;
    default:
        CWidget::HandleEvent(event);
        break;
    }
}

void COpenGLWidgetBase::HandleCreate(INativeEvent& event)
{
    CWidget::HandleEvent(event);
    // A result of -1 refuses the window, so no context is made for it.
    if (event.GetResult() == -1)
        return;
    Platform::HDC dc = Platform::GetDC(event.GetSystemObject());
    if (m_pixelFormat == -1)
        m_pixelFormat = Platform::ChoosePixelFormat(dc, &m_descriptor);
    // The format must be on the DC before wglCreateContext, which makes a context to suit it.
    Platform::SetPixelFormat(dc, m_pixelFormat, &m_descriptor);
    m_context = Platform::wglCreateContext(dc);
    Platform::ReleaseDC(event.GetSystemObject(), dc);
    // Zero lets the creation go on even when no context could be made.
    event.SetResult(0);
}

// The hooks run only with a context; the events target hears of the destruction after the
// context is gone.
void COpenGLWidgetBase::HandleDestroy(INativeEvent& event)
{
    if (m_context != nullptr) {
        const Platform::HWND hwnd = event.GetSystemObject();
        Platform::HDC dc = Platform::GetDC(hwnd);
        if (Platform::wglMakeCurrent(dc, m_context))
            OnGLDestroy();
        Platform::wglMakeCurrent(nullptr, nullptr);
        Platform::ReleaseDC(hwnd, dc);
        Platform::wglDeleteContext(m_context);
        m_context = nullptr;
    }
    CWidget::HandleEvent(event);
}

void COpenGLWidgetBase::HandleSize(INativeEvent& event)
{
    CWidget::HandleEvent(event);
    // A size that comes before the context stops here; CreateInWidget calls OnGLSize itself once
    // there is one.
    if (m_context == nullptr)
        return;
    const Platform::HWND hwnd = event.GetSystemObject();
    Platform::HDC dc = Platform::GetDC(hwnd);
    if (Platform::wglMakeCurrent(dc, m_context))
        OnGLSize();
    Platform::wglMakeCurrent(nullptr, nullptr);
    Platform::ReleaseDC(hwnd, dc);
}

void COpenGLWidgetBase::HandlePaint(INativeEvent& event)
{
    const Platform::HWND hwnd = event.GetSystemObject();
    Platform::PAINTSTRUCT paint;
    // BeginPaint and EndPaint run even without a context: they validate the window, which would
    // otherwise get WM_PAINT again and again.
    Platform::BeginPaint(hwnd, &paint);
    if (m_context != nullptr && Platform::wglMakeCurrent(paint.hdc, m_context)) {
        OnGLPaint();
        const Core::C2DSize size = GetSize();
        OnGLPaintOverlay(Core::C2DRectangle(0, 0, size.width, size.height));
        // The hooks draw into the back buffer, and the swap shows scene and overlay together. The
        // buffer's content is undefined afterwards, so each paint has to draw the whole widget.
        Platform::SwapBuffers(paint.hdc);
    }
    // Released while the DC is still held, as EndPaint gives it back.
    Platform::wglMakeCurrent(nullptr, nullptr);
    Platform::EndPaint(hwnd, &paint);
    event.SetResult(0);
}

} // namespace Zorvik::GUI::OpenGL
