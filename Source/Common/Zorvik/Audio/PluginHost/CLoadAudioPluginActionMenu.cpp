/*
 * Opens the slot's popup menu and decides which entries the slot's present state allows. Execute
 * attaches the shared object files menu to this slot, builds the entries, tracks the popup and
 * detaches again. What is offered depends on whether the slot has a value, whether its plug-in is
 * running and whether the property can be written; the entries themselves are commands bound to
 * handlers of the action.
 */
#include "Zorvik/Audio/Plugin/IAudioPlugin.h"
#include "Zorvik/Audio/Plugin/IAudioProcessor.h"
#include "Zorvik/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Zorvik/Audio/PluginHost/SlotMenuEntries.h"
#include "Zorvik/Audio/VST3Host/CVST3PluginPropertyValue.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"
#include "Zorvik/DataModel/Objects/IDynamicPropertyValue.h"
#include "Zorvik/GUI/CPopupMenu.h"
#include "Zorvik/GUI/GUIFunctions.h"
#include "Zorvik/GUI/IWidget.h"

#include <cstring>

namespace Zorvik::Audio::PluginHost {

bool CLoadAudioPluginAction::Execute()
{
    if (m_constPluginProperty == nullptr || m_sampleRate == nullptr || m_widget == nullptr)
        return false;
    // Made afresh at each opening, from the slot as it is now.
    GUI::CPopupMenu menu;
    FollowObjectChoice(true);
    BuildMenu(menu);
    // Kept in a member because RenamePlugin places its dialog at the same spot.
    m_menuPosition = GUI::GetMousePosition();
    menu.Track(*m_widget, m_menuPosition);
    FollowObjectChoice(false);
    return true;
}

Core::ICommand* CLoadAudioPluginAction::Bind(void (CLoadAudioPluginAction::*handler)())
{
    // The handler's return type picks the overload: this one serves handlers without a result, the
    // next one those that return bool, such as CaptureAsImpulse.
    return new Core::TCommand<CLoadAudioPluginAction, void>(this, handler);
}

Core::ICommand* CLoadAudioPluginAction::Bind(bool (CLoadAudioPluginAction::*handler)())
{
    return new Core::TCommand<CLoadAudioPluginAction>(this, handler);
}

void CLoadAudioPluginAction::BuildMenu(GUI::IMenu& menu)
{
    // A value and a running plug-in are separate facts: a slot can hold a value while m_plugin is
    // null, and then gets the editor and loading entries but no presets, mapping or rename. An
    // empty, writable slot starts directly with the object files and loading entries.
    const bool hasValue = HasPluginValue();
    const bool writable = m_pluginProperty != nullptr;
    if (hasValue && writable)
        AddEditorEntries(menu);
    if (m_plugin != nullptr) {
        AddPresetsMenu(menu);
        AddCutCopyEntries(menu);
        if (m_saveObjectAction != nullptr)
            AddMenuCommand(menu, "Save As...", Bind(&CLoadAudioPluginAction::SaveObjectFile));
        if (m_showEditor != nullptr)
            AddMenuCommand(menu, "Center Editor", Bind(&CLoadAudioPluginAction::CenterEditor));
    }
    if (writable) {
        // Without a value nothing from the editor entries stands above, so a separator would open
        // the menu.
        if (hasValue)
            menu.AddSeparator();
        AddObjectFilesMenu(menu);
        AddMenuCommand(menu, "Load VST...", Bind(&CLoadAudioPluginAction::LoadVSTPlugin));
        AddMenuCommand(menu, "Load VST3...", Bind(&CLoadAudioPluginAction::LoadVST3Plugin));
        AddPasteEntries(menu);
        if (hasValue)
            AddMenuCommand(menu, "No Plug-in", Bind(&CLoadAudioPluginAction::RemovePlugin));
    }
    menu.AddSeparator();
    if (m_plugin != nullptr) {
        AddParamsMapMenu(menu);
        AddMIDIMenus(menu);
        if (writable)
            AddMenuCommand(menu, "Audio I/O...", Bind(&CLoadAudioPluginAction::EditAudioIO), CanEditAudioIO());
        AddMenuCommand(menu, "Capture As Impulse", Bind(&CLoadAudioPluginAction::CaptureAsImpulse));
        menu.AddSeparator();
        if (m_pluginName != nullptr && m_customName != nullptr)
            AddMenuCommand(menu, "Rename...", Bind(&CLoadAudioPluginAction::RenamePlugin));
    }
    AddMenuCommand(menu, "Track Undo", Bind(&CLoadAudioPluginAction::ToggleTrackUndo), true, m_trackUndo);
}

void CLoadAudioPluginAction::AddEditorEntries(GUI::IMenu& menu)
{
    const bool runs = m_plugin != nullptr;
    // With no running plug-in the label is "More Info", whatever the editor's state.
    const char* editorLabel = !runs ? "More Info" : IsEditorShown() ? "Hide Editor" : "Show Editor";
    AddMenuCommand(menu, editorLabel, Bind(&CLoadAudioPluginAction::ToggleEditor));
    if (!runs) {
        // The formats whose values know how to load again from another file.
        const char* valueClass = m_constPluginProperty->GetValue().GetTypeGUID();
        // The class identifiers are strings, so their text is compared, not their addresses.
        // Values of other formats get no "Relocate..." entry.
        if (std::strcmp(valueClass, VSTHost::CVSTPluginPropertyValue::ClassGUID) == 0)
            AddMenuCommand(menu, "Relocate...", Bind(&CLoadAudioPluginAction::RelocateVSTPlugin));
        else if (std::strcmp(valueClass, VST3Host::CVST3PluginPropertyValue::ClassGUID) == 0)
            AddMenuCommand(menu, "Relocate...", Bind(&CLoadAudioPluginAction::RelocateVST3Plugin));
    }
    // A plug-in that does not run leaves the entry visible but disabled and unticked; the test of
    // runs also guards the null pointer.
    AddMenuCommand(menu, "Bypass", Bind(&CLoadAudioPluginAction::ToggleBypass), runs,
                   runs && m_plugin->GetAudioProcessor().IsBypassed());
}

} // namespace Zorvik::Audio::PluginHost
