/*
 * Carries out the menu's commands for the editor window, bypass, removal, renaming, impulse
 * capture and undo tracking. Handlers check the objects they depend on, and results that the user
 * should see go to m_message or to a parameter that mirrors the state.
 */
#include "Zorvik/Audio/Plugin/IAudioPlugin.h"
#include "Zorvik/Audio/Plugin/IAudioProcessor.h"
#include "Zorvik/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Zorvik/Audio/PluginHost/CPluginEditorWindow.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysStringFineEditDialog.h"
#include "Zorvik/DataModel/Objects/CEmptyDynamicPropertyValue.h"
#include "Zorvik/GUI/CenterWindow.h"
#include "Zorvik/GUI/IWidget.h"

#include "Platform/System/UserFolders.h"

#include <string>

namespace Zorvik::Audio::PluginHost {

namespace {

// The width of the rename dialog's edit field.
constexpr int kRenameWidth = 120;

// The path with the user's home folder written "~", so that a short message line has room for
// the file's name.
std::string AbbreviateHomeFolder(const std::string& path)
{
    std::string home = Platform::GetHomeFolder();
    // Trailing slashes go, so that the test below can expect the separator right after the home
    // path.
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    // With home "/home/me", "/home/me/a.wav" becomes "~/a.wav", but "/home/meg/a.wav" stays,
    // because the next character is not a slash. The length test keeps that index inside the path.
    // An empty home or a bare "/" changes nothing.
    if (home.size() < 2 || path.size() <= home.size() || path.compare(0, home.size(), home) != 0
        || path[home.size()] != '/')
        return path;
    std::string abbreviated("~");
    abbreviated.append(path, home.size(), std::string::npos);
    return abbreviated;
}

} // namespace

void CLoadAudioPluginAction::CenterEditor()
{
    if (m_editorWindow == nullptr || !m_editorWindow->IsShown())
        SetEditorVisible(true, true);
    // Showing the editor may not have produced a window, so the pointer is tested again.
    if (m_editorWindow == nullptr)
        return;
    GUI::CenterWindow(*m_editorWindow);
    SetAlwaysOnTopOrFront();
}

void CLoadAudioPluginAction::ToggleBypass()
{
    if (m_plugin == nullptr)
        return;
    Plugin::IAudioProcessor& processor = m_plugin->GetAudioProcessor();
    const bool bypass = !processor.IsBypassed();
    processor.SetBypass(bypass);
    Write(m_bypass, bypass ? 1.0 : 0.0);
}

void CLoadAudioPluginAction::RemovePlugin()
{
    if (m_pluginProperty == nullptr)
        return;
    // The assignments go first: they name only slot and parameter index, so if kept they would
    // apply to whatever plug-in is loaded here next. The custom name is dropped for the same
    // reason.
    AssignParameterAndStore(-1);
    if (m_customName != nullptr)
        m_customName->SetValue("");
    // The change of value unloads the plug-in.
    const DataModel::Objects::CEmptyDynamicPropertyValue empty;
    m_pluginProperty->BeginCapture();
    m_pluginProperty->SetValue(empty);
    m_pluginProperty->EndCapture();
}

void CLoadAudioPluginAction::RenamePlugin()
{
    if (m_customName == nullptr || m_widget == nullptr)
        return;
    // The old dialog is destroyed before the new one is built; make_unique alone would have both
    // alive on the same string for a moment.
    m_renameDialog.reset();
    m_renameDialog = std::make_unique<DataModel::GUIWidgets::CGUISysStringFineEditDialog>(m_customName);
    m_renameDialog->SetEditWidth(kRenameWidth);
    m_renameDialog->SetPosition(m_menuPosition);
    if (!m_renameDialog->CreateInWidget(*m_widget)) {
        m_renameDialog.reset();
        return;
    }
    m_renameDialog->MakeTopMost();
    m_renameDialog->Show(true);
    // The edit writes the custom name, whose change renames the slot and its editor window.
    m_renameDialog->RunModal(true);
}

bool CLoadAudioPluginAction::CaptureAsImpulse()
{
    const bool written = m_captureAction.Execute();
    if (written) {
        // The path is read only after a successful capture.
        const std::string text = "Impulse saved to " + AbbreviateHomeFolder(m_captureAction.GetLastCapturePath());
        WriteCaptured(m_message, text.c_str());
    } else {
        WriteCaptured(m_message, "The impulse could not be captured.");
    }
    return written;
}

void CLoadAudioPluginAction::ToggleTrackUndo()
{
    // The member drives the tick in the menu; the parameter only mirrors it.
    m_trackUndo = !m_trackUndo;
    WriteCaptured(m_trackUndoParam, m_trackUndo ? 1.0 : 0.0);
}

} // namespace Zorvik::Audio::PluginHost
