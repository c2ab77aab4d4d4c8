#pragma once

#include "Zorvik/Containers/IConstVector.h"
#include "Zorvik/Core/TArgCommand.h"

namespace Zorvik::Containers {
template <class T>
class IFolder;
}
namespace Zorvik::GUI {
class IMenu;
}

namespace Zorvik::Audio::Plugin {

class IPreset;

// Fills a menu with preset folders: one entry per preset running the load command with it, one
// sub-menu per folder. With program change on, entries read "bank/program - name" and folder
// sub-menus "bank - name", and a number shown is the program change that selects the preset:
// programs count every preset below a bank's folder, sub-folders first and nested ones
// included, as the presets manager maps them. A bank's presets past the 128th have no numbers.
class CPresetsMenuBuilder {
public:
    using Presets = Containers::IConstVector<IPreset>;
    static constexpr int kNoBank = -1;

    // The command is copied into every entry; current is the index into the list of the
    // preset to check, -1 for none.
    CPresetsMenuBuilder(Core::TIArgCommand<IPreset*>& load, const Presets& presets, int current);

    // The folder as a sub-menu of the menu, named after it, "(None)" greyed in it when empty.
    void AddFolderSubMenu(GUI::IMenu& menu, const Containers::IFolder<int>& folder, int bank, int& program);
    // The folder's sub-folders, then its presets, into the menu. With subFoldersTakeBanks and a
    // bank, each sub-folder takes a bank of its own from the given one on, and the folder's own
    // presets the bank after them.
    void AddFolderContent(GUI::IMenu& menu, const Containers::IFolder<int>& folder, int bank, int& program,
                          bool subFoldersTakeBanks);

private:
    void AddPreset(GUI::IMenu& menu, int index, int bank, int program);

    Core::TIArgCommand<IPreset*>& m_load;
    const Presets& m_presets;
    int m_current;
};

} // namespace Zorvik::Audio::Plugin
