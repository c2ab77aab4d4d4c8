/*
 * Carries out the editor's preset commands: load, step, revert, save, copy, paste and the MIDI
 * reset. Loading from the menu or a file, stepping and reverting pass through RunPresetLoad, which
 * puts the load between the skin's capture calls and raises m_loadingPreset meanwhile. The save
 * commands drop the changed mark once the presets manager reports success and show an error box
 * otherwise. Commands return quietly when the manager or the plug-in state they need is absent.
 */
#include "Zorvik/Audio/Plugin/Editor/CAudioPluginSkinGUI.h"

#include "Zorvik/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zorvik/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Zorvik/Audio/Plugin/IMIDIController.h"
#include "Zorvik/Audio/Plugin/IPreset.h"
#include "Zorvik/Audio/Plugin/IPresetsManager.h"
#include "Zorvik/GUI/Dialogs/CFileOpenDialog.h"
#include "Zorvik/GUI/Dialogs/CFileSaveDialog.h"
#include "Zorvik/Serialization/CObjectClipboard.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/System/CClipboard.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/PathFunctions.h"

#include "Platform/Shell/MessageBox.h"
#include "Platform/Win32/Constants.h"

#include <memory>

namespace Zorvik::Audio::Plugin {

namespace {

constexpr const char kPresetFilter[] = "Presets Files (*.preset)";
constexpr const char kPresetPattern[] = "*.preset";

// The file in the user's presets folder, for the file choosers to open at.
Core::CCharString InUserPresetsFolder(const IAudioPluginDataPath& paths, const char* name)
{
    // AppendPathComponent extends the string in place, so it works on an own copy of the folder.
    Core::CCharString path(paths.GetUserPresetsFolder());
    System::AppendPathComponent(path, name);
    return path;
}

} // namespace

void CAudioPluginSkinGUI::ShowPresetError(const char* text, const char* title) const
{
    Platform::MessageBox(GetSystemWindow(), text, title, Platform::MB_OK | Platform::MB_ICONERROR);
}

// Does nothing while a preset loads or when the mark is already 0, so listeners hear of a real
// change and not of repeated clearing.
void CAudioPluginSkinGUI::ClearChangedSincePresetLoaded()
{
    if (m_loadingPreset || m_changedSincePresetLoaded == 0)
        return;
    m_changedSincePresetLoaded = 0;
    AnnounceChangedSincePresetLoaded();
}

// Runs one load and hands back its result. The mark has to be cleared before m_loadingPreset is
// set, because ClearChangedSincePresetLoaded returns at once while that flag is up. The
// announcement is made inside the capture, before EndCapture, so it belongs to the same batch as
// the load itself. Callers show their error box after this returns.
bool CAudioPluginSkinGUI::RunPresetLoad(const std::function<bool()>& load, bool announce)
{
    ClearChangedSincePresetLoaded();
    m_loadingPreset = true;
    AppEngine::ISkinUI& skin = m_skin.GetSkinUI();
    skin.BeginCapture();
    const bool loaded = load();
    if (announce)
        AnnounceStateChange();
    skin.EndCapture();
    m_loadingPreset = false;
    return loaded;
}

void CAudioPluginSkinGUI::LoadPresetFromMenu(IPreset* preset)
{
    if (preset != nullptr)
        RunPresetLoad([preset] { return preset->Load(); }, true);
}

void CAudioPluginSkinGUI::LoadPresetFromFile()
{
    // Checked before the dialog is built, so the user is never asked for a file that nothing could
    // load.
    IPresetsManager* presets = m_connections.GetPresetsManager();
    if (presets == nullptr)
        return;
    GUI::Dialogs::CFileOpenDialog dialog;
    dialog.SetTitle("Load Preset");
    dialog.AddFilter(kPresetFilter, kPresetPattern);
    // The chooser starts at the user's current preset file, or at "Preset File" in the user's
    // folder if there is none. The temporary string from InUserPresetsFolder lives until the whole
    // call ends, so its pointer stays valid for SetInitialFile.
    if (const IAudioPluginDataPath* paths = m_connections.GetDataPaths(); paths != nullptr)
        dialog.SetInitialFile(m_userPresetPath.GetLength() > 0 ? m_userPresetPath.GetString()
                                                              : InUserPresetsFolder(*paths, "Preset File").GetString());
    char* chosen = nullptr;
    // The skin is the dialog's parent while the window is open; otherwise the dialog has no
    // parent.
    if (!dialog.Show(IsWindowOpen() ? &m_skin : nullptr, chosen))
        return;
    // The dialog hands over an array made with new[], which this pointer frees on each way out.
    const std::unique_ptr<char[]> path(chosen);
    // The box comes once the load is over: nothing is held while the user reads it.
    if (!RunPresetLoad([&] { return presets->LoadPreset(path.get(), nullptr); }, true))
        ShowPresetError("Could not load preset file. Invalid preset file.", "Load Preset Error");
}

// Writes over the user's own file without asking. RefreshPresetInfo leaves m_userPresetPath empty
// for factory presets, which ends the command here. The path is passed from a copy, so it stays
// intact even if the member is reassigned during the save.
void CAudioPluginSkinGUI::SavePreset()
{
    IPresetsManager* presets = m_connections.GetPresetsManager();
    if (presets == nullptr || m_userPresetPath.GetLength() == 0)
        return;
    // Kept marked until written: a failed save leaves the preset as unsaved as it was.
    if (presets->SavePreset(Core::CCharString(m_userPresetPath).GetString(), nullptr))
        ClearChangedSincePresetLoaded();
    else
        ShowPresetError("Could not save preset file.", "Save Preset Error");
}

void CAudioPluginSkinGUI::SavePresetAs()
{
    IPresetsManager* presets = m_connections.GetPresetsManager();
    if (presets == nullptr)
        return;
    GUI::Dialogs::CFileSaveDialog dialog;
    dialog.SetTitle("Save Preset As");
    dialog.AddFilter(kPresetFilter, kPresetPattern);
    dialog.SetDefaultExtension("preset");
    if (const IAudioPluginDataPath* paths = m_connections.GetDataPaths(); paths != nullptr) {
        // The chooser opens in the user's presets folder, made for the preset about to be saved.
        System::CreateFolders(paths->GetUserPresetsFolder());
        // With no user file yet, the suggestion is the current preset's name in the user's folder.
        dialog.SetInitialFile(m_userPresetPath.GetLength() > 0
                                  ? m_userPresetPath.GetString()
                                  : InUserPresetsFolder(*paths, m_currentPresetName.GetString()).GetString());
    }
    char* chosen = nullptr;
    if (!dialog.Show(IsWindowOpen() ? &m_skin : nullptr, chosen))
        return;
    const std::unique_ptr<char[]> path(chosen);
    if (presets->SavePreset(path.get(), nullptr))
        ClearChangedSincePresetLoaded();
    else
        ShowPresetError("Could not save preset file.", "Save Preset Error");
    // A cancelled chooser has returned above, so it posts no undo step.
    PostUndoStep();
}

// Loads the current preset's file again, factory or user. It passes false to RunPresetLoad and so
// leaves out the state announcement that the other loads make.
void CAudioPluginSkinGUI::RevertPreset()
{
    IPresetsManager* presets = m_connections.GetPresetsManager();
    if (presets == nullptr || m_currentPresetPath.GetLength() == 0)
        return;
    // A copy, because loading may refresh m_currentPresetPath while the manager still reads the
    // string.
    const Core::CCharString path(m_currentPresetPath);
    if (!RunPresetLoad([&] { return presets->LoadPreset(path.GetString(), nullptr); }, false))
        ShowPresetError("Could not load preset file.", "Load Preset Error");
}

// The manager's step gives no result to test, so the lambda reports true and no error box follows.
void CAudioPluginSkinGUI::NextPreset()
{
    if (IPresetsManager* presets = m_connections.GetPresetsManager(); presets != nullptr)
        RunPresetLoad([presets] { presets->LoadNextPreset(); return true; }, true);
}

void CAudioPluginSkinGUI::PreviousPreset()
{
    if (IPresetsManager* presets = m_connections.GetPresetsManager(); presets != nullptr)
        RunPresetLoad([presets] { presets->LoadPreviousPreset(); return true; }, true);
}

// Success also drops the changed mark, as with a save to a file.
void CAudioPluginSkinGUI::SaveAsUserDefault()
{
    IPresetsManager* presets = m_connections.GetPresetsManager();
    if (presets == nullptr)
        return;
    if (presets->SaveDefaultPreset())
        ClearChangedSincePresetLoaded();
    else
        ShowPresetError("Could not save preset file.", "Save Preset Error");
    PostUndoStep();
}

void CAudioPluginSkinGUI::ClearUserDefault()
{
    if (IPresetsManager* presets = m_connections.GetPresetsManager(); presets != nullptr)
        presets->DeleteDefaultPreset();
}

// Stores the plug-in state under the name from GetPresetClipboardName. PastePreset and
// CanPastePreset must ask for the same name, or a copied preset would not be found. The clipboard
// is emptied first, so its former content is gone even if the copy fails.
void CAudioPluginSkinGUI::CopyPreset()
{
    Serialization::ISerializable* state = m_connections.GetPluginState();
    if (state == nullptr)
        return;
    Serialization::CObjectClipboard clipboard(System::GetClipboard());
    clipboard.Clear();
    if (!clipboard.CopyObject(*state, nullptr, GetPresetClipboardName().GetString()))
        ShowPresetError("Failed to copy preset to clipboard.", "Copy Preset Error");
}

// Reads the clipboard straight into the plug-in state, without RunPresetLoad, so neither the
// capture nor m_loadingPreset is in force here.
void CAudioPluginSkinGUI::PastePreset()
{
    Serialization::ISerializable* state = m_connections.GetPluginState();
    if (state == nullptr)
        return;
    Serialization::CObjectClipboard clipboard(System::GetClipboard());
    if (!clipboard.PasteObject(*state, nullptr, GetPresetClipboardName().GetString()))
        ShowPresetError("Could not paste preset from clipboard.", "Paste Preset Error");
    PostUndoStep();
}

// Looks for a matching object without reading it; BuildPresetsMenu uses the answer to enable the
// paste entry.
bool CAudioPluginSkinGUI::CanPastePreset()
{
    if (m_connections.GetPluginState() == nullptr)
        return false;
    Serialization::CObjectClipboard clipboard(System::GetClipboard());
    return clipboard.IsObjectAvailable(nullptr, GetPresetClipboardName().GetString());
}

// Despite their names, the two settings calls write: they fill the controller's own lists with the
// global defaults. That needs both objects, while the flags below are set in either case.
void CAudioPluginSkinGUI::ResetPresetMIDISettings()
{
    IAudioPluginDefaultSettings* settings = m_connections.GetDefaultSettings();
    IMIDIController* midi = m_connections.GetMIDIController();
    if (settings != nullptr && midi != nullptr) {
        settings->GetInputCCSettings(midi->GetInputCCSettings());
        settings->GetOutputCCSettings(midi->GetOutputCCSettings());
    }
    // Either flag may be missing on its own, so each pointer is tested by itself.
    for (Core::TIValue<bool>* useDefaults : {m_connections.GetMIDIInputDefault(), m_connections.GetMIDIOutputDefault()})
        if (useDefaults != nullptr)
            useDefaults->SetValue(true);
    RecordUndoStep();
}

} // namespace Zorvik::Audio::Plugin
