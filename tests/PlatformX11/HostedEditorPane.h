#pragma once

#include "EditorPane.h"
#include "X11TestHost.h"

#include "Platform/Win32/DisplayBackend.h"
#include "Platform/Win32/Messages.h"

namespace X11Tests {

// The host's window as the layer adopts it for an editor; the layer lets go of it, and handles
// what that posts, when it goes.
class CAdoptedHostWindow {
public:
    explicit CAdoptedHostWindow(const CX11TestHost& host)
        : m_window(host.GetDisplay() != nullptr ? Platform::AdoptHostWindow(host.GetWindowId()) : nullptr)
    {
    }
    ~CAdoptedHostWindow()
    {
        if (m_window == nullptr)
            return;
        Platform::ReleaseHostWindow(m_window);
        Platform::ProcessPendingMessages();
    }
    CAdoptedHostWindow(const CAdoptedHostWindow&) = delete;
    CAdoptedHostWindow& operator=(const CAdoptedHostWindow&) = delete;

    Platform::HWND GetWindow() const { return m_window; }

private:
    Platform::HWND m_window;
};

// A host whose window holds the editor's pane, as the editor tests start. What a test makes in
// the pane goes before it; the pane goes before the layer lets go of the host's window.
class CHostedEditorPane {
public:
    CHostedEditorPane(int width, int height) : m_host(width, height), m_adopted(m_host)
    {
        m_created = m_adopted.GetWindow() != nullptr && m_pane.CreateInHost(m_adopted.GetWindow());
    }

    // False without a display server (the tests run under xvfb-run) or when the pane failed.
    bool IsCreated() const { return m_created; }
    CX11TestHost& GetHost() { return m_host; }
    CEditorPane& GetPane() { return m_pane; }

private:
    CX11TestHost m_host;
    CAdoptedHostWindow m_adopted;
    CEditorPane m_pane;
    bool m_created = false;
};

} // namespace X11Tests
