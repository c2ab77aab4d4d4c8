#include "Zorvik/SkinEngine/UI/CGUISkinWidget.h"

#include "Zorvik/Containers/IConstValueIterator.h"
#include "Zorvik/GUI/CResourcesManager.h"
#include "Zorvik/GUI/GUIFunctions.h"
#include "Zorvik/GUI/Win32Utilities.h"
#include "Zorvik/Graphics/IGraphicResourcesManager.h"
#include "Zorvik/Runtime/CDynamicObject.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/ReportSkinLoadingMessages.h"

#include "Platform/Win32/Constants.h"

#include <cstring>
#include <memory>
#include <utility>

namespace Zorvik::AppEngine {

namespace {

constexpr std::int32_t kModelRefreshMilliseconds = 50;
constexpr int kStateVersion = 2;

const Containers::IConstNamedAttributes* ContextOf(void* context)
{
    return static_cast<const Containers::IConstNamedAttributes*>(context);
}

} // namespace

CGUISkinWidget::CGUISkinWidget(DataModel::Objects::ICustomPropertyInitFactory* owner)
    : CLightWidgetAdapter(&GetHeld(), false), m_resources(GUI::GetResourcesManager()),
      m_threadedTimer(GetThreadInvoker(), false), m_modelTimer(GetTimerProvider(), false),
      m_modelInvoker(GetThreadInvoker(), &m_modelTimer, kModelRefreshMilliseconds),
      m_skinData(&m_modelTimer, &m_modelInvoker, nullptr, owner, &m_log), m_savedState(owner)
{
    // Pictures no widget of this window holds leave its cache at the next collection.
    m_resources.GetGraphicResourcesManager().SetMemoryLimit(0);
    m_skinData.SetAsyncInvoker(GetThreadInvoker());
    // A window's skin starts from the system's font at the skin's scale.
    m_factory.GetHandler().SetResetFont(true);
    m_skinData.GetBeginCaptureEvent()->AddListener(&m_captureBeginListener);
    m_skinData.GetEndCaptureEvent()->AddListener(&m_captureEndListener);
}

CGUISkinWidget::~CGUISkinWidget()
{
    // While the whole object lives, so that closing the window stops the skin.
    if (IsCreated())
        DestroySystemObject();
    m_skinData.GetBeginCaptureEvent()->RemoveListener(&m_captureBeginListener);
    m_skinData.GetEndCaptureEvent()->RemoveListener(&m_captureEndListener);
    ReleaseSkin();
}

void CGUISkinWidget::SetRefreshPriority(int priority)
{
    if (priority == m_skinData.GetRefreshPriority())
        return;
    m_skinData.SetRefreshPriority(priority);
    const bool threaded = priority == 1 || priority == 2;
    m_modelTimer.SetTimerProvider(threaded ? static_cast<System::ITimerProvider*>(&m_threadedTimer) : GetTimerProvider());
    // A running skin changes threads at once; a loading one when it starts.
    if (m_skinData.IsLoaded())
        m_threadedTimer.Enable(threaded);
}

void CGUISkinWidget::SetBackground(Graphics::I2DGraphics* background)
{
    GraphicsWrapper& wrapper = m_root.GetGraphicsWrapper();
    const Core::C2DSize size = wrapper.GetSize();
    delete wrapper.SetGraphics(background);
    wrapper.SetSize(size);
}

void CGUISkinWidget::SetOpacity(double opacity)
{
    const double previous = m_opacity;
    m_opacity = opacity;
    const Platform::HWND top = GetTopLevelWindow();
    if (top == nullptr)
        return;
    // Never fully transparent: at 0 the window still shows at about 14 %.
    const float alpha = static_cast<float>(opacity * 220.0 + 35.5) * (1.0f / 255.0f);
    GUI::SetWindowOpacity(top, alpha);
    if (opacity != previous)
        m_opacityChanged.Notify();
}

float CGUISkinWidget::GetOpacity() const
{
    const Platform::HWND top = GetTopLevelWindow();
    if (top != nullptr && GUI::IsSystemWindowOpaque(top))
        return 1.0f;
    return static_cast<float>(m_opacity);
}

void CGUISkinWidget::SetRightClickAction(DataModel::Objects::IConstAction* action, bool owned)
{
    m_root.GetSkinMouseTarget().SetRightClickCommand(action, owned ? 1 : 0);
}

Core::ICommand* CGUISkinWidget::GetRightClickCommand() const
{
    const CSkinWidgetMouseTarget& target = const_cast<CGUISkinWidget*>(this)->m_root.GetSkinMouseTarget();
    return target.GetRightClickCommand() != nullptr ? target.GetRightClickCommand() : target.GetDefaultCommand();
}

void CGUISkinWidget::SetDefaultRightClickCommand(Core::ICommand* command, int owned)
{
    m_root.GetSkinMouseTarget().SetDefaultCommand(command, owned);
}

void CGUISkinWidget::HandOverHostServices()
{
    CSkinModelFactory& model = m_factory.GetHandler().GetModelFactory();
    for (const auto& entry : m_actionFactories)
        if (model.FindActionFactory(entry->GetName()) == nullptr)
            model.AddCustomActionFactory(entry->GetName(), entry->GetFactory(), false);
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(m_defines.BuildNamesIterator());
    if (names == nullptr)
        return;
    for (names->MoveToBegin(); !names->IsAtEnd(); names->MoveNext())
        model.SetDefine(names->GetValue(), m_defines.GetAttribute(names->GetValue()));
}

ISkinModelExposure* CGUISkinWidget::PreParse(const char* path)
{
    m_preParsedFile = "";
    HandOverHostServices();
    const bool parsed = m_factory.PreParseFile(path);
    const int errors = m_log.GetMessageCount(Core::kMessageError);
    KeepLoadErrors(path);
    ShowLoadingReport(path);
    m_log.Clear();
    if (!parsed || errors > 0)
        return nullptr;
    m_preParsedFile = path;
    return GetModel().GetUsedNames();
}

bool CGUISkinWidget::LoadSkin(const char* path, double scale)
{
    m_preParsedFile = "";
    m_loadedFile = "";
    m_loadedScale = 0.0;
    AddHostObjects();
    HandOverHostServices();
    m_skinData.SetScale(scale);
    const bool built = m_factory.LoadFromFile(path, &m_savedState);
    // The values of the skin shown before (or of the editor's state) go to the new model.
    if (built) {
        CModelState state(m_savedState);
        GetModel().RestoreState(state);
    }
    const int errors = m_log.GetMessageCount(Core::kMessageError);
    GetModel().Enable(true);
    KeepLoadErrors(path);
    ShowLoadingReport(path);
    m_log.Clear();
    m_resources.Collect();
    m_parser.Reset();
    m_factory.Reset();
    const bool loaded = built && errors == 0;
    if (loaded) {
        m_loadedScale = scale;
        m_loadedFile = path;
        if (GetSystemObject() != nullptr)
            StartSkin();
    } else {
        ReleaseSkin();
        m_resources.Collect();
    }
    return loaded;
}

void CGUISkinWidget::AddHostObjects()
{
    IAppObjectsDictionary* objects = GetModel().GetObjects();
    if (objects == nullptr)
        return;
    // A load over a skin still loaded replaces them.
    GetModel().RemoveObject("zorvikUI.model_thread");
    GetModel().RemoveObject("zorvikUI.widget");
    auto* modelThread = new Runtime::CDynamicObject;
    modelThread->AddRefreshTime(&m_modelInvoker, false);
    objects->AddObject("zorvikUI.model_thread", modelThread, true);
    auto* widget = new Runtime::CDynamicObject;
    // Hosted editors find their parent window under it.
    widget->AddInterface(new Core::TOwnership<GUI::IWidget>(this, 0), GUI::IWidget::InterfaceGUID);
    objects->AddObject("zorvikUI.widget", widget, true);
}

void CGUISkinWidget::ShowLoadingReport(const char* path)
{
    if (!m_reportLoadingMessages)
        return;
    if (m_holdLoadingReports)
        m_heldReports.push_back(
            CHeldReport{m_log, GetTopLevelWindow(), m_showWarnings, m_showInfo, path, m_loadFailureCause});
    else
        ReportSkinLoadingMessages(m_log, GetTopLevelWindow(), m_showWarnings, m_showInfo, path,
                                  m_loadFailureCause.GetString());
}

// The owner given now, where the editor shows, before the one of the load: an editor measured
// out of sight loaded in a hidden window, and a box over it would stand at the screen's corner.
void CGUISkinWidget::ShowHeldLoadingReports(Platform::HWND owner)
{
    // Taken out one at a time: a box's loop may run a load that shows the reports after it.
    while (!m_heldReports.empty()) {
        CHeldReport report = std::move(m_heldReports.front());
        m_heldReports.erase(m_heldReports.begin());
        ReportSkinLoadingMessages(report.log, owner != nullptr ? owner : report.owner, report.showWarnings,
                                  report.showInfo, report.path.GetString(), report.cause.GetString());
    }
}

bool CGUISkinWidget::ShowFirstHeldLoadingError(Platform::HWND owner)
{
    std::vector<CHeldReport> held;
    held.swap(m_heldReports);
    bool shown = false;
    for (CHeldReport& report : held)
        if (!shown && report.log.GetMessageCount(Core::kMessageError) > 0) {
            ReportSkinLoadingMessages(report.log, owner != nullptr ? owner : report.owner, report.showWarnings,
                                      report.showInfo, report.path.GetString(), report.cause.GetString());
            shown = true;
        } else
            KeepSkinLoadingMessages(report.log, report.showWarnings, report.showInfo, report.path.GetString(),
                                    report.cause.GetString());
    return shown;
}

void CGUISkinWidget::DropHeldLoadingReports()
{
    std::vector<CHeldReport> held;
    held.swap(m_heldReports);
    for (CHeldReport& report : held)
        KeepSkinLoadingMessages(report.log, report.showWarnings, report.showInfo, report.path.GetString(),
                                report.cause.GetString());
}

bool CGUISkinWidget::IsLoadedFrom(const char* path, double scale) const
{
    // Nothing loaded matches nothing, not even an empty path at scale 0.
    if (m_loadedFile.GetLength() == 0 || path == nullptr)
        return false;
    return scale == m_loadedScale && std::strcmp(path, m_loadedFile.GetString()) == 0;
}

void CGUISkinWidget::Unload()
{
    StopSkin();
    ReleaseSkin();
    m_preParsedFile = "";
    m_loadedFile = "";
    m_loadedScale = 0.0;
    m_resources.Collect();
}

bool CGUISkinWidget::CreateInWindow(Platform::HWND parent)
{
    Show(true);
    return CreateChildWindow(parent, true, true, 0);
}

void CGUISkinWidget::SetModelContext(DataModel::Objects::ICustomPropertyInitFactory* owner)
{
    GetModel().SetCustomPropertyInitFactory(owner);
    m_savedState.SetCustomPropertyInitFactory(owner);
}

bool CGUISkinWidget::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    auto& self = const_cast<CGUISkinWidget&>(*this);
    const bool shown = IsCreated();
    if (shown)
        self.GetModel().StoreState(self.m_savedState, ContextOf(stream.GetContext()), false);
    stream.WriteInt32("version", kStateVersion);
    stream.WriteObject("state", m_savedState);
    // While shown, the copy shares the window's values and nothing else renews it: a value that
    // went bad (a hosted plug-in that failed, maybe in this very write) is replaced in the copy
    // now, lest the copy hold what failed until the next write. The window's own value is its
    // slot's to replace.
    if (shown) {
        bool mayGoBad = false;
        self.m_savedState.RenewPropertyValues(mayGoBad);
    }
    return true;
}

bool CGUISkinWidget::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    // Incremental data applies on top of what is shown.
    if (stream.IsIncremental() && IsCreated())
        GetModel().StoreState(m_savedState, ContextOf(stream.GetContext()), true);
    if (!stream.ReadObject("state", m_savedState) && !stream.IsIncremental())
        m_savedState.Clear();
    RestoreWithoutEdit(m_savedState);
    return true;
}

void CGUISkinWidget::ApplyModelState(const CModelState& state)
{
    RestoreWithoutEdit(state);
    if (IsCreated())
        GetModel().StoreState(m_savedState, nullptr, false);
}

bool CGUISkinWidget::RenewSavedValues()
{
    bool mayGoBad = false;
    if (!IsCreated() && m_savedState.RenewPropertyValues(mayGoBad))
        RestoreWithoutEdit(m_savedState);
    return mayGoBad;
}

void CGUISkinWidget::RestoreWithoutEdit(const CModelState& state)
{
    // Values set by a state are no edit of the user's.
    const bool listening = m_listening;
    if (listening)
        GetModel().GetTrackedStateChangedEvent()->RemoveListener(&m_editListener);
    CModelState copy(state);
    GetModel().RestoreState(copy);
    if (listening)
        GetModel().GetTrackedStateChangedEvent()->AddListener(&m_editListener);
}

bool CGUISkinWidget::OnCreate(const GUI::IWindowCreateEvent& event)
{
    m_opacity = 1.0;
    const Platform::HWND top = GetTopLevelWindow();
    m_topLevelWasSeeThrough = top != nullptr && !GUI::IsSystemWindowOpaque(top);
    const bool accepted = CLightWidgetAdapter::OnCreate(event);
    if (accepted) {
        SetAutoFocus(false);
        StartSkin();
    }
    return accepted;
}

void CGUISkinWidget::OnDestroy(const GUI::IEvent& event)
{
    StopSkin();
    if (const Platform::HWND top = GetTopLevelWindow(); top != nullptr)
        GUI::Win32::SetExStyleBits(top, Platform::WS_EX_LAYERED, m_topLevelWasSeeThrough);
    CLightWidgetAdapter::OnDestroy(event);
}

void CGUISkinWidget::OnTopLevelWindowChanged(const GUI::IEvent& event)
{
    CLightWidgetAdapter::OnTopLevelWindowChanged(event);
    if (GetTopLevelWindow() == nullptr)
        return;
    SetOpacity(m_opacity);
    // Entries that could not open before get another try.
    m_skinData.GetOpenList().Execute();
}

void CGUISkinWidget::StartSkin()
{
    if (m_skinData.IsLoaded())
        return;
    GetModel().Enable(true);
    ISkinWidgetOpenList& openList = m_skinData.GetOpenList();
    openList.SetActive(true);
    openList.Execute();
    ConnectModelListeners(true);
    m_modelInvoker.Start();
    if (m_skinData.GetRefreshPriority() != 0)
        m_threadedTimer.Enable(true);
    m_modelTimer.Enable(true);
    m_modelInvoker.Execute();
    m_skinData.SetLoaded(true);
}

void CGUISkinWidget::StopSkin()
{
    if (!m_skinData.IsLoaded())
        return;
    if (IsCreated()) {
        GetModel().StoreState(m_savedState, nullptr, false);
        m_savedState.ResetCustomPropertyInits();
        m_resources.Collect();
    }
    EnableTimers(false);
    m_modelInvoker.Flush();
    m_modelInvoker.Stop();
    ConnectModelListeners(false);
    ISkinWidgetOpenList& openList = m_skinData.GetOpenList();
    openList.SetActive(false);
    openList.Reset();
    GetModel().Enable(false);
    m_skinData.Close();
    m_skinData.SetLoaded(false);
}

void CGUISkinWidget::ReleaseSkin()
{
    EnableTimers(false);
    m_modelInvoker.Stop();
    m_modelInvoker.ClearQueue();
    ConnectModelListeners(false);
    m_skinData.Clear();
    // The widgets and the background the skin gave the root go with it; the root stays for the
    // next skin.
    Clear();
    delete m_root.GetGraphicsWrapper().SetGraphics(nullptr);
    // Clearing the model may have queued work of its own.
    m_modelInvoker.ClearQueue();
}

void CGUISkinWidget::EnableTimers(bool enable)
{
    m_threadedTimer.Enable(enable);
    m_modelTimer.Enable(enable);
}

void CGUISkinWidget::ConnectModelListeners(bool connect)
{
    if (connect == m_listening)
        return;
    m_listening = connect;
    Core::IEventProvider* stateChanged = GetModel().GetStateChangedEvent();
    Core::IEventProvider* edited = GetModel().GetTrackedStateChangedEvent();
    if (connect) {
        stateChanged->AddListener(&m_stateChangedRelay);
        edited->AddListener(&m_editListener);
    } else {
        stateChanged->RemoveListener(&m_stateChangedRelay);
        edited->RemoveListener(&m_editListener);
    }
}

void CGUISkinWidget::RaiseModelChanged()
{
    m_modelChanged.Notify();
}

void CGUISkinWidget::OnCaptureEnd()
{
    const bool edited = m_edited;
    m_edited = false;
    if (edited)
        m_gestureEnd.Notify();
}

} // namespace Zorvik::AppEngine
