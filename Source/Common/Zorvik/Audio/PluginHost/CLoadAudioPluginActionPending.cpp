#include "Zorvik/Audio/PluginHost/CLoadAudioPluginAction.h"

// The clipboard and mapping entries of the menu live with the clipboard and the mapping; until
// they come, they are not offered.
namespace Zorvik::Audio::PluginHost {

void CLoadAudioPluginAction::AddCutCopyEntries(GUI::IMenu&) {}
void CLoadAudioPluginAction::AddPasteEntries(GUI::IMenu&) {}
void CLoadAudioPluginAction::AddParamsMapMenu(GUI::IMenu&) {}

} // namespace Zorvik::Audio::PluginHost
