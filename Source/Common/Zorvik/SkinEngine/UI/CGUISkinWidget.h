#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/Core/THolder.h"
#include "Zorvik/Core/TValue.h"
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/DataModel/Objects/IConstAction.h"
#include "Zorvik/GUI/CLightWidgetAdapter.h"
#include "Zorvik/GUI/CResourcesManagerProxy.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/SkinEngine/CCustomActionFactoryEntry.h"
#include "Zorvik/SkinEngine/CModelState.h"
#include "Zorvik/SkinEngine/CSkinParser.h"
#include "Zorvik/SkinEngine/ICustomAppModel.h"
#include "Zorvik/SkinEngine/UI/CGUISkinData.h"
#include "Zorvik/SkinEngine/UI/CInternalSkinLightWidget.h"
#include "Zorvik/SkinEngine/UI/CSkinUIFactory.h"
#include "Zorvik/SkinEngine/UI/ICustomWidgetFactory.h"
#include "Zorvik/SkinEngine/UI/ISkinWidget.h"
#include "Zorvik/System/CThreadInvokerSerializer.h"
#include "Zorvik/System/CThreadedTimer.h"
#include "Zorvik/System/CTimerSerializer.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zorvik::Serialization {
class IHistoryManager;
}

namespace Zorvik::AppEngine {

// The native window that shows one loaded skin: its root light widget draws the background
// and takes clicks on it, the skin data holds the model and what the builder made, and the
// model's work runs on a timer of the window's thread, or of a thread of its own when the skin
// asks for a raised refresh priority (its ticks are handed to the window's thread). The model's
// values survive closing and reopening the window, and go with the editor's state.
class CGUISkinWidget : private Core::THolder<CInternalSkinLightWidget>,
                       public GUI::CLightWidgetAdapter,
                       public ISkinWidget,
                       public virtual ICustomAppModel,
                       public virtual Serialization::ISerializable {
public:
    // The owner object (may be null) is handed to the model and the saved state.
    explicit CGUISkinWidget(DataModel::Objects::ICustomPropertyInitFactory* owner = nullptr);
    CGUISkinWidget(const CGUISkinWidget&) = delete;
    CGUISkinWidget& operator=(const CGUISkinWidget&) = delete;
    ~CGUISkinWidget() override;

    // The skin information; empty texts when none was set.
    const char* GetAuthor() const { return m_author.GetString(); }
    const char* GetComment() const { return m_comment.GetString(); }
    const char* GetName() const { return m_name.GetString(); }
    const char* GetLanguageVersion() const { return m_languageVersion.GetString(); }
    const char* GetEngineVersion() const { return m_engineVersion.GetString(); }
    // Whether loads show their report in a message box.
    void SetReportLoadingMessages(bool report) { m_reportLoadingMessages = report; }
    // While held, pre-parses and loads keep their reports, as they would have shown them, until
    // ShowHeldLoadingReports: an owner that loads under its lock shows them once it let go.
    void HoldLoadingReports(bool hold) { m_holdLoadingReports = hold; }
    // Shows the reports held, in the order of their loads, each once, owned by the skin window's
    // top-level window as it was at the load; by the given window when there was none (a skin
    // that failed before its window was made).
    void ShowHeldLoadingReports(Platform::HWND owner = nullptr);
    // Shows the first report held that tells of an error and drops them all; false when none
    // does.
    bool ShowFirstHeldLoadingError(Platform::HWND owner = nullptr);
    // Drops the reports held unshown: their texts are only kept (Platform::RecordMessageBox).
    void DropHeldLoadingReports();
    // What makes the loads from now on fail before they begin (a DSP script that did not build),
    // empty for nothing: a failed load's report and its panel tell it first, and that the skin's
    // errors follow from it.
    void SetLoadFailureCause(const char* cause) { m_loadFailureCause = cause != nullptr ? cause : ""; }
    // The skin's window opacity changed; one event serves both interfaces.
    Core::IEventProvider* GetOpacityChangedEvent() override { return &m_opacityChanged; }

    // ISkinWidget
    GUI::ICreatableWidget* GetCreatableWidget() override { return this; }
    GUI::ILightWidget* GetLightWidget() override { return &m_root; }
    GUI::IResourcesManager& GetResourcesManager() override { return m_resources; }
    void SetAuthor(const char* text) override { m_author = text; }
    void SetComment(const char* text) override { m_comment = text; }
    void SetName(const char* text) override { m_name = text; }
    void SetLanguageVersion(const char* text) override { m_languageVersion = text; }
    void SetEngineVersion(const char* text) override { m_engineVersion = text; }
    void SetShowInfo(bool show) override { m_showInfo = show; }
    void SetShowWarnings(bool show) override { m_showWarnings = show; }
    const ISkinUI& GetSkinUI() const override { return m_skinData; }
    ISkinUI& GetSkinUI() override { return m_skinData; }
    void SetRefreshPriority(int priority) override;
    bool IsLoaded() const override { return m_skinData.IsLoaded(); }
    Core::IEventProvider* GetLoadedChangedEvent() override { return m_skinData.GetLoadedChangedEvent(); }
    void SetBackground(Graphics::I2DGraphics* background) override;
    using GUI::CLightWidgetAdapter::SetOpacity;
    void SetOpacity(double opacity) override;
    float GetOpacity() const override;
    void SetRightClickAction(DataModel::Objects::IConstAction* action, bool owned) override;
    void SetRightClickAction(DataModel::Objects::IConstAction* action) override { SetRightClickAction(action, false); }
    Core::ICommand* GetRightClickCommand() const override;

    // The owner's command for right clicks the skin does not take (its main menu).
    void SetDefaultRightClickCommand(Core::ICommand* command, int owned);

    // The pre-parse of a skin file alone: the names its model refers to (so that the owner can
    // publish its objects first), or null when it failed or logged an error. The report of its
    // messages is shown as for a load.
    ISkinModelExposure* PreParse(const char* path);
    // Builds the skin of the file at the scale, with the saved state, and starts it when the
    // window exists; a failed load (the factory failed or an error was logged) leaves nothing
    // loaded. The loading report is shown when asked for.
    bool LoadSkin(const char* path, double scale);
    // Whether the skin shown was loaded from that file at that scale.
    bool IsLoadedFrom(const char* path, double scale) const;
    // When no skin could be loaded: nothing loaded, the window shows a plain panel that names
    // the skin and lists the errors of the last failed load, as its loading report did, and is
    // created in the parent when it does not exist yet, so that the host's window is never
    // left empty. False when the window could not be created.
    bool ShowLoadFailure(Platform::HWND parent, const char* path);
    // The size of that panel, and its text.
    static Core::C2DSize GetLoadFailureSize() { return Core::C2DSize(480, 240); }
    const char* GetLoadFailureText() const { return m_loadFailureText.GetValue(); }
    // Stops and releases the skin; nothing is loaded afterwards.
    void Unload();
    // Creates the native window as a visible child of the window, clipping its children and
    // telling double clicks; the skin starts with it.
    using GUI::CLightWidgetAdapter::CreateInWindow;
    bool CreateInWindow(Platform::HWND parent);
    // Hands the owner object to the model and to the saved state.
    void SetModelContext(DataModel::Objects::ICustomPropertyInitFactory* owner);
    // Raised on the window's thread when a value of the model's state changed.
    Core::IEventProvider* GetModelChangedEvent() { return &m_modelChanged; }
    // Raised when a gesture during which the model changed ends.
    Core::IEventProvider* GetGestureEndEvent() { return &m_gestureEnd; }

    // ISerialize: "version" 2 and the saved state, taken from the model first while shown (and its
    // values that went bad replaced in it after the write).
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // Reads the saved state and applies it to the model.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;
    // Applies a state read elsewhere from a record of this window; its values are no edit.
    void ApplyModelState(const CModelState& state);
    // While no window shows the skin: each custom property value of the saved state that went
    // bad is replaced by the value it makes, and the model takes the replacements as no edit.
    // True while a value kept may still go bad.
    bool RenewSavedValues();

    // Window events.
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    void OnDestroy(const GUI::IEvent& event) override;
    void OnTopLevelWindowChanged(const GUI::IEvent& event) override;

    // The owner's undo history (not owned, may be null): the window records a step of its own
    // changes in it.
    void SetUndoHistory(Serialization::IHistoryManager* history) { m_undoHistory = history; }
    Serialization::IHistoryManager* GetUndoHistory() const { return m_undoHistory; }
    // The model's state changed: the model-changed event is raised on the window's thread,
    // posted there from elsewhere; nothing while the window does not exist.
    void AnnounceModelChange();
    // A change that deserves an undo step happened: one step is recorded later on the window's
    // thread, however many changes come before it.
    void MarkUndoStepPending();
    // Records the pending step when the history is not restoring, after raising the
    // undoable-change event.
    void RecordPendingUndoStep();
    bool IsUndoStepPending() const { return m_undoStepPending; }
    // The two as commands, for the owner's event providers.
    Core::ICommand* GetAnnounceCommand() { return &m_announceCommand; }
    Core::ICommand* GetMarkUndoStepCommand() { return &m_markUndoStepCommand; }
    Core::IEventProvider* GetUndoableChangeEvent() { return &m_undoableChange; }
    // Drops unrun whatever was handed to the window's thread and not run yet: its owner goes.
    void DiscardPendingWork();

    // The owner's menu; an owned previous one is deleted.
    void SetMenuAction(DataModel::Objects::IConstAction* action, bool owned);
    DataModel::Objects::IConstAction* GetMenuAction() const { return m_menuAction.Get(); }

    // ICustomAppModel: kept here and handed to every skin load. A name is registered once.
    bool AddCustomActionFactory(const char* name, ICustomActionFactory* factory, bool owned) override;
    void SetDefine(const char* name, const char* value) override { m_defines.SetAttribute(name, value); }
    bool RemoveCustomActionFactory(const char* name);
    const std::vector<std::unique_ptr<CCustomActionFactoryEntry>>& GetCustomActionFactories() const
    {
        return m_actionFactories;
    }
    Containers::CNamedAttributes& GetDefines() { return m_defines; }
    // Element makers of the host, for the skins loaded from now on (the skin's elements handler
    // keeps them).
    bool AddCustomWidgetFactory(const char* name, ICustomWidgetFactory* factory, bool owned);

    CGUISkinData& GetSkinData() { return m_skinData; }
    CoreUtilities::CMemMessageLog& GetLoadLog() { return m_log; }

private:
    // The model's objects every skin of the window has: its model thread and the window.
    void AddHostObjects();
    // The owner's action types and defines, for the model of the skin to come.
    void HandOverHostServices();
    // A report kept while held, with the box's settings of its load.
    struct CHeldReport {
        CoreUtilities::CMemMessageLog log;
        Platform::HWND owner;
        bool showWarnings;
        bool showInfo;
        Core::CCharString path;
        Core::CCharString cause;
    };

    // Shows the report of the log, or keeps it while held.
    void ShowLoadingReport(const char* path);
    // Keeps the errors of the log as those of the file's last load (none: forgets them), for
    // the failure panel.
    void KeepLoadErrors(const char* path);
    void StartSkin();
    void StopSkin();
    void ReleaseSkin();
    void ConnectModelListeners(bool connect);
    void EnableTimers(bool enable);
    void RaiseModelChanged();
    void OnModelEdited() { m_edited = true; }
    void RestoreWithoutEdit(const CModelState& state);
    void OnCaptureBegin() { m_edited = false; }
    void OnCaptureEnd();
    ISkinModel& GetModel() { return m_skinData.GetModel(); }

    CInternalSkinLightWidget& m_root = GetHeld();
    GUI::CResourcesManagerProxy m_resources;
    CoreUtilities::CMemMessageLog m_log;
    Core::TCommand<CGUISkinWidget, void> m_stateChangedRelay{this, &CGUISkinWidget::AnnounceModelChange};
    Core::TCommand<CGUISkinWidget, void> m_editListener{this, &CGUISkinWidget::OnModelEdited};
    Core::TCommand<CGUISkinWidget, void> m_captureBeginListener{this, &CGUISkinWidget::OnCaptureBegin};
    Core::TCommand<CGUISkinWidget, void> m_captureEndListener{this, &CGUISkinWidget::OnCaptureEnd};
    bool m_edited = false;
    // Whether the relay and the edit listener hang on the model's events.
    bool m_listening = false;
    Core::CCharString m_author, m_comment, m_name, m_languageVersion, m_engineVersion;
    bool m_showWarnings = true;
    bool m_showInfo = false;
    bool m_reportLoadingMessages = true;
    bool m_holdLoadingReports = false;
    std::vector<CHeldReport> m_heldReports;
    Core::CEventProvider m_modelChanged;
    Core::CEventProvider m_opacityChanged;
    System::CThreadedTimer m_threadedTimer;
    System::CTimerSerializer m_modelTimer;
    System::CThreadInvokerSerializer m_modelInvoker;
    CGUISkinData m_skinData;
    CSkinParser m_parser{&m_log};
    CSkinUIFactory m_factory{m_log, m_parser, m_skinData, this};
    // The errors of each skin file's last load that logged any, each once, after what made it
    // fail (the panel tells those of the file it names, not those of another file tried since),
    // and the failure panel's text.
    struct CLoadErrors {
        std::string cause;
        std::vector<std::string> errors;
    };
    std::map<std::string, CLoadErrors> m_loadErrors;
    Core::CCharString m_loadFailureCause;
    Core::TValue<const char*> m_loadFailureText{""};
    Core::CCharString m_preParsedFile;
    Core::CCharString m_loadedFile;
    double m_loadedScale = 0.0;
    double m_opacity = 1.0;
    bool m_topLevelWasSeeThrough = false;
    Core::CEventProvider m_gestureEnd;
    CModelState m_savedState;
    Serialization::IHistoryManager* m_undoHistory = nullptr;
    // Marks may come from the plug-in's threads.
    std::atomic<bool> m_undoStepPending{false};
    std::atomic<bool> m_undoStepPosted{false};
    Core::CEventProvider m_undoableChange;
    Core::TCommand<CGUISkinWidget, void> m_announceCommand{this, &CGUISkinWidget::AnnounceModelChange};
    Core::TCommand<CGUISkinWidget, void> m_markUndoStepCommand{this, &CGUISkinWidget::MarkUndoStepPending};
    Core::TCommand<CGUISkinWidget, void> m_recordUndoStepCommand{this, &CGUISkinWidget::RecordPendingUndoStep};
    Core::TOwnership<DataModel::Objects::IConstAction> m_menuAction;
    Containers::CNamedAttributes m_defines;
    std::vector<std::unique_ptr<CCustomActionFactoryEntry>> m_actionFactories;
};

} // namespace Zorvik::AppEngine
