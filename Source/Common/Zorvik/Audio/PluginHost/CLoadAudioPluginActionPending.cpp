#include "Zorvik/Audio/PluginHost/CLoadAudioPluginAction.h"

// The menu's work that lives in files of its own: loading and relocating plug-ins with the
// report of a failed load, the audio I/O window, the slot clipboard and the parameter mapping.
// Until each comes, its entries do nothing, and the clipboard and mapping entries are not
// offered; each replaces its part of this file.
namespace Zorvik::Audio::PluginHost {

bool CLoadAudioPluginAction::LoadVSTPlugin() { return false; }
bool CLoadAudioPluginAction::LoadVST3Plugin() { return false; }
bool CLoadAudioPluginAction::RelocateVSTPlugin() { return false; }
bool CLoadAudioPluginAction::RelocateVST3Plugin() { return false; }
void CLoadAudioPluginAction::ShowLoadErrorReport() {}

void CLoadAudioPluginAction::ShowEditorOrReport(bool show, bool updateParameter)
{
    SetEditorVisible(show, updateParameter);
    ShowLoadErrorReport();
}

// The window offers the host's channels, which need both counts.
bool CLoadAudioPluginAction::CanEditAudioIO() const
{
    return m_pluginProperty != nullptr && m_plugin != nullptr && HasPluginValue() && m_connectedInputs != nullptr
           && m_connectedOutputs != nullptr;
}

void CLoadAudioPluginAction::EditAudioIO() {}

void CLoadAudioPluginAction::AddCutCopyEntries(GUI::IMenu&) {}
void CLoadAudioPluginAction::AddPasteEntries(GUI::IMenu&) {}
void CLoadAudioPluginAction::AddParamsMapMenu(GUI::IMenu&) {}
bool CLoadAudioPluginAction::AssignParameterAndStore(int) { return false; }

} // namespace Zorvik::Audio::PluginHost
