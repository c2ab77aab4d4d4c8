/*
 * Turns a tree of folders holding preset indices into nested menus whose entries load their
 * preset. AddFolderSubMenu and AddFolderContent call each other down the tree, placing sub-folders
 * before presets. The bank is passed by value and the program by reference, so program numbers run
 * on through nested folders that share a bank.
 */
#include "Zorvik/Audio/Plugin/Editor/CPresetsMenuBuilder.h"

#include "Zorvik/Audio/Plugin/IPreset.h"
#include "Zorvik/Containers/IFolder.h"
#include "Zorvik/DataModel/Objects/CAction.h"
#include "Zorvik/GUI/CMenu.h"

#include <cstdio>
#include <string>

namespace Zorvik::Audio::Plugin {

namespace {

// MIDI program numbers run from 0 to 127.
constexpr int kProgramsPerBank = 128;

// Runs the load command with the preset the entry stands for.
class CPresetCommand : public virtual Core::ICommand {
public:
    // The load command is held by reference and must outlive the menu entries.
    CPresetCommand(Core::TIArgCommand<IPreset*>& load, IPreset* preset) : m_load(load), m_preset(preset) {}
    bool Execute() override { return m_load.Execute(m_preset); }

private:
    Core::TIArgCommand<IPreset*>& m_load;
    IPreset* m_preset;
};

} // namespace

CPresetsMenuBuilder::CPresetsMenuBuilder(Core::TIArgCommand<IPreset*>& load, const Presets& presets, int current)
    : m_load(load), m_presets(presets), m_current(current)
{
}

void CPresetsMenuBuilder::AddFolderSubMenu(GUI::IMenu& menu, const Containers::IFolder<int>& folder, int bank,
                                           int& program)
{
    std::string name = folder.GetName() != nullptr ? folder.GetName() : "";
    if (bank != kNoBank) {
        char prefix[16];
        // Bank 3 and a folder named "Bass" give "003 - Bass".
        std::snprintf(prefix, sizeof prefix, "%.3d - ", bank);
        name = prefix + name;
    }
    auto* subMenu = new GUI::CMenu(name.c_str());
    menu.AddSubMenu(subMenu, true);
    if (folder.GetSubFoldersCount() == 0 && folder.GetItemsCount() == 0) {
        subMenu->SetItemEnabled(subMenu->AddItem("(None)", nullptr), false);
        return;
    }
    // Passing false keeps all deeper folders in this folder's bank; only the level called with
    // true hands out banks.
    AddFolderContent(*subMenu, folder, bank, program, false);
}

void CPresetsMenuBuilder::AddFolderContent(GUI::IMenu& menu, const Containers::IFolder<int>& folder, int bank,
                                           int& program, bool subFoldersTakeBanks)
{
    const bool ownBanks = subFoldersTakeBanks && bank != kNoBank;
    for (int i = 0; i < folder.GetSubFoldersCount(); ++i) {
        const Containers::IFolder<int>* subFolder = folder.GetSubFolder(i);
        if (subFolder == nullptr)
            continue;
        AddFolderSubMenu(menu, *subFolder, bank, program);
        // With two sub-folders and a starting bank of 0, they take banks 0 and 1, and the presets
        // beside them follow in bank 2 from program 0.
        if (ownBanks) {
            ++bank;
            program = 0;
        }
    }
    for (int i = 0; i < folder.GetItemsCount(); ++i) {
        const int index = folder.GetItemAt(i);
        // An index outside the preset list is skipped without using up a program number.
        if (index < 0 || index >= m_presets.GetCount())
            continue;
        AddPreset(menu, index, bank, program);
        ++program;
    }
}

void CPresetsMenuBuilder::AddPreset(GUI::IMenu& menu, int index, int bank, int program)
{
    auto* preset = const_cast<IPreset*>(m_presets.GetAt(index));
    if (preset == nullptr)
        return;
    std::string text = preset->GetName() != nullptr ? preset->GetName() : "";
    // Bank 2, program 5 gives "002/005 - " before the name. From program 128 on, a preset is still
    // listed but without numbers.
    if (bank != kNoBank && program < kProgramsPerBank) {
        char prefix[24];
        std::snprintf(prefix, sizeof prefix, "%.3d/%.3d - ", bank, program);
        text = prefix + text;
    }
    auto* action = new DataModel::Objects::CAction(new CPresetCommand(m_load, preset), 1);
    action->GetActionInfo().SetName(text.c_str());
    // The check mark needs the position AddAction returns, as sub-menus and earlier presets come
    // before this entry.
    const int position = menu.AddAction(action, true, nullptr);
    if (index == m_current)
        menu.SetItemChecked(position, true);
}

} // namespace Zorvik::Audio::Plugin
