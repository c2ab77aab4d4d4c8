/*
 * Opens, places, hides and destroys the window around the hosted plug-in's editor, and keeps it in
 * step with the skin's parameters. Control runs both ways: a changed parameter shows or moves the
 * window, and closing or moving the window writes the parameters. m_followShowEditor and
 * m_writingEditorPosition keep such a write from coming back as a new request. The window is made
 * at the first opening and used again until DestroyEditorWindow.
 */
#include "Zorvik/Audio/DSP/CFilterProductInfo.h"
#include "Zorvik/Audio/Plugin/IAudioPlugin.h"
#include "Zorvik/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Zorvik/Audio/PluginHost/CPluginEditorWindow.h"
#include "Zorvik/Core/ICapture.h"
#include "Zorvik/GUI/CenterWindow.h"
#include "Zorvik/GUI/GUIFunctions.h"
#include "Zorvik/GUI/IWidget.h"

namespace Zorvik::Audio::PluginHost {

bool CLoadAudioPluginAction::IsEditorShown() const
{
    // The parameter, where there is one, wins over the window's real state.
    // OnTopLevelWindowChanged relies on the two being able to differ.
    if (m_showEditor != nullptr)
        return m_showEditor->GetValue() != 0.0;
    return m_editorWindow != nullptr && m_editorWindow->IsShown();
}

// A skin without "alive" is taken as alive: its editor window is placed and shown.
bool CLoadAudioPluginAction::IsAlive() const { return m_alive == nullptr || m_alive->GetValue() != 0.0; }

void CLoadAudioPluginAction::SetAlwaysOnTopOrFront()
{
    // The window is used without a check here and in FollowEditorWindowMoves, so callers make sure
    // that it exists.
    if (m_alwaysOnTop != nullptr && m_alwaysOnTop->GetValue() != 0.0)
        m_editorWindow->MakeTopMost();
    else
        m_editorWindow->BringToFront();
}

void CLoadAudioPluginAction::FollowEditorWindowMoves(bool follow)
{
    if (follow)
        m_editorWindow->GetMoveEvent()->AddListener(&m_editorMovedCommand);
    else
        m_editorWindow->GetMoveEvent()->RemoveListener(&m_editorMovedCommand);
}

void CLoadAudioPluginAction::OpenEditorWindow()
{
    if (m_plugin == nullptr)
        return;
    // The close listener is added only where the window is made, so opening again does not add it
    // twice.
    if (m_editorWindow == nullptr) {
        m_editorWindow = std::make_unique<CPluginEditorWindow>(m_widget);
        m_editorWindow->GetCloseEvent()->AddListener(&m_editorClosedCommand);
        m_editorWindow->SetTitlePrefix(m_settings.displayPrefix.GetString());
    }
    // Hidden while the editor is exchanged and the window placed; the last line shows it again, if
    // the skin is alive.
    m_editorWindow->Show(false);
    FollowEditorWindowMoves(false);
    m_editorWindow->OpenEditor(GetPluginEditor(), &m_plugin->GetProductInfo(), m_widget);
    SetAlwaysOnTopOrFront();
    FollowEditorWindowMoves(true);
    // Comes after OpenEditor, because fitting a stored place to the screen reads the window's
    // size.
    PlaceEditorWindow();
    m_editorWindow->SetTitlePrefix(m_titlePrefix.GetString());
    m_editorWindow->Show(IsAlive());
}

Plugin::IPluginEditor* CLoadAudioPluginAction::GetPluginEditor()
{
    // The plug-in's own editor comes first. A generic one is made on first need and kept for later
    // calls; without a factory or a skin path the result is null.
    if (Plugin::IPluginEditor* own = m_plugin->GetEditor(); own != nullptr)
        return own;
    if (m_genericEditor == nullptr && m_genericEditors != nullptr && m_settings.genericEditorSkinPath.GetLength() > 0)
        m_genericEditor.reset(
            m_genericEditors->CreateGenericEditor(*m_plugin, m_settings.genericEditorSkinPath.GetString()));
    return m_genericEditor != nullptr ? &m_genericEditor->GetEditor() : nullptr;
}

void CLoadAudioPluginAction::PlaceEditorWindow()
{
    if (m_editorWindow == nullptr || !IsAlive() || m_writingEditorPosition)
        return;
    // Nowhere to keep a place: it opens beside the skin's window, never where an earlier
    // window of the screen happened to be.
    if (m_editorHPosition == nullptr && m_editorVPosition == nullptr) {
        GUI::PlaceBesideOwner(*m_editorWindow);
        return;
    }
    const Core::C2DPoint current = m_editorWindow->GetPosition();
    // Starts from the present place, so an axis without a parameter keeps its coordinate.
    Core::C2DPoint target = current;
    if (m_editorHPosition != nullptr)
        target.x = static_cast<std::int32_t>(m_editorHPosition->GetValue());
    if (m_editorVPosition != nullptr)
        target.y = static_cast<std::int32_t>(m_editorVPosition->GetValue());
    // Both axes must hold a real value. A horizontal 200 with a vertical kNoPosition counts as no
    // place, and the window is centred.
    const bool stored = target.x != static_cast<std::int32_t>(kNoPosition)
                        && target.y != static_cast<std::int32_t>(kNoPosition);
    if (stored)
        target = GUI::FitToVirtualScreen(Core::C2DRectangle(target, m_editorWindow->GetSize()));
    if (target.x == current.x && target.y == current.y)
        return;
    // Not followed while it is moved from here, so that the fitted or centred place is not written
    // over the stored one.
    FollowEditorWindowMoves(false);
    if (stored)
        m_editorWindow->SetPosition(target);
    else
        GUI::CenterWindow(*m_editorWindow);
    FollowEditorWindowMoves(true);
}

void CLoadAudioPluginAction::SetEditorVisible(bool show, bool updateParameter)
{
    if (m_plugin != nullptr) {
        if (show && m_widget != nullptr)
            OpenEditorWindow();
        else if (m_editorWindow != nullptr)
            m_editorWindow->Show(false);
    }
    if (!updateParameter || m_showEditor == nullptr)
        return;
    m_followShowEditor = false;
    // Asking to show an empty slot writes 0, as no window was opened for it.
    WriteCaptured(m_showEditor, show && m_plugin != nullptr ? 1.0 : 0.0);
    m_followShowEditor = true;
}

void CLoadAudioPluginAction::DestroyEditorWindow(bool forgetPosition)
{
    if (m_editorWindow == nullptr)
        return;
    // Both listeners go before the window is hidden and released, so its end is not taken for a
    // close or a move by the user.
    m_editorWindow->GetCloseEvent()->RemoveListener(&m_editorClosedCommand);
    FollowEditorWindowMoves(false);
    m_editorWindow->Show(false);
    m_editorWindow.reset();
    if (!forgetPosition)
        return;
    // With kNoPosition stored, the next opening centres the window. The window is already gone
    // when OnEditorWindowClosed runs, so that call only writes the show parameter.
    WriteCaptured(m_editorHPosition, kNoPosition);
    WriteCaptured(m_editorVPosition, kNoPosition);
    OnEditorWindowClosed();
}

void CLoadAudioPluginAction::OnShowEditorChanged()
{
    if (!m_followShowEditor || m_plugin == nullptr || m_showEditor == nullptr)
        return;
    if (m_showEditor->GetValue() != 0.0) {
        if (m_widget != nullptr)
            OpenEditorWindow();
    } else if (m_editorWindow != nullptr) {
        m_editorWindow->Show(false);
    }
}

void CLoadAudioPluginAction::OnAliveChanged()
{
    if (m_alive == nullptr || m_alive->GetValue() == 0.0 || m_editorWindow == nullptr)
        return;
    PlaceEditorWindow();
    // The parameter decides, except when there is none or it is just being written from here; then
    // the window is shown.
    const bool shown = m_showEditor == nullptr || !m_followShowEditor || m_showEditor->GetValue() != 0.0;
    m_editorWindow->Show(shown);
}

void CLoadAudioPluginAction::OnEditorWindowClosed()
{
    // Closed by the user with the window's close box: the window is hidden as far as the menu and
    // the next opening of the skin know, so the menu offers to show it again.
    if (m_editorWindow != nullptr)
        m_editorWindow->Show(false);
    if (m_showEditor == nullptr)
        return;
    m_followShowEditor = false;
    if (m_editBracket != nullptr)
        m_editBracket->BeginCapture();
    WriteCaptured(m_showEditor, 0.0);
    if (m_editBracket != nullptr)
        m_editBracket->EndCapture();
    m_followShowEditor = true;
}

void CLoadAudioPluginAction::OnEditorWindowMoved()
{
    if (m_editorWindow == nullptr)
        return;
    const Core::C2DPoint position = m_editorWindow->GetPosition();
    // Their change does not move the window back.
    m_writingEditorPosition = true;
    WriteCaptured(m_editorHPosition, position.x);
    WriteCaptured(m_editorVPosition, position.y);
    m_writingEditorPosition = false;
}

void CLoadAudioPluginAction::OnTopLevelWindowChanged()
{
    // True when the parameter asks for an editor but the window is missing or hidden. Without the
    // parameter both halves ask the window, so this cannot hold.
    if (IsEditorShown() && (m_editorWindow == nullptr || !m_editorWindow->IsShown()))
        SetEditorVisible(true, true);
    if (m_editorWindow == nullptr || !m_editorWindow->IsShown() || m_widget == nullptr)
        return;
    if (const Platform::HWND top = m_widget->GetTopLevelWindow(); top != nullptr) {
        // The new top-level window becomes the owner before the order of the windows is set again.
        m_editorWindow->SetOwner(top);
        SetAlwaysOnTopOrFront();
    }
}

void CLoadAudioPluginAction::OnWidgetCreated()
{
    // Puts the editor back into a window that OnWidgetDestroyed emptied but kept; a slot that
    // never had a window opens none here.
    if (m_editorWindow != nullptr && IsEditorShown())
        OpenEditorWindow();
}

void CLoadAudioPluginAction::OnWidgetDestroyed()
{
    // The hosted editor closes while its window is still there, before the skin's window takes
    // ours with it.
    if (m_editorWindow != nullptr)
        m_editorWindow->SetEditor(nullptr, nullptr, nullptr);
}

void CLoadAudioPluginAction::ConnectWidgetListeners(bool connect)
{
    if (m_widget == nullptr)
        return;
    // Events and commands are paired by position, so a change to one array needs the same change
    // in the other. Connecting and disconnecting share the pairs, which lets one call undo the
    // other.
    Core::IEventProvider* events[] = {m_widget->GetTopLevelWindowChangedEvent(), m_widget->GetCreateEvent(),
                                      m_widget->GetDestroyEvent()};
    Core::ICommand* commands[] = {&m_windowChangedCommand, &m_widgetCreatedCommand, &m_widgetDestroyedCommand};
    for (int i = 0; i < 3; ++i) {
        if (events[i] == nullptr)
            continue;
        if (connect)
            events[i]->AddListener(commands[i]);
        else
            events[i]->RemoveListener(commands[i]);
    }
}

} // namespace Zorvik::Audio::PluginHost
