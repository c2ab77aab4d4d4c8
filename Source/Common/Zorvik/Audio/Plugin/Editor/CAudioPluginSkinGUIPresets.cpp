/*
 * Keeps the editor's record of the current preset up to date and builds the presets menu from it.
 * RefreshPresetInfo reads path and name from the presets manager, and the Save and Revert actions
 * are enabled from what it stores. BuildPresetsMenu lists factory and user presets, then the
 * program change channels, then the preset commands. A channel entry runs a small command that
 * calls back into the editor, which saves the choice at once.
 */
#include "Zorvik/Audio/Plugin/Editor/CAudioPluginSkinGUI.h"

#include "Zorvik/Audio/Plugin/Editor/CPresetsMenuBuilder.h"
#include "Zorvik/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zorvik/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Zorvik/Audio/Plugin/IPreset.h"
#include "Zorvik/Audio/Plugin/IPresetsManager.h"
#include "Zorvik/Audio/DSP/CFilterProductInfo.h"
#include "Zorvik/Containers/IFolder.h"
#include "Zorvik/DataModel/Objects/CAction.h"
#include "Zorvik/GUI/CMenu.h"
#include "Zorvik/GUI/CPopupMenu.h"
#include "Zorvik/GUI/GUIFunctions.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/PathFunctions.h"

#include <string>

namespace Zorvik::Audio::Plugin {

namespace {

// Channel values run from -1 to 16: -1 is off, 0 is all channels, and 1 to 16 name a single one.
constexpr int kLastMIDIChannel = 16;

// Chooses one program change channel of the global settings.
class CChannelCommand : public virtual Core::ICommand {
public:
    // Keeps a reference, so the editor must outlive the command.
    CChannelCommand(CAudioPluginSkinGUI& editor, int channel) : m_editor(editor), m_channel(channel) {}
    bool Execute() override
    {
        m_editor.SetProgramChangeChannel(m_channel);
        return true;
    }

private:
    CAudioPluginSkinGUI& m_editor;
    int m_channel;
};

} // namespace

// Has to run after the manager's current preset changes, since paths, name and the enabled state
// of Save and Revert are all taken from it here.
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
    // A copy for MakeRelativePath to work on, leaving the stored path whole. A path that can be
    // made relative to the factory folder counts as a factory preset and leaves m_userPresetPath
    // empty; any other non-empty path is kept as the user's file.
    Core::CCharString inFactoryFolder(m_currentPresetPath);
    if (m_currentPresetPath.GetLength() > 0 &&
        !System::MakeRelativePath(inFactoryFolder, paths != nullptr ? paths->GetFactoryPresetsFolder() : nullptr))
        m_userPresetPath = m_currentPresetPath;
    GetAction(kSavePreset).Enable(m_userPresetPath.GetLength() > 0);
    // Comes after m_currentPresetPath is set, because it reads that path.
    UpdateRevertEnabled();
    const char* name = presets->GetProgramName();
    // A null name counts as empty, and listeners are told just when the text differs.
    if (m_currentPresetName != (name != nullptr ? name : "")) {
        m_currentPresetName = name != nullptr ? name : "";
        m_presetNameChanged.Notify();
    }
}

// Revert needs a known path, a mark of exactly 1 and a file that still exists, so a preset deleted
// from disk cannot be reverted to.
void CAudioPluginSkinGUI::UpdateRevertEnabled()
{
    // Follows the changes as they come, not only the next preset change: reverting is what
    // they call for.
    GetAction(kRevertPreset)
        .Enable(m_currentPresetPath.GetLength() > 0 && m_changedSincePresetLoaded == 1 &&
                System::FileExists(m_currentPresetPath.GetString()));
}

void CAudioPluginSkinGUI::OpenPresetsMenu()
{
    GUI::CPopupMenu menu;
    BuildPresetsMenu(menu);
    const Core::C2DPoint point = GUI::GetMousePosition();
    menu.TrackForSystemObject(GetSystemWindow(), point);
}

void CAudioPluginSkinGUI::BuildPresetsMenu(GUI::IMenu& menu)
{
    IPresetsManager* presets = m_connections.GetPresetsManager();
    if (presets == nullptr)
        return;
    IAudioPluginDefaultSettings* settings = m_connections.GetDefaultSettings();
    // Channel 0 means all channels, so it counts as switched on; a negative channel is off.
    const bool programChange = settings != nullptr && settings->GetProgramChangeChannel() >= 0;
    // Done before any count or tree is read, so the menu shows the user's folder as it is now.
    presets->RescanUserPresets();
    const int factoryCount = presets->GetFactoryPresets().GetCount();
    if (factoryCount == 0 && presets->GetUserPresets().GetCount() == 0)
        menu.SetItemEnabled(menu.AddItem("(None)", nullptr), false);
    const int current = presets->GetCurrentPresetIndex();
    if (factoryCount > 0) {
        int program = 0;
        CPresetsMenuBuilder(m_loadPresetCommand, presets->GetFactoryPresets(), current)
            .AddFolderSubMenu(menu, presets->GetFactoryPresetsTree(), programChange ? 0 : CPresetsMenuBuilder::kNoBank,
                              program);
    }
    // Numbering starts again at 0 for the user presets, which use bank 1 where the factory ones
    // use bank 0. With program change off, both pass kNoBank.
    int program = 0;
    // The manager's index counts factory presets first, then user presets. With 10 factory
    // presets, index 12 becomes user preset 2, while index 3 becomes -7, which is no user preset.
    CPresetsMenuBuilder(m_loadPresetCommand, presets->GetUserPresets(), current >= 0 ? current - factoryCount : -1)
        .AddFolderContent(menu, presets->GetUserPresetsTree(), programChange ? 1 : CPresetsMenuBuilder::kNoBank, program,
                          true);
    menu.AddSeparator();
    if (settings != nullptr) {
        auto* channels = new GUI::CMenu("MIDI Program Change");
        menu.AddSubMenu(channels, true);
        const int chosen = settings->GetProgramChangeChannel();
        // Gives 18 entries: "Disabled" for -1, "All Channels" for 0, then "Channel 1" to "Channel
        // 16". The one equal to the stored channel gets the check mark.
        for (int channel = -1; channel <= kLastMIDIChannel; ++channel) {
            const std::string text = channel < 0    ? std::string("Disabled")
                                     : channel == 0 ? std::string("All Channels")
                                                    : "Channel " + std::to_string(channel);
            auto* action = new DataModel::Objects::CAction(new CChannelCommand(*this, channel), 1);
            action->GetActionInfo().SetName(text.c_str());
            const int position = channels->AddAction(action, true, nullptr);
            if (channel == chosen)
                channels->SetItemChecked(position, true);
        }
        menu.AddSeparator();
    }
    // Without plug-in state the menu ends here, with presets and channels but no commands.
    if (m_connections.GetPluginState() == nullptr)
        return;
    // Tested at each build, since other programs can change the clipboard between two openings.
    GetAction(kPastePreset).Enable(CanPastePreset());
    for (EAction action : {kLoadPreset, kRevertPreset, kSavePreset, kSavePresetAs})
        menu.AddAction(&GetAction(action), false, nullptr);
    menu.AddSeparator();
    menu.AddAction(&GetAction(kCopyPreset), false, nullptr);
    menu.AddAction(&GetAction(kPastePreset), false, nullptr);
    menu.AddSeparator();
    menu.AddAction(&GetAction(kSaveAsUserDefault), false, nullptr);
    menu.AddAction(&GetAction(kClearUserDefault), false, nullptr);
}

// Saved straight away, because a menu choice has no later OK step that would do it.
void CAudioPluginSkinGUI::SetProgramChangeChannel(int channel)
{
    if (IAudioPluginDefaultSettings* settings = m_connections.GetDefaultSettings(); settings != nullptr) {
        settings->SetProgramChangeChannel(channel);
        settings->Save();
    }
}

// Builds the name shared by copy, paste and the paste check. Data paths come first: a unique name
// "X" gives "Preset_X", and a null one gives plain "Preset_" without turning to the product.
// Lacking data paths, manufacturer "A" and short name "B" give "Preset_A_B_".
Core::CCharString CAudioPluginSkinGUI::GetPresetClipboardName()
{
    std::string name = "Preset_";
    if (const IAudioPluginDataPath* paths = m_connections.GetDataPaths(); paths != nullptr) {
        name += paths->GetUniqueName() != nullptr ? paths->GetUniqueName() : "";
    } else if (const DSP::IConstFilterProductInfo* product = m_connections.GetProductInfo(); product != nullptr) {
        name += std::string(product->GetManufacturer() != nullptr ? product->GetManufacturer() : "") + "_" +
                (product->GetShortName() != nullptr ? product->GetShortName() : "") + "_";
    }
    return Core::CCharString(name.c_str());
}

} // namespace Zorvik::Audio::Plugin
