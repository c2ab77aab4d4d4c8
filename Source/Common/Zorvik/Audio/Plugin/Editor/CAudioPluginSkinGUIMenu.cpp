/*
 * Builds the editor's popup menu afresh at each opening, from presets, installed skins, undo and
 * redo, settings and help entries. OpenMenu scans the skin folders into two local trees, and
 * AddSkinsToMenu turns each tree into nested submenus whose commands call ChooseListedSkin.
 * Actions made with new are handed over to the menu, while locals and the editor's own actions are
 * only lent to it. Everything lent must therefore outlive the menu, which fixes the order of the
 * declarations in OpenMenu.
 */
#include "Zorvik/Audio/Plugin/Editor/CAudioPluginSkinGUI.h"

#include "Zorvik/Audio/DSP/CFilterProductInfo.h"
#include "Zorvik/Audio/Plugin/Editor/MakerInfo.h"
#include "Zorvik/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zorvik/DataModel/Objects/CAction.h"
#include "Zorvik/GUI/CMenu.h"
#include "Zorvik/GUI/CPopupMenu.h"
#include "Zorvik/GUI/GUIFunctions.h"
#include "Zorvik/System/FileFunctions.h"

#include <cstring>

namespace Zorvik::Audio::Plugin {

namespace {

// Shows an installed skin when chosen; the path is the scan's, which outlives the menu.
class CListedSkinCommand : public virtual Core::ICommand {
public:
    CListedSkinCommand(CAudioPluginSkinGUI& editor, const char* path) : m_editor(editor), m_path(path) {}
    bool Execute() override { return m_editor.ChooseListedSkin(m_path); }

private:
    CAudioPluginSkinGUI& m_editor;
    // Points into the path string of a SkinFile, so the scanned Folder must be neither changed nor
    // destroyed while the menu can still run this command.
    const char* m_path;
};

bool PathExists(const char* path) { return path != nullptr && *path != '\0' && System::FileExists(path); }

} // namespace

// Returns the number of entries added at this level only: two subfolders and three skins give 5,
// however many skins the subfolders hold. An empty subfolder still gets its submenu and counts as
// one.
int CAudioPluginSkinGUI::AddSkinsToMenu(GUI::IMenu& menu, const Folder& folder)
{
    int added = 0;
    for (const Folder& subFolder : folder.subFolders) {
        auto* subMenu = new GUI::CMenu(subFolder.name.GetString());
        // Passing true hands the new submenu to its parent. It is filled afterwards through the
        // pointer, which stays usable because the parent menu is still alive.
        menu.AddSubMenu(subMenu, true);
        AddSkinsToMenu(*subMenu, subFolder);
        ++added;
    }
    for (const SkinFile& skin : folder.skins) {
        auto* action = new DataModel::Objects::CAction(new CListedSkinCommand(*this, skin.path.GetString()), 1);
        action->GetActionInfo().SetName(skin.name.GetString());
        menu.AddAction(action, true, nullptr);
        ++added;
    }
    return added;
}

void CAudioPluginSkinGUI::OpenMenu()
{
    // Declared before the menu, which goes first and lets go of them.
    CSyncAction loadSkin(*this, &CAudioPluginSkinGUI::LoadSkinFromFile, "Load...");
    CSyncAction saveAsGlobalSkin(*this, &CAudioPluginSkinGUI::SaveAsGlobalSkin, "Save As Global Skin");
    CSyncAction useGlobalSkin(*this, &CAudioPluginSkinGUI::UseGlobalSkin, "Use Global Skin");
    CSyncAction presetSettings(*this, &CAudioPluginSkinGUI::OpenDefaultPresetSettings, "Preset Settings...");
    CSyncAction globalSettings(*this, &CAudioPluginSkinGUI::OpenGlobalSettings, "Global Settings...");
    // Both entries are greyed out while the global skin is in use, since there is then no separate
    // preset skin to save or to leave.
    saveAsGlobalSkin.Enable(!m_useGlobalSkin);
    useGlobalSkin.Enable(!m_useGlobalSkin);
    // The listed commands keep pointers into these two trees, so they too are declared before the
    // menu and destroyed after it.
    Folder factorySkins;
    Folder userSkins;
    GUI::CPopupMenu menu;
    // Taken before the folders are scanned, so the menu opens where the pointer was at the call
    // even if it moves meanwhile.
    const Core::C2DPoint point = GUI::GetMousePosition();

    if (m_connections.GetPresetsManager() != nullptr) {
        auto* presets = new GUI::CMenu("Presets");
        menu.AddSubMenu(presets, true);
        BuildPresetsMenu(*presets);
        menu.AddSeparator();
    }
    const IAudioPluginDataPath* paths = m_connections.GetDataPaths();
    if (m_connections.GetOptions().editorOptions[kSkinSelectionOption]) {
        auto* skins = new GUI::CMenu("Preset Skin");
        menu.AddSubMenu(skins, true);
        // The two counts are added rather than joined with a logical or, so the user folder is
        // scanned even when the factory folder already had skins.
        if (paths != nullptr && ScanSkinsFolder(paths->GetFactorySkinsFolder(), factorySkins, false) +
                                        ScanSkinsFolder(paths->GetUserSkinsFolder(), userSkins, true) >
                                    0) {
            // Each group that added something is followed by its own separator, so an empty group
            // leaves no stray line.
            for (const Folder* installed : {&factorySkins, &userSkins})
                if (AddSkinsToMenu(*skins, *installed) > 0)
                    skins->AddSeparator();
        }
        const int useGlobal = skins->AddAction(&useGlobalSkin, false, nullptr);
        skins->SetItemChecked(useGlobal, m_useGlobalSkin);
        skins->AddAction(&loadSkin, false, nullptr);
        skins->AddSeparator();
        skins->AddAction(&saveAsGlobalSkin, false, nullptr);
        menu.AddSeparator();
    }
    if (m_undoAction != nullptr)
        menu.AddAction(m_undoAction.get(), false, nullptr);
    if (m_redoAction != nullptr)
        menu.AddAction(m_redoAction.get(), false, nullptr);
    menu.AddSeparator();
    menu.AddAction(&presetSettings, false, nullptr);
    menu.AddAction(&globalSettings, false, nullptr);
    menu.AddSeparator();
    // Looked at as the menu opens: a manual installed while the editor is open is offered, and
    // enabled, at once.
    const bool hasManual = paths != nullptr && PathExists(paths->GetManualFilePath());
    // The same action object is published to the skin as "OpenManual", so this also updates the
    // enabled state a skin shows.
    GetAction(kOpenManual).Enable(hasManual);
    if (hasManual)
        menu.AddAction(&GetAction(kOpenManual), false, nullptr);
    const DSP::IConstFilterProductInfo* product = m_connections.GetProductInfo();
    // The manufacturer is tested for null before strcmp reads it. The comparison is exact, case
    // included, so the website entry appears only for products that carry the maker's own name.
    if (product != nullptr && product->GetManufacturer() != nullptr &&
        std::strcmp(product->GetManufacturer(), kMakerName) == 0) {
        menu.AddAction(&GetAction(kOpenWebsite), false, nullptr);
        menu.AddSeparator();
    }
    if (paths != nullptr && PathExists(paths->GetLegalFolder()))
        menu.AddAction(&GetAction(kOpenLegalInformation), false, nullptr);
    menu.AddAction(&GetAction(kDisplayAbout), false, nullptr);
    // Comes last because the menu, the scanned folders and the local actions all end with this
    // method.
    menu.TrackForSystemObject(GetSystemWindow(), point);
}

} // namespace Zorvik::Audio::Plugin
