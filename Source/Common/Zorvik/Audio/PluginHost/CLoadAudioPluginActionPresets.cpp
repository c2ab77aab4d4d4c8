/*
 * Builds the "Presets" submenu and runs the dialogs that load and save preset files. File entries
 * appear only if the plug-in supplies a loader or saver, and its built-in presets follow as
 * commands that act on the preset objects directly. Loading and saving share m_lastPresetPath, so
 * each dialog starts from the file the user last chose in either.
 */
#include "Zorvik/Audio/Plugin/IAudioPlugin.h"
#include "Zorvik/Audio/Plugin/IPreset.h"
#include "Zorvik/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Zorvik/Audio/PluginHost/SlotMenuEntries.h"
#include "Zorvik/GUI/CMenu.h"
#include "Zorvik/GUI/Dialogs/CFileOpenDialog.h"
#include "Zorvik/GUI/Dialogs/CFileSaveDialog.h"
#include "Zorvik/GUI/IWidget.h"
#include "Zorvik/GUI/MessageBoxes.h"
#include "Zorvik/SkinEngine/UI/GUIActions/GUIActionValues.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/IFileLoader.h"
#include "Zorvik/System/IFileSaver.h"

#include <memory>

namespace Zorvik::Audio::PluginHost {

namespace {

// The dialog opens on the last preset file while it is there, else in the format's own folder;
// the format's pattern is its one filter.
void PrepareDialog(GUI::Dialogs::CFileDialog& dialog, const Core::CCharString& lastPath, const char* defaultFolder,
                   const char* filter)
{
    // A remembered file that has since been deleted or moved counts as none, and the dialog falls
    // back to the default folder.
    if (lastPath.GetLength() > 0 && System::FileExists(lastPath.GetString()))
        dialog.SetInitialFile(lastPath.GetString());
    else
        dialog.SetInitialFolder(defaultFolder);
    if (filter != nullptr && filter[0] != '\0')
        dialog.AddFilter(filter, filter);
}

} // namespace

void CLoadAudioPluginAction::AddPresetsMenu(GUI::IMenu& menu)
{
    // The plug-in is used below without a null test: callers must have checked m_plugin, as
    // BuildMenu does.
    if (!HasPluginValue())
        return;
    auto* presetsMenu = new GUI::CMenu("Presets");
    bool fileEntries = false;
    if (m_plugin->GetPresetLoader() != nullptr) {
        AddMenuCommand(*presetsMenu, "Load Preset...", Bind(&CLoadAudioPluginAction::LoadPresetFile));
        fileEntries = true;
    }
    if (m_plugin->GetPresetSaver() != nullptr) {
        AddMenuCommand(*presetsMenu, "Save Preset As...", Bind(&CLoadAudioPluginAction::SavePresetFileAs));
        fileEntries = true;
    }
    Containers::IVector<Plugin::IPreset>& presets = m_plugin->GetPresets();
    const int count = presets.GetCount();
    // The separator is added only if there is something on both sides of it.
    if (fileEntries && count > 0)
        presetsMenu->AddSeparator();
    // The count includes null presets, which the loop then skips.
    CGroupedMenuInsertion programs(*presetsMenu, count);
    for (int index = 0; index < count; ++index)
        if (Plugin::IPreset* preset = presets.GetAt(index); preset != nullptr)
            programs.Add(preset->GetName(), new Core::TCommand<Plugin::IPreset>(preset, &Plugin::IPreset::Load));
    AddOwnedSubMenu(menu, presetsMenu, fileEntries || count > 0);
}

void CLoadAudioPluginAction::LoadPresetFile()
{
    System::IFileLoader* loader = m_plugin != nullptr ? m_plugin->GetPresetLoader() : nullptr;
    if (loader == nullptr)
        return;
    GUI::Dialogs::CFileOpenDialog dialog;
    dialog.SetTitle("Open Preset File");
    dialog.SetFileMustExist(true);
    PrepareDialog(dialog, m_lastPresetPath, loader->GetDefaultFolder(), loader->GetFileFilter());
    char* chosen = nullptr;
    // Cancelling leaves the remembered path alone.
    if (!dialog.Show(m_widget, chosen))
        return;
    // The dialog hands back an array that the caller must free; the unique_ptr does so on every
    // way out.
    const std::unique_ptr<char[]> path(chosen);
    const bool loaded = loader->LoadFile(path.get());
    // Remembered even if loading failed, so that the next dialog opens where the user was looking.
    m_lastPresetPath = path.get();
    if (!loaded)
        ShowPresetError("Could not load preset file.", "Load Preset Error");
}

void CLoadAudioPluginAction::SavePresetFileAs()
{
    System::IFileSaver* saver = m_plugin != nullptr ? m_plugin->GetPresetSaver() : nullptr;
    if (saver == nullptr)
        return;
    GUI::Dialogs::CFileSaveDialog dialog;
    dialog.SetTitle("Save Preset File");
    const char* filter = saver->GetFileFilter();
    const Core::CCharString extension =
        AppEngine::GUIActions::GetDefaultExtension(Core::CCharString(filter != nullptr ? filter : ""));
    // The extension is derived from the saver's filter; a filter that yields none leaves the
    // dialog without a default.
    if (extension.GetLength() > 0)
        dialog.SetDefaultExtension(extension.GetString());
    PrepareDialog(dialog, m_lastPresetPath, saver->GetDefaultFolder(), filter);
    char* chosen = nullptr;
    if (!dialog.Show(m_widget, chosen))
        return;
    const std::unique_ptr<char[]> path(chosen);
    const bool saved = saver->SaveFile(path.get());
    m_lastPresetPath = path.get();
    // The saver's own reason, if it gives one, takes the place of the general text. It is asked
    // for after SaveFile, so that it can concern this attempt.
    const char* refusal = saver->GetRefusal();
    if (!saved)
        ShowPresetError(refusal != nullptr ? refusal : "Could not save preset file.", "Save Preset Error");
}

void CLoadAudioPluginAction::ShowPresetError(const char* text, const char* title) const
{
    // Unlike ShowErrorBox, this still shows the message without a widget, then with no parent
    // window.
    GUI::ShowErrorMessageBox(m_widget != nullptr ? m_widget->GetTopLevelWindow() : nullptr, text, title);
}

} // namespace Zorvik::Audio::PluginHost
