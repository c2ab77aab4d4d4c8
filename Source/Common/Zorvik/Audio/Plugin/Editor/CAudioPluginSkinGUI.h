#pragma once

#include "Zorvik/Audio/Plugin/CGUIConnections.h"
#include "Zorvik/Audio/Plugin/Editor/ICustomPluginGUI.h"
#include "Zorvik/Audio/Plugin/Editor/TActionWrapper.h"
#include "Zorvik/Audio/Plugin/Editor/TConstAsyncActionWrapper.h"
#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/SkinEngine/UI/CGUISkinWidget.h"
#include "Zorvik/System/CCriticalSection.h"
#include "Zorvik/System/CTimerCommandAdapter.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Zorvik::AppEngine {
class ISkinModelExposure;
}
namespace Zorvik::DataModel::Objects {
class IConstAction;
}
namespace Zorvik::GUI {
class IMenu;
}

namespace Zorvik::Audio::Plugin {

class CConstMIDICCMessageTimerProxy;
class CPluginSettingsDialog;
class IMIDICCSetting;
class IPreset;

// The plug-in's skin editor: one per plug-in instance, living as long as the plug-in. It owns
// the skin window, which shows the chosen skin in the host's editor window and keeps the
// parsed skin while the host's window comes and goes, and a copy of the plug-in's connections.
// Host calls come on the host's user-interface thread; the state calls may come from any
// thread and hand their user-interface work to the skin window's thread. Work handed there
// that has not run when the editor goes is dropped unrun.
class CAudioPluginSkinGUI : public virtual ICustomPluginGUI {
public:
    class CMIDIAutomSetupCommand;

    // The folder against which skin paths without a known prefix are taken; null for the
    // module's data folder.
    explicit CAudioPluginSkinGUI(const char* dataFolder = nullptr);
    CAudioPluginSkinGUI(const CAudioPluginSkinGUI&) = delete;
    CAudioPluginSkinGUI& operator=(const CAudioPluginSkinGUI&) = delete;
    ~CAudioPluginSkinGUI() override;

    // IPluginGUI
    void Connect(IPluginGUIConnections* connections) override;
    bool Open(Platform::HWND parent) override;
    void Close() override;
    // A factor that is not finite and positive is ignored.
    bool SetScaleFactor(double factor) override;
    void Show(bool visible) override;
    void SetBounds(int left, int top, int right, int bottom) override;
    // The skin window does its periodic work on its own timers.
    void Idle() override {}
    void GetSize(Core::C2DSize& size) const override;
    const char* GetText() const override { return ""; }
    Platform::HWND GetSystemWindow() const override;
    Core::IEventProvider* GetSizeChangedEvent() override { return &m_sizeChanged; }
    Core::IEventProvider* GetChangedEvent() override { return &m_stateChanged; }
    double GetScaleFactor() const override;
    Core::IEventProvider* GetSkinEvent() override { return m_skin.GetLoadedChangedEvent(); }
    void BeginStateLoad() override;
    void EndStateLoad() override;
    // The skin's saved state, while no window shows it (a window's values are the model's).
    bool RenewStateValues() override;

    // ICustomPluginGUI, ICustomAppModel
    bool AddCustomWidgetFactory(const char* name, AppEngine::ICustomWidgetFactory* factory, bool owned) override;
    bool AddCustomActionFactory(const char* name, AppEngine::ICustomActionFactory* factory, bool owned) override;
    void SetDefine(const char* name, const char* value) override { m_extraDefines.SetAttribute(name, value); }
    void SetSkinFailureCause(SkinFailureCause cause) override { m_skinFailureCause = std::move(cause); }

    // The "GUI" record of the plug-in state.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // From any thread: read at once, the skin work applied once on the skin window's thread.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

    void SetPollValues(bool poll) { m_pollValues = poll; }

    // Skin choice and zoom.
    const char* GetSkinFile() const { return m_skinFile.GetString(); }
    bool IsUsingGlobalSkin() const { return m_useGlobalSkin; }
    double GetSkinZoom() const { return m_skinZoom; }
    // The zoom in percent, as the skin reads and writes it; kept within 70 to 200.
    double GetZoomPercent() const { return m_skinZoom * 100.0; }
    void SetZoomPercent(double percent);
    // The scale the skin is built at: the skin's zoom times the host's scale.
    double GetEffectiveScale() const { return m_skinZoom * m_hostScale; }
    bool IsChangedSincePresetLoaded() const { return m_changedSincePresetLoaded != 0; }
    Core::IEventProvider* GetChangedSincePresetLoadedEvent() { return &m_changedSincePresetLoadedEvent; }
    // The global settings' skin when it exists, else the factory's; unchanged without settings.
    void GetDefaultSkin(Core::CCharString& path) const;
    void GetFactoryDefaultSkin(Core::CCharString& path) const;

    // The current preset's own skin from now on; shown at the next load.
    void SetPresetSkinFile(const char* path);

    // Installed skins as the skin menus list them.
    struct SkinFile {
        Core::CCharString name;
        Core::CCharString path;
    };
    struct Folder {
        Core::CCharString name;
        std::vector<Folder> subFolders;
        std::vector<SkinFile> skins;
    };
    // The ".xml" files of the folder into the node, in name order; with recurse, each sub-folder
    // as a node of its own (one skin alone is listed under the sub-folder's name). Answers the
    // number of skins found.
    static int ScanSkinsFolder(const char* folder, Folder& node, bool recurse);
    // "Use Global Skin": the global skin from now on, shown at once.
    void UseGlobalSkin();
    // "Save As Global Skin": the skin shown becomes the global skin.
    void SaveAsGlobalSkin();
    // An installed skin picked in the menu becomes the preset's own skin.
    bool ChooseListedSkin(const char* path);
    // "Load..." of the skin menu: a skin file chosen by the user becomes the preset's own skin;
    // a cancel leaves the choice as it was.
    void LoadSkinFromFile();

    // The current preset as the plug-in's presets last told it.
    const char* GetCurrentPresetName() const { return m_currentPresetName.GetString(); }
    Core::IEventProvider* GetPresetNameChangedEvent() { return &m_presetNameChanged; }

    // The editor's own entries, each shown or run on the skin window's thread. The about box is
    // the data folder's about skin in a window of its own, else a box of the product's texts.
    virtual void DisplayAbout();
    virtual void OpenSkinsWebPage();
    virtual void OpenWebsite();
    virtual void OpenManual();
    // The main menu and the presets menu, at the pointer, owned by the skin window.
    virtual void OpenMenu();
    virtual void OpenPresetsMenu();
    virtual void OpenLegalInformation();
    // The settings of the current preset, on a page (0 "General", 1 "Control Input",
    // 2 "Control Output") or, for -1, the one last shown; applied as one undo step at "Ok".
    void OpenPresetSettings(int tab);
    void OpenControlInputSettings();
    void OpenControlOutputSettings();
    // The defaults of every instance, saved at "Ok".
    void OpenGlobalSettings();

    // The MIDI menu of a parameter's control that the loaded skin asked for by its action's
    // name ("Show_dsp.input3_ControlSetup"); null when it did not.
    CMIDIAutomSetupCommand* FindMIDISetupCommand(const char* name) const;
    // An edit of a published MIDI setting in the skin: the preset's input (output) settings
    // stop following the global defaults.
    void DetachInputCCSettings();
    void DetachOutputCCSettings();

    // The presets menu's entries, read from the plug-in's presets as they are now.
    void BuildPresetsMenu(GUI::IMenu& menu);
    // Preset commands. Loads are one edit of the skin and leave the preset unchanged; failures
    // are told in error boxes, after the load ended.
    void LoadPresetFromMenu(IPreset* preset);
    void LoadPresetFromFile();
    void SavePreset();
    void SavePresetAs();
    void RevertPreset();
    void NextPreset();
    void PreviousPreset();
    void SaveAsUserDefault();
    void ClearUserDefault();
    void CopyPreset();
    void PastePreset();
    // The plug-in has a state and the clipboard holds a preset of this plug-in.
    bool CanPastePreset();
    void ResetPresetMIDISettings();
    // Stored in the global settings, which are saved.
    void SetProgramChangeChannel(int channel);

    AppEngine::CGUISkinWidget& GetSkinWindow() { return m_skin; }
    CGUIConnections& GetConnections() { return m_connections; }

    // Loads the skin file at the effective scale; the native window is made inside the parent
    // when it does not exist yet. A load of what is shown only makes the window. The skin's
    // loading reports are held: the caller shows them once it let go of the editor lock.
    bool LoadSkin(Platform::HWND parent);
    // LoadSkin, then the user's choice, the default and the factory's skin, with their boxes;
    // when none loads, the skin window's failure panel. Never called under the editor lock:
    // the host's state calls would wait for the user.
    bool LoadSkinWithFallback();
    // The file chooser loop, for the global skin or the preset's own: the skin choice changes
    // only once a chosen file loaded. False when the user cancelled.
    bool ChooseSkinFile(bool useGlobalSkin);

    void MarkChangedSincePresetLoaded();
    void RecordUndoStep();
    void PostUndoStep();
    void AnnounceStateChange();

    // Skin paths as the record stores them, and back.
    Core::CCharString MakePortableSkinPath(const char* path) const;
    Core::CCharString ResolveSkinPath(const char* path) const;

protected:
    virtual void SaveState(Serialization::IWriteDataStream& stream) const;
    virtual void LoadState(const Serialization::IReadDataStream& stream);
    virtual void DisableModel();
    virtual void EnableModel();

private:
    class CTempState;
    class CApplyTempStateCommand;
    class CCommandRun;
    struct CMIDISetup;

    // The editor's commands, for its skins and menus. Asynchronous ones first.
    enum EAction {
        kOpenMenu,
        kOpenPresetsMenu,
        kLoadPreset,
        kNextPreset,
        kPreviousPreset,
        kDisplayAbout,
        kSavePreset,
        kRevertPreset,
        kSavePresetAs,
        kSaveAsUserDefault,
        kClearUserDefault,
        kOpenManual,
        kOpenWebsite,
        kResetPresetMIDISettings,
        kOpenLegalInformation,
        kCopyPreset,
        kPastePreset,
        kActionCount
    };
    using CAsyncAction = TConstAsyncActionWrapper<CAudioPluginSkinGUI>;
    using CSyncAction = TActionWrapper<CAudioPluginSkinGUI>;
    // Where the plug-in's options say whether the user may choose skins.
    static constexpr int kSkinSelectionOption = 0;

    void BuildActions();
    DataModel::Objects::CAction& GetAction(EAction action) { return *m_actions[action]; }
    void RefreshPresetInfo();
    void WakeUpHost();
    void UpdateRevertEnabled();
    // The installed skins of the folder as entries and sub-menus; answers how many were added.
    int AddSkinsToMenu(GUI::IMenu& menu, const Folder& folder);
    // Runs the load with the skin captured and the changed mark held back, then tells of the
    // state change when asked to; answers the load's result.
    bool RunPresetLoad(const std::function<bool()>& load, bool announce);
    void ClearChangedSincePresetLoaded();
    void ShowPresetError(const char* text, const char* title) const;
    // The clipboard format name of this plug-in's presets.
    Core::CCharString GetPresetClipboardName();
    // False when there is no about skin or its window could not be made.
    bool ShowAboutSkin();
    // "Preset Settings...": on the page last shown.
    void OpenDefaultPresetSettings() { OpenPresetSettings(-1); }
    // Creates the dialog in the skin window, titled, centred and on the remembered page (or the
    // one asked), runs it and remembers its page; true at "Ok".
    bool OpenSettingsDialog(CPluginSettingsDialog& dialog, const char* title, Serialization::CMemDataObject& layout,
                            int tab);
    // A file or folder of the plug-in's data folder, to the desktop's handler.
    void OpenDataFile(const char* path);

    // Reads the record with the editor lock held; true when the shown skin must be reloaded.
    // A change of the preset's changed flag is left to the caller to announce, on the window's
    // thread.
    bool ReadGUISettings(const Serialization::IReadDataStream& stream, bool& changedFlagChanged);
    void AnnounceChangedSincePresetLoaded();
    void ApplyTempState(CTempState& state);
    void StoreGlobalSkin(const char* path);
    bool HasReadableSkin() const;
    // LoadSkin into the parent window, then the load's held reports: for loads outside the lock.
    bool LoadFallbackSkin(const Core::CCharString& failedFile);
    Core::CCharString FailedSkinFile();
    // The box that tells the user why the skin failed, then the chooser and the fallbacks; the
    // failure panel when none loads.
    bool TellSkinFailure();
    // A skin loaded: its failure no longer stands, and a global skin chosen is stored.
    void KeepLoadedSkinChoice();
    void Disconnect();
    void PublishToSkin(AppEngine::ISkinModelExposure* exposure);
    void PublishEditorObjects(AppEngine::ISkinModelExposure* exposure);
    void PublishActions(AppEngine::ISkinModelExposure* exposure);
    // The MIDI menus of the parameters whose action names the skin uses.
    void CreateMIDISetupCommands(AppEngine::ISkinModelExposure* exposure);
    template <class TParams>
    void CreateMIDISetupCommands(AppEngine::ISkinModelExposure* exposure, const char* prefix,
                                 Containers::IVector<IMIDICCSetting>& settings, TParams* params,
                                 Core::TIValue<bool>* useDefaults, Core::ICommand& allSettingsCommand, bool isOutput);
    void ReleaseMIDISetupCommands();
    void DetachCCSettings(Core::TIValue<bool>* useDefaults);
    // A skin reload asked for while an editor command of the skin runs waits until the last
    // one returned: the reload would destroy the command and the widget that runs it.
    bool DeferReloadWhileCommandRuns();
    void EndCommandRun();
    void RunDeferredReload();
    void QueueScaleReload();
    void ApplyScale();
    void OnSkinSizeChanged();
    void FlushSizeChanged();
    // Ends a change of the skin window's size begun with size notifications held back: one is
    // owed when the size is not the one before.
    void AllowSizeNotifications(const Core::C2DSize& sizeBefore);
    // No skin loaded: the skin window shows its failure panel in the host's window.
    void ShowSkinFailure();
    void OnSkinStateChanged();
    bool IsWindowOpen() const;
    void DestroyWindow();
    // Tells the plug-in that the editor opened or closed.
    void SetEditorOpen(bool open);
    int ShowError(const char* text) const;
    // The window the editor's boxes and choosers belong to; null when none is shown.
    Platform::HWND GetDialogOwner() const;

    Core::TCommand<CAudioPluginSkinGUI, void> m_changeAnnouncer{this, &CAudioPluginSkinGUI::AnnounceStateChange};
    // The skin choice: changed under m_lock, as state writes on the host's thread read it.
    bool m_useGlobalSkin = false;
    Core::CCharString m_skinFile;
    // Read by the skin on the window's thread, written by state reads on the host's.
    std::atomic<double> m_skinZoom{1.0};
    double m_hostScale = 1.0;
    Core::CCharString m_dataFolder;
    Core::TCommand<CAudioPluginSkinGUI, void> m_sizeListener{this, &CAudioPluginSkinGUI::OnSkinSizeChanged};
    Core::CEventProvider m_sizeChanged;
    Core::CEventProvider m_stateChanged;
    Core::TCommand<CAudioPluginSkinGUI, void> m_skinStateListener{this, &CAudioPluginSkinGUI::OnSkinStateChanged};
    Core::TCommand<CAudioPluginSkinGUI, void> m_skinChangeListener{this,
                                                                   &CAudioPluginSkinGUI::MarkChangedSincePresetLoaded};
    Core::TCommand<CAudioPluginSkinGUI, void> m_applyScaleCommand{this, &CAudioPluginSkinGUI::ApplyScale};
    Core::TCommand<CAudioPluginSkinGUI, void> m_recordUndoStepCommand{this, &CAudioPluginSkinGUI::RecordUndoStep};
    bool m_sizeChangePending = false;
    bool m_sizeNotifyAllowed = true;
    bool m_scaleReloadPending = false;
    bool m_sizeListening = false;
    Platform::HWND m_parentWindow = nullptr;
    AppEngine::CGUISkinWidget m_skin;
    CGUIConnections m_connections;
    std::array<std::unique_ptr<DataModel::Objects::CAction>, kActionCount> m_actions;
    Core::TArgCommand<CAudioPluginSkinGUI, IPreset*, void> m_loadPresetCommand{this,
                                                                               &CAudioPluginSkinGUI::LoadPresetFromMenu};
    // Posted on every open: a message for the host's loop, with nothing to run.
    Core::TCommand<CAudioPluginSkinGUI, void> m_wakeUpCommand{this, nullptr};
    std::unique_ptr<DataModel::Objects::IConstAction> m_undoAction;
    std::unique_ptr<DataModel::Objects::IConstAction> m_redoAction;
    mutable System::CCriticalSection m_lock;
    std::unique_ptr<CConstMIDICCMessageTimerProxy> m_lastMessageProxy;
    std::atomic<int> m_changedSincePresetLoaded{0};
    // Set (under m_lock) before a window is made, cleared once it has gone: the window goes
    // outside the lock, keeping the saved state as it goes.
    std::atomic<bool> m_windowMade{false};
    Core::CEventProvider m_changedSincePresetLoadedEvent;
    Core::CEventProvider m_zoomChanged;
    Core::TCommand<CAudioPluginSkinGUI, void> m_refreshPresetInfoCommand{this, &CAudioPluginSkinGUI::RefreshPresetInfo};
    // Preset changes come from any thread; the editor follows them at its window's next tick.
    System::CTimerCommandAdapter m_presetInfoRefresher{m_skin.GetTimerProvider(), &m_refreshPresetInfoCommand, 0};
    Core::CEventProvider m_presetNameChanged;
    Core::CCharString m_currentPresetName;
    // The current preset's file, and the same when "Save" may write it (not a factory preset).
    Core::CCharString m_userPresetPath;
    Core::CCharString m_currentPresetPath;
    Containers::CNamedAttributes m_extraDefines;
    SkinFailureCause m_skinFailureCause;
    bool m_pollValues = false;
    bool m_loadingPreset = false;
    std::vector<std::unique_ptr<CMIDISetup>> m_midiSetups;
    Core::TCommand<CAudioPluginSkinGUI, void> m_openControlInputSettingsCommand{
        this, &CAudioPluginSkinGUI::OpenControlInputSettings};
    Core::TCommand<CAudioPluginSkinGUI, void> m_openControlOutputSettingsCommand{
        this, &CAudioPluginSkinGUI::OpenControlOutputSettings};
    Core::TCommand<CAudioPluginSkinGUI, void> m_detachInputCommand{this, &CAudioPluginSkinGUI::DetachInputCCSettings};
    Core::TCommand<CAudioPluginSkinGUI, void> m_detachOutputCommand{this, &CAudioPluginSkinGUI::DetachOutputCCSettings};
    Core::TCommand<CAudioPluginSkinGUI, void> m_deferredReloadCommand{this, &CAudioPluginSkinGUI::RunDeferredReload};
    int m_commandsRunning = 0;
    bool m_reloadDeferred = false;
    // Set when the host hands back a state: the next load's failure shows no box. The skin whose
    // failure the user was told of, which is not told again.
    bool m_skinRestoredByHost = false;
    Core::CCharString m_reportedSkinFailure;
    // A skin failed while the editor was built out of sight (measured before the host opened
    // it): told once the editor opens in the host's window.
    bool m_skinFailureUntold = false;
    // The pages the settings dialogs were last left on, for the editor's life.
    Serialization::CMemDataObject m_presetSettingsLayout;
    Serialization::CMemDataObject m_globalSettingsLayout;
};

// The editor a product's plug-in definition creates.
ICustomPluginGUI* NewAudioPluginSkinGUI();

} // namespace Zorvik::Audio::Plugin
