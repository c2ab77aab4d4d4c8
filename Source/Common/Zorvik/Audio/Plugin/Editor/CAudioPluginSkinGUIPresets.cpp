#include "Zorvik/Audio/Plugin/Editor/CAudioPluginSkinGUI.h"

#include "Zorvik/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zorvik/Audio/Plugin/IPresetsManager.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/PathFunctions.h"

namespace Zorvik::Audio::Plugin {

void CAudioPluginSkinGUI::RefreshPresetInfo()
{
    IPresetsManager* presets = m_connections.GetPresetsManager();
    if (presets == nullptr)
        return;
    const char* path = presets->GetCurrentPresetFilePath();
    m_currentPresetPath = path != nullptr ? path : "";
    m_userPresetPath = "";
    // A factory preset is never written over: "Save" needs a file of the user's.
    const IAudioPluginDataPath* paths = m_connections.GetDataPaths();
    Core::CCharString inFactoryFolder(m_currentPresetPath);
    if (m_currentPresetPath.GetLength() > 0 &&
        !System::MakeRelativePath(inFactoryFolder, paths != nullptr ? paths->GetFactoryPresetsFolder() : nullptr))
        m_userPresetPath = m_currentPresetPath;
    GetAction(kSavePreset).Enable(m_userPresetPath.GetLength() > 0);
    UpdateRevertEnabled();
    const char* name = presets->GetProgramName();
    if (m_currentPresetName != (name != nullptr ? name : "")) {
        m_currentPresetName = name != nullptr ? name : "";
        m_presetNameChanged.Notify();
    }
}

void CAudioPluginSkinGUI::UpdateRevertEnabled()
{
    // Follows the changes as they come, not only the next preset change: reverting is what
    // they call for.
    GetAction(kRevertPreset)
        .Enable(m_currentPresetPath.GetLength() > 0 && m_changedSincePresetLoaded == 1 &&
                System::FileExists(m_currentPresetPath.GetString()));
}

} // namespace Zorvik::Audio::Plugin
