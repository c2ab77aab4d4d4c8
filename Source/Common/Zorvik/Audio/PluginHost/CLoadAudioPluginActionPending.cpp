#include "Zorvik/Audio/PluginHost/CLoadAudioPluginAction.h"

// The menu's work that lives in files of its own: loading and relocating plug-ins with the
// report of a failed load, the audio I/O window, the slot clipboard and the parameter mapping.
// Until each comes, its entries do nothing, and the clipboard and mapping entries are not
// offered; each replaces its part of this file.
namespace Zorvik::Audio::PluginHost {

void CLoadAudioPluginAction::LoadVSTPlugin() {}
void CLoadAudioPluginAction::LoadVST3Plugin() {}
void CLoadAudioPluginAction::RelocatePlugin() {}
void CLoadAudioPluginAction::ReportLoadError() {}

void CLoadAudioPluginAction::ShowAudioIOWindow() {}

void CLoadAudioPluginAction::AddCutCopyEntries(GUI::IMenu&) {}
void CLoadAudioPluginAction::AddPasteEntries(GUI::IMenu&) {}
void CLoadAudioPluginAction::AddParamsMapMenu(GUI::IMenu&) {}
bool CLoadAudioPluginAction::AssignParameterAndStore(int) { return false; }

} // namespace Zorvik::Audio::PluginHost
