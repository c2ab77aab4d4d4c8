#pragma once

#include "Zorvik/Audio/DSP/IAudioInit.h"
#include "Zorvik/Audio/PluginHost/CCapturePluginAsImpulseAction.h"
#include "Zorvik/Audio/PluginHost/IAudioPluginPropertyValue.h"
#include "Zorvik/Audio/PluginHost/IGenericEditorFactory.h"
#include "Zorvik/Core/C2DPoint.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/SkinEngine/ICustomAction.h"
#include "Zorvik/System/CCriticalSection.h"
#include "Zorvik/System/TLiveTarget.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Zorvik::Core {
class ICapture;
}

namespace Zorvik::Containers {
class IConstNamedAttributes;
}

namespace Zorvik::AppEngine::GUIActions {
class CLaunchObjectSaveDialogAction;
class CLoadObjectAction;
} // namespace Zorvik::AppEngine::GUIActions

namespace Zorvik::DataModel::GUIWidgets {
class CGUISysStringFineEditDialog;
}

namespace Zorvik::DataModel::Objects {
class CCaptureString;
}

namespace Zorvik::GUI {
class IMenu;
class IWidget;
} // namespace Zorvik::GUI

namespace Zorvik::Audio::MIDI {
class CMIDIRoutingTable;
}

namespace Zorvik::Runtime {
class INamedObjectsFactory;
}

namespace Zorvik::System {
class IThreadInvoker;
}

namespace Zorvik::Audio::PluginHost {

class CParamsMappingTable;
class CPluginEditorWindow;
class CSharedDirectoryMenu;

// The skin action that makes a custom property of the model a slot for a plug-in of another
// maker. Every change of the property's value loads what it holds ("ReloadPlugin"); the action
// writes the slot's state to the skin objects it names (loaded, error, name, bypass), keeps the
// bypass in step both ways, and turns gestures on the hosted plug-in's parameters into edits
// of the enclosing plug-in through the edit bracket and the change notifier of its editor.
// Everything runs on the skin's thread but the three gesture handlers of the hosted parameters,
// which touch only the gesture count and flag under the gesture lock and post the rest.
class CLoadAudioPluginAction : public virtual AppEngine::ICustomAction {
public:
    class CMappedParameter;
    class CParamLearner;

    using WritableParam = DataModel::Objects::ICaptureParam;
    using ConstParam = DataModel::Objects::IConstCaptureParam;
    using WritableString = DataModel::Objects::ICaptureString;

    // What the element's attributes give, read by the factory.
    struct CSettings {
        Core::CCharString pluginPropertyId;
        Core::CCharString sampleRateParamId;
        Core::CCharString maxBlockSizeParamId;
        Core::CCharString pluginNameStringId;
        Core::CCharString customNameStringId;
        Core::CCharString errorParamId;
        Core::CCharString bypassParamId;
        Core::CCharString loadedParamId;
        Core::CCharString showEditorParamId;
        Core::CCharString editorHPositionParamId;
        Core::CCharString editorVPositionParamId;
        Core::CCharString trackUndoParamId;
        Core::CCharString alwaysOnTopParamId;
        Core::CCharString vstPathStringId;
        Core::CCharString paramMappingPropertyId;
        Core::CCharString midiRoutingPropertyId;
        Core::CCharString messageStringId;
        Core::CCharString noPluginString;
        std::vector<Core::CCharString> mappingParameterIds;
        std::vector<Core::CCharString> mappingNameStringIds;
        std::vector<Core::CCharString> mappingEnabledParamIds;
        Core::CCharString genericEditorSkinPath;
        Core::CCharString displayPrefix;
        std::vector<Core::CCharString> midiInputPorts;
        std::vector<Core::CCharString> midiOutputPorts;
        bool copyPasteEnabled = false;
    };

    // A MIDI input route of the slot's menu: the port (-1: every port) and the channel (0: all).
    struct MIDIInSpec {
        int port = -1;
        int channel = 0;
    };

    // No position stored in an editor position parameter.
    static constexpr double kNoPosition = 9999999.0;

    // None is owned; any may be null.
    CLoadAudioPluginAction(Core::ICapture* editBracket, Core::ICommand* changeNotifier,
                           IGenericEditorFactory* genericEditors = nullptr);
    CLoadAudioPluginAction(const CLoadAudioPluginAction&) = delete;
    CLoadAudioPluginAction& operator=(const CLoadAudioPluginAction&) = delete;
    // The owner disconnects first.
    ~CLoadAudioPluginAction() override;

    CSettings& GetSettings() { return m_settings; }

    // Pops the slot's menu up at the pointer, owned by the skin's widget, and runs the entry
    // chosen; false without the slot property, the sample-rate parameter or the widget.
    bool Execute() override;
    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override;
    // True when the slot property, the sample-rate parameter and "alive" were found.
    bool Connect(AppEngine::IAppModelConnect& model) override;
    void Disconnect() override;

    // Brings the running plug-in in line with the slot property's value.
    void ReloadPlugin();
    // Releases the running plug-in and what is attached to it.
    void UnloadPlugin();
    // The slot property holds a hosted plug-in's value (running or not).
    bool HasPluginValue() const;
    // Writes the displayed name: the custom name or the plug-in's, "Plug-In Missing!" for a
    // value whose plug-in did not load, the no-plug-in text for an empty slot.
    void UpdatePluginName();
    // The audio set-up a new slot value is given before it loads.
    DSP::CAudioInitSettings BuildAudioInitSetup() const;

    // Ask for a module file (and, for a shell, which of its plug-ins), load it into a new slot
    // value and store that in the slot; a failure is told in a box. True when the slot took
    // the new plug-in. Both need the writable slot property.
    bool LoadVSTPlugin();
    bool LoadVST3Plugin();
    // For a slot whose plug-in did not load: ask for the module's new file until the stored
    // plug-in loads from it, with its saved state, or the user gives up. True when it did.
    bool RelocateVSTPlugin();
    bool RelocateVST3Plugin();
    // SetEditorVisible, then the load-error report.
    void ShowEditorOrReport(bool show, bool updateParameter);
    // Tells in a box which plug-in of the slot did not load and why (for a plug-in that loaded
    // and failed in a call of ours, that failure first); nothing while a plug-in runs, for an
    // empty slot or without the skin widget.
    void ShowLoadErrorReport();
    // Writes to the message string why the slot's plug-in is not whole: the failure that let it
    // go, or why the running plug-in took only part of its stored settings; takes back such a
    // text it wrote once it no longer holds, unless another message replaced it.
    void WriteSlotReason();
    // Tells in a box, once, that a save (a host's, the slot's own) went without the running
    // plug-in's state, and why; polled while the plug-in runs, since a host saves on its own
    // thread, which a box must never hold.
    void ReportStateRefusal();
    // A running plug-in that failed in a call of ours (in a block, its editor, a parameter call)
    // leaves the slot as one that fails to load does: the slot takes its value without the
    // plug-in, which closes the editor window first, and keeps the reason for its report.
    // Polled with the state refusal.
    void DropFailedPlugin();
    // The slot's menu as Execute shows it, made from the slot's state now.
    void BuildMenu(GUI::IMenu& menu);
    // Makes the actions that save the slot to object files and load it back, and takes the
    // menu of those files that slots of the same folders share; the attributes are the
    // element's "load_save_" ones without that prefix.
    void MakeObjectFileActions(const Containers::IConstNamedAttributes& attributes, Core::IMessageLog* log);

    // The show-editor parameter is not 0; without it, the editor window is shown.
    bool IsEditorShown() const;
    // Opens or hides the running plug-in's editor window; with updateParameter the show-editor
    // parameter follows, as one edit.
    void SetEditorVisible(bool show, bool updateParameter);
    // Makes the editor window when there is none, gives it the plug-in's editor, places it and
    // shows it while the skin is alive.
    void OpenEditorWindow();
    // Moves the window to the stored position, kept on the virtual screen; centres it when no
    // position is stored, and puts it beside the skin's window when the skin names no position
    // parameters.
    void PlaceEditorWindow();
    CPluginEditorWindow* GetEditorWindow() const { return m_editorWindow.get(); }

    // The key of this slot in the shared mapping and routing tables: the plug-in property id
    // without "dsp.input_property", as a number; -1 when that is not one.
    int GetSlotIndex() const { return m_slotIndex; }
    static int ComputeSlotIndex(const char* pluginPropertyId);
    Plugin::IAudioPlugin* GetRunningPlugin() const { return m_plugin; }

    // "Audio I/O...": needs the writable slot property holding a running plug-in and both
    // connected channel counts.
    bool CanEditAudioIO() const;
    // Runs the audio I/O window on a copy of the slot's channel map; at "Ok" with a changed map
    // the slot gets a new value of its class with the plug-in's state and the new map, as one
    // edit, which loads the plug-in again. Does nothing when CanEditAudioIO is false.
    void EditAudioIO();
    const char* GetTitlePrefix() const { return m_titlePrefix.GetString(); }
    // Records the running plug-in's impulse response; connected with this action.
    CCapturePluginAsImpulseAction& GetCaptureAction() { return m_captureAction; }
    // "Capture As Impulse": a second instance of the running plug-in recorded into Documents;
    // the message string tells where the file went, or that none was written.
    bool CaptureAsImpulse();

    // Parameter mapping: entry k of the shared table belongs to control k and names a slot and
    // a parameter of that slot's plug-in.
    // Assigns parameter p to the first free control of the working copy (-1: unassigns every
    // parameter of this slot); an assigned parameter is unassigned. False when every control
    // is taken.
    bool AssignParameter(CParamsMappingTable& table, int p);
    // The same on a copy of the mapping property's table, stored as one edit when it changed.
    bool AssignParameterAndStore(int p);
    // AssignParameterAndStore of a menu entry: tells the user when every control is taken.
    void AssignParameterOrReport(int p);
    // "Reset All Assignments": unassigns every parameter of this slot and says so.
    void ResetAssignments();
    // Assigns the plug-in's parameters in order to the controls, as far as they go.
    void MapAllParameters();
    // Makes the controls follow the table's entries of this slot.
    void ApplyMapping();
    // Lets the controls go, and shows the controls no slot uses as free.
    void ClearMappedParameters();
    // The control a parameter of this slot is assigned to, or -1.
    int GetAssignedControl(int p) const;
    // The number of controls: the length of "mapping_parameters_ids".
    int GetControlCount() const { return static_cast<int>(m_mappingParams.size()); }
    const WritableParam* GetControl(int k) const { return k >= 0 && k < GetControlCount() ? m_mappingParams[k] : nullptr; }
    // Learn mode: the next parameter moved in the plug-in takes the next free control.
    bool IsLearnModeOn() const { return m_learnMode; }
    void ToggleLearnMode();
    void StartLearning();
    void StopLearning();

    // The slot through the clipboard: the value, its custom name and its assignments.
    bool CopySlot();
    bool PasteSlot();
    void PasteSlotWithMap();
    bool HasMappingOnClipboard() const;
    bool HasPluginOnClipboard() const;
    const char* GetLastPresetPath() const { return m_lastPresetPath.GetString(); }

private:
    // The object under id as T, through the logging lookup; a missing one also gets the line
    // that says what provides it.
    template <class T> T* Find(AppEngine::IAppModelConnect& model, const char* id) const;
    // The same, for an attribute's id; nothing is looked up for an empty one.
    template <class T> T* Find(AppEngine::IAppModelConnect& model, const Core::CCharString& id) const;
    IAudioPluginPropertyValue* GetSlotValue() const;
    // The slot's custom name; null when there is none or it is empty.
    const char* GetCustomName() const;
    void ListenToHostedParams(bool listen);
    void Write(WritableParam* param, double value) const;
    static void WriteCaptured(WritableParam* param, double value);
    static void WriteCaptured(WritableString* string, const char* text);
    // Tells in the message string that hosted parameter p and control k were linked ("
    // mapped to ") or unlinked; nothing when either is missing.
    void WriteMappingMessage(int p, int k, const char* link);
    // The mapping property's table; null when it holds none.
    const CParamsMappingTable* GetMappingTable() const;
    // A copy of that table to change and store, an empty table when the property holds none.
    CParamsMappingTable CopyMappingTable() const;
    // A modal box owned by the skin widget; nothing without the widget.
    void ShowErrorBox(const char* text, const char* caption) const;
    void Post(void (CLoadAudioPluginAction::*work)());
    // Sets the slot to a new value of its class holding what the current one holds and the map.
    void StoreIOMap(const DSP::CProcessorIOMap& map);
    bool IsAlive() const;
    void SetAlwaysOnTopOrFront();
    void FollowEditorWindowMoves(bool follow);
    // Hides and destroys the editor window; with forget, the stored position goes too.
    void DestroyEditorWindow(bool forgetPosition);
    void ConnectWidgetListeners(bool connect);
    // Shared by loading and relocation: the module file the user picks in a dialog titled
    // title (VST 3: its bundle); false when the user cancelled.
    bool AskForModuleFile(const char* title, bool vst3, std::string& path) const;
    // The entry of a shell the user picks in the selection dialog; -1 when cancelled.
    int AskForShellEntry(const char* title, const std::vector<std::string>& names) const;
    // Unassigns the slot's parameters, empties the custom name, stores the value and opens
    // its editor.
    void StoreLoadedValue(const DataModel::Objects::IDynamicPropertyValue& value);
    // Reloads the copy of the slot's value from the file the user picks, asking again after
    // each failure; the copy goes into the slot once it loads.
    using RelocateFunction = std::function<bool(const char* path, std::string& reason)>;
    bool RelocateCopy(IAudioPluginPropertyValue& copy, bool vst3, const RelocateFunction& relocate);
    void SetSlotValue(const DataModel::Objects::IDynamicPropertyValue& value);
    // An error or information box with the text and, on a line of its own, the reason; none
    // without the skin widget.
    void ShowBox(bool error, const char* caption, const std::string& text, const std::string& reason) const;
    // The plug-in's own editor; else, with a generic editor skin, the generic editor, made once
    // per loaded plug-in.
    Plugin::IPluginEditor* GetPluginEditor();

    // The menu's parts, in menu order.
    void AddEditorEntries(GUI::IMenu& menu);
    void AddPresetsMenu(GUI::IMenu& menu);
    void AddObjectFilesMenu(GUI::IMenu& menu);
    void AddMIDIMenus(GUI::IMenu& menu);
    void AddMIDIInputMenu(GUI::IMenu& menu, const MIDI::CMIDIRoutingTable& routes);
    void AddMIDIOutputMenu(GUI::IMenu& menu, const MIDI::CMIDIRoutingTable& routes);
    // The entries of the slot clipboard and the parameter mapping: "Cut" and "Copy", "Paste"
    // and "Paste with Map", "Params Map".
    void AddCutCopyEntries(GUI::IMenu& menu);
    void AddPasteEntries(GUI::IMenu& menu);
    void AddParamsMapMenu(GUI::IMenu& menu);
    // "Cut": the slot copied, then removed.
    void CutSlot();
    Core::ICommand* Bind(void (CLoadAudioPluginAction::*handler)());
    Core::ICommand* Bind(bool (CLoadAudioPluginAction::*handler)());
    // The menu's handlers.
    void ToggleEditor() { ShowEditorOrReport(!IsEditorShown(), true); }
    void CenterEditor();
    void ToggleBypass();
    void RemovePlugin();
    void RenamePlugin();
    void ToggleTrackUndo();
    void SaveObjectFile();
    void OnObjectChosen();
    void FollowObjectChoice(bool follow);
    // Null disconnects.
    void ConnectObjectFileActions(AppEngine::IAppModelConnect* model);
    void DestroyObjectFileActions();
    void LoadPresetFile();
    void SavePresetFileAs();
    void ShowPresetError(const char* text, const char* title) const;
    // MIDI routes of this slot, changed on a copy of the routing table that is stored only
    // when it changed.
    bool AddInputRoute(MIDIInSpec spec);
    bool RemoveInputRoutes(MIDIInSpec spec);
    bool AddOutputRoute(int port);
    bool RemoveOutputRoutes(int port);
    // A copy of the routing property's table; empty when it holds none.
    MIDI::CMIDIRoutingTable CopyRoutes() const;
    bool StoreRoutes(const MIDI::CMIDIRoutingTable& routes);

    void PollRunningPlugin();
    // Handlers of the model's objects, on the skin's thread.
    void OnCustomNameChanged() { UpdatePluginName(); }
    void OnTrackUndoChanged();
    void OnBypassParamChanged();
    void OnPluginBypassChanged();
    void OnShowEditorChanged();
    void OnPositionChanged() { PlaceEditorWindow(); }
    void OnAliveChanged();
    void OnEditorWindowClosed();
    void OnEditorWindowMoved();
    void OnTopLevelWindowChanged();
    void OnWidgetCreated();
    void OnWidgetDestroyed();
    // Handlers of the hosted parameters, on any thread.
    void OnHostedBeginCapture();
    void OnHostedValueChanged();
    void OnHostedEndCapture();
    // Run on the skin's thread for the hosted parameters.
    void NotifyChange();
    void CommitChange();

    CSettings m_settings;
    Core::IMessageLog* m_log = nullptr;
    std::atomic<System::IThreadInvoker*> m_invoker{nullptr};

    // The objects Connect found.
    DataModel::Objects::ICaptureCustomProperty* m_pluginProperty = nullptr;
    DataModel::Objects::IConstCaptureCustomProperty* m_constPluginProperty = nullptr;
    ConstParam* m_sampleRate = nullptr;
    ConstParam* m_maxBlockSize = nullptr;
    ConstParam* m_connectedInputs = nullptr;
    ConstParam* m_connectedOutputs = nullptr;
    ConstParam* m_inputBusses = nullptr;
    ConstParam* m_outputBusses = nullptr;
    WritableString* m_pluginName = nullptr;
    WritableString* m_customName = nullptr;
    WritableParam* m_error = nullptr;
    WritableParam* m_loaded = nullptr;
    WritableParam* m_bypass = nullptr;
    WritableParam* m_showEditor = nullptr;
    WritableParam* m_editorHPosition = nullptr;
    WritableParam* m_editorVPosition = nullptr;
    WritableParam* m_trackUndoParam = nullptr;
    ConstParam* m_alwaysOnTop = nullptr;
    WritableString* m_vstPath = nullptr;
    ConstParam* m_alive = nullptr;
    DataModel::Objects::ICaptureCustomProperty* m_paramMapping = nullptr;
    DataModel::Objects::ICaptureCustomProperty* m_midiRouting = nullptr;
    std::vector<WritableParam*> m_mappingParams;
    std::vector<WritableParam*> m_mappingEnabledParams;
    std::vector<WritableString*> m_mappingNameStrings;
    WritableString* m_message = nullptr;
    // The links of this slot's assigned parameters, and the learners while learn mode is on
    // (one per parameter, null for a hidden one).
    std::vector<CMappedParameter*> m_mappedParameters;
    std::vector<CParamLearner*> m_learners;
    bool m_learnMode = false;
    GUI::IWidget* m_widget = nullptr;
    // The preferences a new slot value is connected to.
    Runtime::INamedObjectsFactory* m_global = nullptr;
    std::unique_ptr<CPluginEditorWindow> m_editorWindow;
    IGenericEditorFactory* m_genericEditors;
    std::unique_ptr<IGenericEditor> m_genericEditor;
    // While false, the show-editor parameter does not open or hide the window.
    bool m_followShowEditor = true;
    // While the window's move is written to the position parameters: their change does not
    // place the window again.
    bool m_writingEditorPosition = false;

    // The running plug-in and the counted reference on its holder.
    IAudioPluginPropertyValue::PluginRef* m_pluginRef = nullptr;
    Plugin::IAudioPlugin* m_plugin = nullptr;
    Core::IEventProvider* m_pluginBypassEvent = nullptr;
    bool m_bypassPolled = false;
    bool m_stateRefusalPolled = false;
    Core::CCharString m_titlePrefix;
    // The reason WriteSlotReason last wrote.
    std::string m_shownReason;

    Core::ICapture* m_editBracket;
    Core::ICommand* m_changeNotifier;
    // Gestures on hosted parameters in progress, and whether one changed since the flag was
    // last cleared; both change under the gesture lock. The flag is read without it first: a
    // plug-in automating from its audio thread pays one load per change once it is set.
    int m_gestures = 0;
    std::atomic<bool> m_changedDuringGesture{false};
    std::atomic<bool> m_trackUndo{true};
    System::CCriticalSection m_gestureLock;
    int m_slotIndex = -1;
    Core::CCharString m_lastPresetPath;
    CCapturePluginAsImpulseAction m_captureAction;
    // Where the menu was last opened: the rename dialog opens there.
    Core::C2DPoint m_menuPosition;
    std::unique_ptr<DataModel::GUIWidgets::CGUISysStringFineEditDialog> m_renameDialog;
    // Saving the slot to object files and loading them back, with the menu of those files;
    // the menu writes the chosen file's path into the current path.
    std::unique_ptr<AppEngine::GUIActions::CLaunchObjectSaveDialogAction> m_saveObjectAction;
    std::unique_ptr<AppEngine::GUIActions::CLoadObjectAction> m_loadObjectAction;
    CSharedDirectoryMenu* m_objectFilesMenu = nullptr;
    std::unique_ptr<DataModel::Objects::CCaptureString> m_currentPath;

    Core::TCommand<CLoadAudioPluginAction, void> m_reloadCommand{this, &CLoadAudioPluginAction::ReloadPlugin};
    Core::TCommand<CLoadAudioPluginAction, void> m_mappingCommand{this, &CLoadAudioPluginAction::ApplyMapping};
    Core::TCommand<CLoadAudioPluginAction, void> m_customNameCommand{this, &CLoadAudioPluginAction::OnCustomNameChanged};
    Core::TCommand<CLoadAudioPluginAction, void> m_trackUndoCommand{this, &CLoadAudioPluginAction::OnTrackUndoChanged};
    Core::TCommand<CLoadAudioPluginAction, void> m_bypassCommand{this, &CLoadAudioPluginAction::OnBypassParamChanged};
    Core::TCommand<CLoadAudioPluginAction, void> m_pluginBypassCommand{this,
                                                                     &CLoadAudioPluginAction::OnPluginBypassChanged};
    Core::TCommand<CLoadAudioPluginAction, void> m_stateRefusalCommand{this,
                                                                     &CLoadAudioPluginAction::PollRunningPlugin};
    Core::TCommand<CLoadAudioPluginAction, void> m_showEditorCommand{this, &CLoadAudioPluginAction::OnShowEditorChanged};
    Core::TCommand<CLoadAudioPluginAction, void> m_positionCommand{this, &CLoadAudioPluginAction::OnPositionChanged};
    Core::TCommand<CLoadAudioPluginAction, void> m_aliveCommand{this, &CLoadAudioPluginAction::OnAliveChanged};
    Core::TCommand<CLoadAudioPluginAction, void> m_windowChangedCommand{this,
                                                                      &CLoadAudioPluginAction::OnTopLevelWindowChanged};
    Core::TCommand<CLoadAudioPluginAction, void> m_widgetCreatedCommand{this, &CLoadAudioPluginAction::OnWidgetCreated};
    Core::TCommand<CLoadAudioPluginAction, void> m_widgetDestroyedCommand{this,
                                                                        &CLoadAudioPluginAction::OnWidgetDestroyed};
    Core::TCommand<CLoadAudioPluginAction, void> m_editorClosedCommand{this,
                                                                     &CLoadAudioPluginAction::OnEditorWindowClosed};
    Core::TCommand<CLoadAudioPluginAction, void> m_editorMovedCommand{this, &CLoadAudioPluginAction::OnEditorWindowMoved};
    Core::TCommand<CLoadAudioPluginAction, void> m_hostedBeginCommand{this, &CLoadAudioPluginAction::OnHostedBeginCapture};
    Core::TCommand<CLoadAudioPluginAction, void> m_hostedValueCommand{this, &CLoadAudioPluginAction::OnHostedValueChanged};
    Core::TCommand<CLoadAudioPluginAction, void> m_hostedEndCommand{this, &CLoadAudioPluginAction::OnHostedEndCapture};
    Core::TCommand<CLoadAudioPluginAction, void> m_objectChosenCommand{this, &CLoadAudioPluginAction::OnObjectChosen};
    // Work posted to the skin's thread reaches the action only while it lives.
    std::shared_ptr<System::TLiveTarget<CLoadAudioPluginAction>> m_live =
        std::make_shared<System::TLiveTarget<CLoadAudioPluginAction>>(this);
};

} // namespace Zorvik::Audio::PluginHost
