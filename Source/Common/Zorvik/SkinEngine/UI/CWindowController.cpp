/*
 * Turns show, modal and open requests into calls on the window, and runs the open list once the
 * skin has opened. Open and later shows meet in SetVisible, which runs the creation entry, then
 * the content, then the one-time centring. The window's destroy event resets the list, so the next
 * Open starts again from its first entry.
 */
#include "Zorvik/SkinEngine/UI/CWindowController.h"

#include "Zorvik/GUI/IWindow.h"

namespace Zorvik::AppEngine {

CWindowController::CWindowController(GUI::IWindow& window) : m_center(window), m_window(window)
{
    m_openList.SetActive(false);
    m_window.GetDestroyEvent()->AddListener(&m_destroyListener);
}

CWindowController::~CWindowController() { Disconnect(); }

void CWindowController::SetVisible(bool visible)
{
    if (visible && m_opened) {
        m_openList.SetActive(true);
        // The first entry creates the native window; the content needs it.
        m_openList.ExecuteFirstPending();
        if (m_window.IsCreated()) {
            m_openList.Execute();
            if (m_centerPending) {
                m_center.Execute();
                m_centerPending = false;
            }
        }
    }
    // The window is modal only while shown; m_modal keeps the wish for the next show.
    if (m_window.IsCreated())
        m_window.SetModal(visible && m_modal);
    m_window.Show(visible);
}

bool CWindowController::IsVisible() const { return m_window.IsCreated() && m_window.IsShown(); }

void CWindowController::SetModal(bool modal)
{
    if (modal == m_modal)
        return;
    m_modal = modal;
    if (m_window.IsCreated())
        m_window.SetModal(m_window.IsShown() && modal);
}

bool CWindowController::Open()
{
    m_opened = true;
    // Replays a show made before the skin opened, now with m_opened set; for a hidden window the
    // open list does not run.
    SetVisible(m_window.IsShown());
    return m_window.IsCreated();
}

const char* CWindowController::GetTitle() const { return m_window.GetTitle(); }

void CWindowController::SetTitle(const char* title) { m_window.SetTitle(title); }

void CWindowController::Disconnect()
{
    // The destructor calls this again after an explicit Disconnect, so the second call must do
    // nothing.
    if (!m_listening)
        return;
    m_listening = false;
    m_window.GetDestroyEvent()->RemoveListener(&m_destroyListener);
}

void CWindowController::OnWindowDestroyed()
{
    m_openList.Reset();
    m_openList.SetActive(false);
    m_opened = false;
}

} // namespace Zorvik::AppEngine
