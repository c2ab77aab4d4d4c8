/*
 * Joins a plug-in's connections, the host's window calls and the skin window. Connect tears down
 * what the previous connections had set up before it wires the new ones; Open then puts the window
 * into the host's and loads the skin, and Close takes the window away again. The host may load
 * state from another thread, so m_lock guards the shared state and work on the skin's model is
 * posted to the window's thread. That posted work takes m_lock too, which is why windows are
 * destroyed and boxes shown after the lock is released. Skin changes come back through listeners
 * that mark the preset as changed and notify the host's side.
 */
#include "Zorvik/Audio/Plugin/Editor/CAudioPluginSkinGUI.h"

#include "Zorvik/Audio/Plugin/Editor/CConstMIDICCMessageTimerProxy.h"
#include "Zorvik/Audio/Plugin/Editor/CHistoryAction.h"
#include "Zorvik/Audio/Plugin/Editor/CHostedPluginSkinGUI.h"
#include "Zorvik/Audio/Plugin/Editor/CMIDIAutomSetupCommand.h"
#include "Zorvik/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zorvik/Audio/Plugin/IAudioPluginModel.h"
#include "Zorvik/Audio/Plugin/IMIDIController.h"
#include "Zorvik/Audio/Plugin/IPresetsManager.h"
#include "Zorvik/Audio/PluginHost/CLoadAudioPluginActionFactory.h"
#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/DataModel/Objects/IConstAction.h"
#include "Zorvik/GUI/GUIFunctions.h"
#include "Zorvik/Serialization/IHistoryManager.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/ITimerProvider.h"
#include "Zorvik/System/ModuleAndUserFolders.h"

#include <cmath>
#include <utility>

namespace Zorvik::Audio::Plugin {

namespace {

// Connect adds the factory under this name and Disconnect removes it by the same one, so both must
// use this constant.
constexpr const char kLoadPluginActionType[] = "load_plugin_action";
// How often the plug-in's own user-interface work runs on the editor's window.
constexpr int kPluginRefreshPeriod = 100;
// Skin editors for the hosted plug-ins without an editor of their own; it keeps nothing.
CHostedPluginSkinGUI::CFactory g_genericEditors;

} // namespace

CAudioPluginSkinGUI::CAudioPluginSkinGUI(const char* dataFolder) : m_dataFolder(dataFolder)
{
    if (dataFolder == nullptr) {
        char* folder = nullptr;
        // Hands back an array made with new[], which is freed here once m_dataFolder has been
        // assigned from it.
        System::GetModuleDataFolder(folder);
        m_dataFolder = folder;
        delete[] folder;
    }
    // Loads run under the editor lock, which the host's state calls wait for.
    m_skin.HoldLoadingReports(true);
    m_skin.GetModelChangedEvent()->AddListener(&m_skinStateListener);
    m_skin.GetUndoableChangeEvent()->AddListener(&m_skinChangeListener);
    // GetAction dereferences entries of m_actions, which start out null, so the actions must exist
    // before kOpenMenu is given to the skin below.
    BuildActions();
    m_skin.SetMenuAction(&GetAction(kOpenMenu), false);
    // A right click the skin does not take opens the main menu.
    m_skin.SetDefaultRightClickCommand(&GetAction(kOpenMenu), 0);
}

CAudioPluginSkinGUI::~CAudioPluginSkinGUI()
{
    // Work posted for this editor must not run on what is left of it. Dropped before the editor
    // lock is taken: posted work takes that lock inside the window's run lock.
    m_skin.DiscardPendingWork();
    {
        const Core::CAutoLock guard(m_lock);
        // Detached before the teardown below, so that unloading the skin cannot mark the preset as
        // changed or notify through this editor.
        m_skin.GetModelChangedEvent()->RemoveListener(&m_skinStateListener);
        m_skin.GetUndoableChangeEvent()->RemoveListener(&m_skinChangeListener);
        if (m_sizeListening)
            m_skin.GetSizeChangedEvent().RemoveListener(&m_sizeListener);
        m_sizeListening = false;
    }
    // Reuses the normal path for dropping a plug-in. It destroys the window before taking m_lock
    // itself, so the block above has to have released the lock by now.
    Connect(nullptr);
    // m_actions is declared after m_skin and therefore destroyed before it; the skin must not keep
    // pointers to the menu action beyond this point.
    m_skin.SetDefaultRightClickCommand(nullptr, 0);
    m_skin.SetMenuAction(nullptr, false);
}

// Undoes Connect, with m_lock held by it. The listeners and the timer are found through
// m_connections, so this must run while the old connections are still in place.
void CAudioPluginSkinGUI::Disconnect()
{
    if (IAudioPluginModel* model = m_connections.GetPluginModel(); model != nullptr) {
        model->GetModelChangedEvent().RemoveListener(m_skin.GetAnnounceCommand());
        model->GetModelChangedEvent().RemoveListener(m_skin.GetMarkUndoStepCommand());
    }
    if (IPresetsManager* presets = m_connections.GetPresetsManager(); presets != nullptr)
        if (Core::IEventProvider* changed = presets->GetPresetChangedEvent(); changed != nullptr)
            changed->RemoveListener(&m_presetInfoRefresher);
    if (m_skin.IsCreated())
        m_skin.DestroySystemObject();
    m_windowMade = false;
    // The skin goes before the MIDI commands, the action factory and the undo and redo actions
    // released below, since a loaded skin may still refer to them.
    m_skin.Unload();
    ReleaseMIDISetupCommands();
    m_scaleReloadPending = false;
    m_skin.RemoveCustomActionFactory(kLoadPluginActionType);
    m_redoAction.reset();
    m_undoAction.reset();
    m_lastMessageProxy.reset();
    if (Core::ICommand* refresh = m_connections.GetGUIThreadCommand(); refresh != nullptr)
        m_skin.GetTimerProvider()->RemoveTimer(refresh, false);
}

// Replaces the connections; null leaves the editor without a plug-in. The order matters: posted
// work is dropped and the window destroyed without the lock, then Disconnect reads the old
// connections before CopyConnections overwrites them.
void CAudioPluginSkinGUI::Connect(IPluginGUIConnections* connections)
{
    // What was posted for the previous plug-in has nothing left to do.
    m_skin.DiscardPendingWork();
    DestroyWindow();
    const Core::CAutoLock guard(m_lock);
    Disconnect();
    m_connections.CopyConnections(connections);
    m_skin.SetUndoHistory(m_connections.GetHistoryManager());
    m_skin.SetModelContext(m_connections.GetCustomPropertyInitFactory());
    if (connections != nullptr) {
        if (IAudioPluginModel* model = m_connections.GetPluginModel(); model != nullptr) {
            model->GetModelChangedEvent().AddListener(m_skin.GetAnnounceCommand());
            model->GetModelChangedEvent().AddListener(m_skin.GetMarkUndoStepCommand());
        }
        if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager(); history != nullptr) {
            System::IThreadInvoker& invoker = *m_skin.GetThreadInvoker();
            // Both actions keep working on this history object, so Disconnect releases them before
            // another plug-in's history takes its place.
            m_undoAction = std::make_unique<CHistoryAction>(*history, CHistoryAction::EStep::kUndo, invoker);
            m_redoAction = std::make_unique<CHistoryAction>(*history, CHistoryAction::EStep::kRedo, invoker);
        }
        // Skins of this editor may host plug-ins; their gestures become this editor's edits.
        m_skin.AddCustomActionFactory(kLoadPluginActionType,
                                      new PluginHost::CLoadAudioPluginActionFactory(
                                          &m_skin.GetSkinData(), &m_changeAnnouncer, &g_genericEditors),
                                      true);
        if (IMIDIController* midi = m_connections.GetMIDIController(); midi != nullptr)
            m_lastMessageProxy =
                std::make_unique<CConstMIDICCMessageTimerProxy>(midi->GetLastCCMessage(), m_skin.GetTimerProvider());
        if (IPresetsManager* presets = m_connections.GetPresetsManager(); presets != nullptr) {
            if (Core::IEventProvider* changed = presets->GetPresetChangedEvent(); changed != nullptr)
                changed->AddListener(&m_presetInfoRefresher);
            // The listener tells of later changes, so the present preset is read once here, before
            // the preset paths are tested below.
            RefreshPresetInfo();
        }
        // A factory preset has a current path but no user path, so it can be reverted to but not
        // saved over.
        GetAction(kSavePreset).Enable(m_userPresetPath.GetLength() > 0);
        GetAction(kRevertPreset).Enable(m_currentPresetPath.GetLength() > 0);
        GetAction(kSavePresetAs).Enable(true);
        GetAction(kSaveAsUserDefault).Enable(true);
        // Disconnect removes this timer by the same command pointer.
        if (Core::ICommand* refresh = m_connections.GetGUIThreadCommand(); refresh != nullptr)
            m_skin.GetTimerProvider()->AddTimer(kPluginRefreshPeriod, refresh);
        const IAudioPluginDataPath* paths = m_connections.GetDataPaths();
        // Looked up at connect time; without data paths or without the file, the manual entry
        // stays disabled.
        GetAction(kOpenManual).Enable(paths != nullptr && System::FileExists(paths->GetManualFilePath()));
    }
    GetDefaultSkin(m_skinFile);
}

bool CAudioPluginSkinGUI::IsWindowOpen() const { return m_skin.IsCreated(); }

void CAudioPluginSkinGUI::DestroyWindow()
{
    // Never under the editor lock: the window runs the work still posted to it as it goes, and
    // that work takes the editor lock inside the window's run lock.
    if (m_skin.IsCreated())
        m_skin.DestroySystemObject();
    m_windowMade = false;
}

// Three ways through: a null parent is stored and refused, an existing window is moved into the
// new parent, and otherwise a window is made by loading the skin. The lock covers the first part
// alone, because loading and telling a failure may show boxes that wait for the user, and the
// host's state calls would wait with them.
bool CAudioPluginSkinGUI::Open(Platform::HWND parent)
{
    {
        const Core::CAutoLock guard(m_lock);
        m_parentWindow = parent;
        if (parent == nullptr)
            return false;
        if (IsWindowOpen()) {
            GUI::SetParentWindow(m_skin.GetSystemObject(), parent);
            WakeUpHost();
            if (!m_skinFailureUntold)
                return true;
        } else {
            m_skin.SetPosition(Core::C2DPoint(0, 0));
            // The flag keeps the listener from being added twice when Open runs again without a
            // Close in between.
            if (!m_sizeListening)
                m_skin.GetSizeChangedEvent().AddListener(&m_sizeListener);
            m_sizeListening = true;
            m_skin.Show(true);
        }
    }
    // A skin that failed while the editor was measured out of sight is told now, over the
    // host's window, its panel shown meanwhile.
    if (std::exchange(m_skinFailureUntold, false)) {
        // The flag was cleared by the test above, so the failure is told once even if Open is
        // called again while the box is up.
        TellSkinFailure();
        return true;
    }
    LoadSkinWithFallback();
    SetEditorOpen(true);
    const Core::CAutoLock guard(m_lock);
    m_skin.BringToFront();
    if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager(); history != nullptr)
        history->UpdateCurrentStep();
    WakeUpHost();
    // The load's result is not passed on: if no skin loads, the window still shows its failure
    // panel, so the editor counts as open.
    return true;
}

// Posts a command that does nothing, just to put a message into the window thread's queue. The
// command is a member, hence false; the commands made with new in the state calls pass true to be
// released after use.
void CAudioPluginSkinGUI::WakeUpHost()
{
    if (IsWindowOpen())
        m_skin.GetThreadInvoker()->InvokeAsync(&m_wakeUpCommand, false);
}

// Removes the window but does not unload the skin or drop the connections, so a later Open can
// show the same skin again.
void CAudioPluginSkinGUI::Close()
{
    {
        const Core::CAutoLock guard(m_lock);
        // Removed before the window is destroyed, so that size changes on the way down are not
        // reported to the host.
        if (m_sizeListening)
            m_skin.GetSizeChangedEvent().RemoveListener(&m_sizeListener);
        m_sizeListening = false;
        // Cleared before the window goes, so that a reload handed to its thread does nothing.
        m_scaleReloadPending = false;
        m_sizeChangePending = false;
        m_parentWindow = nullptr;
    }
    DestroyWindow();
    // Never told: the report goes to the log alone.
    if (std::exchange(m_skinFailureUntold, false))
        m_skin.DropHeldLoadingReports();
    // Told last, when the window has gone, as Open tells it after the skin has been loaded.
    SetEditorOpen(false);
}

void CAudioPluginSkinGUI::SetEditorOpen(bool open)
{
    if (Core::TIValue<bool>* value = m_connections.GetEditorOpen())
        value->SetValue(open);
}

bool CAudioPluginSkinGUI::SetScaleFactor(double factor)
{
    // Hosts have sent 0 and worse; the skin keeps the scale it has.
    if (std::isfinite(factor) && factor > 0.0 && factor != m_hostScale) {
        // With a skin zoom of 1.2, a host scale going from 1.0 to 1.5 moves the effective scale
        // from 1.2 to 1.8. A repeated 1.5 fails the test above and queues no second reload.
        m_hostScale = factor;
        QueueScaleReload();
    }
    // Ignored and repeated factors are answered with true as well.
    return true;
}

void CAudioPluginSkinGUI::Show(bool visible)
{
    if (m_skin.IsShown() != visible)
        m_skin.Show(visible);
}

void CAudioPluginSkinGUI::SetBounds(int left, int top, int right, int bottom)
{
    m_skin.SetPosition(Core::C2DPoint(left, top));
    // The host gives edges, the skin takes a size: left 10, top 20, right 810, bottom 620 becomes
    // 800 by 600 at (10, 20).
    m_skin.SetSize(Core::C2DSize(right - left, bottom - top));
}

void CAudioPluginSkinGUI::GetSize(Core::C2DSize& size) const { size = m_skin.GetSize(); }

Platform::HWND CAudioPluginSkinGUI::GetSystemWindow() const
{
    return m_skin.IsCreated() ? m_skin.GetSystemObject() : nullptr;
}

double CAudioPluginSkinGUI::GetScaleFactor() const
{
    // The scale the skin was really built at, which can lag behind m_hostScale while a reload is
    // queued. The cast is there to reach GetSkinUI from a const method; nothing is changed through
    // it.
    return const_cast<AppEngine::CGUISkinWidget&>(m_skin).GetSkinUI().GetScale();
}

// Pairs with EndStateLoad around a state load. Without a window, or on the window's own thread,
// the model is disabled directly. DisableModel then takes m_lock a second time, so the lock must
// be re-entrant.
void CAudioPluginSkinGUI::BeginStateLoad()
{
    const Core::CAutoLock guard(m_lock);
    if (!IsWindowOpen() || m_skin.GetThreadInvoker()->IsInvokerThread()) {
        DisableModel();
        return;
    }
    // The posted disable runs some time later, so proxy updates are stopped at once to cover the
    // gap; DisableModel turns them on again once the model itself is off.
    m_skin.GetSkinUI().GetModel().EnableProxyUpdates(false);
    m_skin.GetThreadInvoker()->InvokeAsync(new Core::TCommand<CAudioPluginSkinGUI, void>(this, &CAudioPluginSkinGUI::DisableModel), true);
}

void CAudioPluginSkinGUI::EndStateLoad()
{
    const Core::CAutoLock guard(m_lock);
    // Chooses its route as BeginStateLoad does, so that from another thread the enable is posted
    // after the disable.
    if (!IsWindowOpen() || m_skin.GetThreadInvoker()->IsInvokerThread())
        EnableModel();
    else
        m_skin.GetThreadInvoker()->InvokeAsync(new Core::TCommand<CAudioPluginSkinGUI, void>(this, &CAudioPluginSkinGUI::EnableModel), true);
}

void CAudioPluginSkinGUI::DisableModel()
{
    const Core::CAutoLock guard(m_lock);
    AppEngine::ISkinModel& model = m_skin.GetSkinUI().GetModel();
    model.Enable(false);
    model.EnableProxyUpdates(true);
}

void CAudioPluginSkinGUI::EnableModel()
{
    const Core::CAutoLock guard(m_lock);
    // The window is checked when this runs, not when it was posted: if the editor closed in
    // between, the model stays disabled.
    m_skin.GetSkinUI().GetModel().Enable(IsWindowOpen());
}

bool CAudioPluginSkinGUI::AddCustomWidgetFactory(const char* name, AppEngine::ICustomWidgetFactory* factory, bool owned)
{
    return m_skin.AddCustomWidgetFactory(name, factory, owned);
}

bool CAudioPluginSkinGUI::AddCustomActionFactory(const char* name, AppEngine::ICustomActionFactory* factory, bool owned)
{
    return m_skin.AddCustomActionFactory(name, factory, owned);
}

void CAudioPluginSkinGUI::OnSkinSizeChanged()
{
    // Set before the test, so a change that may not be told yet is remembered. Three changes while
    // notifications are held back end in one notification from a later flush.
    m_sizeChangePending = true;
    if (IsWindowOpen() && m_sizeNotifyAllowed)
        FlushSizeChanged();
}

void CAudioPluginSkinGUI::FlushSizeChanged()
{
    if (!m_sizeChangePending)
        return;
    // Cleared before the listeners run: a size change they cause sets it again and is not wiped
    // out afterwards.
    m_sizeChangePending = false;
    m_sizeChanged.Notify();
}

void CAudioPluginSkinGUI::OnSkinStateChanged()
{
    Serialization::IHistoryManager* history = m_connections.GetHistoryManager();
    // Counts as an edit of the preset when the skin is captured, but not while the history
    // restores a step, so undo and redo do not set the mark here.
    if (m_skin.GetSkinUI().IsCaptured() && (history == nullptr || !history->IsRestoring()))
        MarkChangedSincePresetLoaded();
    // Sent for changes of either kind, whether or not the preset was marked.
    m_stateChanged.Notify();
}

void CAudioPluginSkinGUI::MarkChangedSincePresetLoaded()
{
    // The mark is announced on its first change from 0 to 1; fifty edits in a row give one
    // announcement. Changes made by a preset load itself are left out.
    if (m_loadingPreset || m_changedSincePresetLoaded == 1)
        return;
    m_changedSincePresetLoaded = 1;
    AnnounceChangedSincePresetLoaded();
}

void CAudioPluginSkinGUI::AnnounceChangedSincePresetLoaded()
{
    // Brought up to date first, so that listeners find the revert command in its new state.
    UpdateRevertEnabled();
    m_changedSincePresetLoadedEvent.Notify();
}

void CAudioPluginSkinGUI::RecordUndoStep()
{
    Serialization::IHistoryManager* history = m_connections.GetHistoryManager();
    // Tested again here although PostUndoStep tests it too, because a restore may have begun
    // between posting and running. A step added then would record a half-restored state.
    if (history != nullptr && !history->IsRestoring())
        history->AddStep();
}

// For callers on other threads: the step is recorded later on the window's thread. Without an open
// window the request is dropped.
void CAudioPluginSkinGUI::PostUndoStep()
{
    const Core::CAutoLock guard(m_lock);
    Serialization::IHistoryManager* history = m_connections.GetHistoryManager();
    if (IsWindowOpen() && history != nullptr && !history->IsRestoring())
        m_skin.GetThreadInvoker()->InvokeAsync(&m_recordUndoStepCommand, false);
}

// Runs through m_changeAnnouncer for edits in hosted plug-ins. It does for them what the two
// listeners added in Connect do for the plug-in's own model: announce the change and mark an undo
// step as pending.
void CAudioPluginSkinGUI::AnnounceStateChange()
{
    m_skin.AnnounceModelChange();
    m_skin.MarkUndoStepPending();
}

// The caller owns the new editor. No folder is passed, so it uses the module's data folder.
ICustomPluginGUI* NewAudioPluginSkinGUI() { return new CAudioPluginSkinGUI; }

} // namespace Zorvik::Audio::Plugin
