// The real subwindows of a connection's OpenGL windows and of the windows that hold another
// program's window.
#include "Platform/Backends/X11/CX11Connection.h"

#include "Platform/Backends/X11/CX11ErrorTrap.h"
#include "Platform/Backends/X11/GlxConfigs.h"
#include "Platform/Backends/X11/GlxLibrary.h"
#include "Platform/Win32/WindowInternals.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <algorithm>

namespace Platform::X11 {

namespace {

// As a child window is, within the client areas of its ancestors up to the real one (X clips
// it to that one's window itself); in the window's client coordinates.
CX11Window::CGeometry GetVisiblePart(HWND hwnd, HWND realAncestor, const POINT& origin, const RECT& client)
{
    RECT visible{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
    for (HWND up = GetChildParent(hwnd); up != nullptr && up != realAncestor; up = GetChildParent(up)) {
        POINT upOrigin;
        RECT upClient;
        if (!GetClientOriginOnScreen(up, upOrigin) || !GetClientRect(up, &upClient))
            break;
        visible.left = std::max<LONG>(visible.left, upOrigin.x);
        visible.top = std::max<LONG>(visible.top, upOrigin.y);
        visible.right = std::min<LONG>(visible.right, upOrigin.x + upClient.right);
        visible.bottom = std::min<LONG>(visible.bottom, upOrigin.y + upClient.bottom);
    }
    return CX11Window::CGeometry{visible.left - origin.x, visible.top - origin.y,
                                 std::max<int>(visible.right - visible.left, 0),
                                 std::max<int>(visible.bottom - visible.top, 0)};
}

} // namespace

// A child window's X window shows it only while the layer window lies in the host's window;
// taken out, it is left unmapped and the layer window draws into its new top-level again.
bool CX11Connection::FindRealAncestor(HWND hwnd, HWND& ancestor, Window& id) const
{
    for (HWND up = GetChildParent(hwnd); up != nullptr; up = GetChildParent(up)) {
        if (auto host = m_hostIds.find(up); host != m_hostIds.end()) {
            ancestor = up;
            id = host->second;
            return true;
        }
        auto found = m_windows.find(up);
        const bool real = found != m_windows.end() && !found->second->IsSubwindow()
            && (found->second->GetKind() != CX11Window::EKind::Child || m_hostIds.count(GetChildParent(up)) != 0);
        if (real) {
            ancestor = up;
            id = found->second->GetId();
            return true;
        }
    }
    return false;
}

bool CX11Connection::CanShowGL(HWND hwnd, std::vector<int>& counts)
{
    if (!m_glxChecked) {
        m_glxChecked = true;
        m_hasGlx = HasGlx(m_display);
        if (m_hasGlx)
            m_glxSampleCounts = GetGlxSampleCounts(m_display, DefaultScreen(m_display));
    }
    // The real windows of ancestors made in this round are there to be found.
    ApplyChanges();
    HWND ancestor = nullptr;
    Window id = None;
    if (!m_hasGlx || !FindRealAncestor(hwnd, ancestor, id))
        return false;
    counts = m_glxSampleCounts;
    return true;
}

bool CX11Connection::AttachGLWindow(HWND hwnd, int samples)
{
    HWND ancestor = nullptr;
    Window parent = None;
    if (m_windows.count(hwnd) != 0 || !FindRealAncestor(hwnd, ancestor, parent))
        return false;
    CX11ErrorTrap trap(m_display);
    XWindowAttributes parentAttributes;
    if (XGetWindowAttributes(m_display, parent, &parentAttributes) == 0)
        return false;
    const GLXFBConfig config = ChooseGlxConfig(m_display, DefaultScreen(m_display), samples, parentAttributes.depth);
    // A configuration comes only from the loaded library.
    XVisualInfo* visual = config != nullptr ? CGlxLibrary::Get()->getVisualFromConfig(m_display, config) : nullptr;
    if (visual == nullptr)
        return false;
    auto created = std::make_unique<CX11Window>(m_display, hwnd, CX11Window::EKind::GL, parent,
                                                CX11Window::CGeometry{}, visual);
    XFree(visual);
    CX11Window& window = *created;
    m_windowsById[window.GetId()] = hwnd;
    m_windows[hwnd] = std::move(created);
    m_glConfigs[hwnd] = config;
    UpdateSubwindow(hwnd, window);
    return true;
}

Window CX11Connection::AttachForeignWindow(HWND hwnd)
{
    // The real windows of ancestors made in this round are there to be found.
    ApplyChanges();
    auto found = m_windows.find(hwnd);
    if (found != m_windows.end() && found->second->GetKind() == CX11Window::EKind::Foreign)
        return found->second->GetId();
    CX11ErrorTrap trap(m_display);
    if (found != m_windows.end()) {
        // A child of the host's window drew into a window of its own until now.
        KeepSubwindowsOf(found->second->GetId());
        m_windowsById.erase(found->second->GetId());
        m_windows.erase(found);
        SetWindowOwnsPixels(hwnd, false);
    }
    HWND ancestor = nullptr;
    Window parent = m_root;
    FindRealAncestor(hwnd, ancestor, parent);
    auto created = std::make_unique<CX11Window>(m_display, hwnd, CX11Window::EKind::Foreign, parent,
                                                CX11Window::CGeometry{});
    CX11Window& window = *created;
    m_windowsById[window.GetId()] = hwnd;
    m_windows[hwnd] = std::move(created);
    UpdateSubwindow(hwnd, window);
    // The other program's connection finds the window on the server at once.
    XSync(m_display, False);
    return trap.GetErrorCount() == 0 ? window.GetId() : None;
}

// The server would destroy the subwindows with their parent: they wait unmapped under the root
// until the next round places them under their real ancestor's window again.
void CX11Connection::KeepSubwindowsOf(Window parent)
{
    for (auto& [hwnd, window] : m_windows)
        if (window->IsSubwindow() && window->GetParent() == parent) {
            window->Map(false);
            window->Reparent(m_root, window->GetGeometry());
        }
}

GLXFBConfig CX11Connection::GetGLConfig(HWND hwnd) const
{
    auto found = m_glConfigs.find(hwnd);
    return found != m_glConfigs.end() ? found->second : nullptr;
}

Window CX11Connection::PrepareGLWindow(HWND hwnd, int& width, int& height)
{
    auto found = m_windows.find(hwnd);
    if (found == m_windows.end() || found->second->GetKind() != CX11Window::EKind::GL)
        return None;
    CX11Window& window = *found->second;
    {
        CX11ErrorTrap trap(m_display);
        UpdateSubwindow(hwnd, window);
    }
    if (window.IsGone())
        return None;
    width = std::max(window.GetGeometry().width, 1);
    height = std::max(window.GetGeometry().height, 1);
    return window.GetId();
}

void CX11Connection::UpdateSubwindow(HWND hwnd, CX11Window& window)
{
    HWND ancestor = nullptr;
    Window parent = None;
    POINT origin;
    POINT parentOrigin;
    RECT client;
    if (!FindRealAncestor(hwnd, ancestor, parent) || !GetClientOriginOnScreen(hwnd, origin)
        || !GetClientOriginOnScreen(ancestor, parentOrigin) || !GetClientRect(hwnd, &client)) {
        window.Map(false);
        return;
    }
    const CX11Window::CGeometry geometry{origin.x - parentOrigin.x, origin.y - parentOrigin.y, client.right,
                                         client.bottom};
    if (window.GetParent() != parent)
        window.Reparent(parent, geometry);
    else if (!(window.GetGeometry() == geometry))
        window.Place(geometry);
    window.ClipTo(GetVisiblePart(hwnd, ancestor, origin, client));
    window.Map(IsWindowVisible(hwnd));
}

} // namespace Platform::X11
