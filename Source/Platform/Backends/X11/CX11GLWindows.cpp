#include "Platform/Backends/X11/CX11GLWindows.h"

#include "Platform/Backends/X11/CX11Display.h"
#include "Platform/Backends/X11/CX11ErrorTrap.h"
#include "Platform/Backends/X11/GlxLibrary.h"

namespace Platform::X11 {

namespace {

struct CGlxContext {
    Display* display = nullptr;
    GLXContext context = nullptr;
    // The window size the viewport was last set for.
    int width = 0;
    int height = 0;
};

thread_local Display* currentDisplay = nullptr;

// The calling thread's connection when the context was made on it.
CX11Connection* FindConnection(const CGlxContext* context)
{
    CX11Connection* connection = CX11Display::GetInstance().GetThreadConnection();
    return connection != nullptr && (context == nullptr || connection->GetDisplay() == context->display) ? connection
                                                                                                         : nullptr;
}

} // namespace

bool CX11GLWindows::GetSampleCounts(HWND hwnd, std::vector<int>& counts)
{
    CX11Connection* connection = FindConnection(nullptr);
    return connection != nullptr && connection->CanShowGL(hwnd, counts);
}

bool CX11GLWindows::AttachWindow(HWND hwnd, int samples)
{
    CX11Connection* connection = FindConnection(nullptr);
    return connection != nullptr && connection->AttachGLWindow(hwnd, samples);
}

IGLWindowProvider::NativeContext CX11GLWindows::CreateContext(HWND hwnd)
{
    CX11Connection* connection = FindConnection(nullptr);
    const GLXFBConfig config = connection != nullptr ? connection->GetGLConfig(hwnd) : nullptr;
    if (config == nullptr)
        return nullptr;
    // A configuration comes only from the loaded library.
    const CGlxLibrary& glx = *CGlxLibrary::Get();
    Display* display = connection->GetDisplay();
    GLXContext context = nullptr;
    {
        CX11ErrorTrap trap(display);
        // A legacy context: the compatibility profile, fixed function included.
        context = glx.createContext(display, config, GLX_RGBA_TYPE, nullptr, True);
        XSync(display, False);
        if (trap.GetErrorCount() != 0 && context != nullptr) {
            glx.destroyContext(display, context);
            context = nullptr;
        }
    }
    return context != nullptr ? new CGlxContext{display, context, 0, 0} : nullptr;
}

bool CX11GLWindows::DeleteContext(NativeContext context)
{
    auto* record = static_cast<CGlxContext*>(context);
    if (record == nullptr)
        return false;
    // Without the connection it was made on (closed), the server freed it with the connection.
    // A context comes only from the loaded library.
    if (FindConnection(record) != nullptr) {
        const CGlxLibrary& glx = *CGlxLibrary::Get();
        if (glx.getCurrentContext() == record->context)
            ReleaseCurrent();
        CX11ErrorTrap trap(record->display);
        glx.destroyContext(record->display, record->context);
    }
    delete record;
    return true;
}

bool CX11GLWindows::MakeCurrent(HWND hwnd, NativeContext context)
{
    auto* record = static_cast<CGlxContext*>(context);
    CX11Connection* connection = record != nullptr ? FindConnection(record) : nullptr;
    int width = 0;
    int height = 0;
    const Window window = connection != nullptr ? connection->PrepareGLWindow(hwnd, width, height) : None;
    if (window == None)
        return false;
    // A context comes only from the loaded library.
    const CGlxLibrary& glx = *CGlxLibrary::Get();
    {
        CX11ErrorTrap trap(record->display);
        const bool made = glx.makeCurrent(record->display, window, record->context) == True;
        XSync(record->display, False);
        if (!made || trap.GetErrorCount() != 0) {
            glx.makeCurrent(record->display, None, nullptr);
            return false;
        }
    }
    currentDisplay = record->display;
    if (record->width != width || record->height != height) {
        glx.viewport(0, 0, width, height);
        record->width = width;
        record->height = height;
    }
    return true;
}

bool CX11GLWindows::ReleaseCurrent()
{
    if (currentDisplay == nullptr)
        return true;
    Display* display = currentDisplay;
    currentDisplay = nullptr;
    // A current display comes only from a context of the loaded library.
    CX11ErrorTrap trap(display);
    return CGlxLibrary::Get()->makeCurrent(display, None, nullptr) == True;
}

bool CX11GLWindows::SwapBuffers(HWND hwnd)
{
    CX11Connection* connection = FindConnection(nullptr);
    int width = 0;
    int height = 0;
    const Window window = connection != nullptr ? connection->PrepareGLWindow(hwnd, width, height) : None;
    if (window == None || connection->GetDisplay() != currentDisplay)
        return false;
    CX11ErrorTrap trap(currentDisplay);
    CGlxLibrary::Get()->swapBuffers(currentDisplay, window);
    return trap.GetErrorCount() == 0;
}

IGLWindowProvider::GLProc CX11GLWindows::GetProcAddress(const char* name)
{
    const CGlxLibrary* glx = CGlxLibrary::Get();
    return glx != nullptr ? glx->getProcAddress(reinterpret_cast<const GLubyte*>(name)) : nullptr;
}

} // namespace Platform::X11
