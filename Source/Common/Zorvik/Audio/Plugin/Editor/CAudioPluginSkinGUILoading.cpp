#include "Zorvik/Audio/Plugin/Editor/CAudioPluginSkinGUI.h"

#include "Zorvik/AppEngineAngelScript/CASAppScriptEngineFactory.h"
#include "Zorvik/AppEngineAngelScript/CASSkinEnginePool.h"
#include "Zorvik/Audio/Plugin/Editor/CConstMIDICCMessageTimerProxy.h"
#include "Zorvik/Audio/Plugin/Editor/GlobalObjectsPublishing.h"
#include "Zorvik/Audio/Plugin/Editor/PluginConstants.h"
#include "Zorvik/Audio/Plugin/Editor/PluginObjectsExposure.h"
#include "Zorvik/Audio/Plugin/IAudioPluginModel.h"
#include "Zorvik/Audio/Plugin/IMIDIController.h"
#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/GUI/Dialogs/CFileOpenDialog.h"
#include "Zorvik/Graphics/DefaultFont.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/DefaultScriptEngineFactory.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/ModelImports.h"
#include "Zorvik/System/FileFunctions.h"

#include "Platform/Shell/MessageBox.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/WindowState.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <system_error>
#include <utility>

namespace Zorvik::Audio::Plugin {

namespace {

constexpr double kMinimumZoom = 0.7;
constexpr double kMaximumZoom = 2.0;

// Where skins run scripts and no engine is idle (the first skin of a process), one is made
// beside the skin's parse; the skin's first script waits for it.
std::future<void> PrepareScriptEngineAhead()
{
    using AppEngineAngelScript::CASSkinEnginePool;
    if (AppEngine::GetDefaultScriptEngineFactory() != &AppEngineAngelScript::CASAppScriptEngineFactory::GetInstance() ||
        CASSkinEnginePool::CountIdle() > 0)
        return {};
    try {
        return std::async(std::launch::async, &CASSkinEnginePool::PrepareAhead);
    } catch (const std::system_error&) {
        return {};
    }
}

} // namespace

int CAudioPluginSkinGUI::ShowError(const char* text) const
{
    return Platform::MessageBox(GetDialogOwner(), text, "Error", Platform::MB_OK | Platform::MB_ICONERROR);
}

// The skin window once it shows; before that (a skin that fails at the first opening) the
// host's window it opens in, so that the boxes and choosers open over the editor and stay
// with the host's window. Never a window that is not shown (the hidden one an editor is
// measured in): a box placed over it would open in the screen's corner.
Platform::HWND CAudioPluginSkinGUI::GetDialogOwner() const
{
    for (const Platform::HWND window : {GetSystemWindow(), m_parentWindow})
        if (window != nullptr && Platform::IsWindowVisible(window))
            return window;
    return nullptr;
}

bool CAudioPluginSkinGUI::LoadSkin(Platform::HWND parent)
{
    // The host's state calls walk the model from their own thread; they wait for the rebuild.
    const Core::CAutoLock guard(m_lock);
    m_sizeNotifyAllowed = false;
    // Sizes set while no window exists raise no event: the load compares what it left.
    const Core::C2DSize sizeBefore = m_skin.GetSize();
    const double scale = GetEffectiveScale();
    bool loaded = m_skin.IsLoadedFrom(m_skinFile.GetString(), scale);
    if (!loaded) {
        // The first skin of a process waits at its first element for the system's fonts to be
        // read, and at its first script for an engine: both are made while the skin is parsed
        // for its model.
        const std::future<void> fonts = Graphics::PrepareDefaultFontAhead();
        const std::future<void> engine = PrepareScriptEngineAhead();
        m_skin.Unload();
        ReleaseMIDISetupCommands();
        DefinePluginConstants(m_connections, m_skin.GetDefines());
        m_skin.GetDefines().SetAttributes(m_extraDefines);
        m_skin.SetLoadFailureCause(m_skinFailureCause ? m_skinFailureCause().GetString() : "");
        AppEngine::ISkinModelExposure* exposure = m_skin.PreParse(m_skinFile.GetString());
        if (exposure != nullptr) {
            PublishToSkin(exposure);
            loaded = m_skin.LoadSkin(m_skinFile.GetString(), scale);
        }
    }
    bool result = loaded;
    if (loaded && !IsWindowOpen() && parent != nullptr) {
        m_windowMade = true;
        result = m_skin.CreateInWindow(parent);
    }
    AllowSizeNotifications(sizeBefore);
    return result;
}

void CAudioPluginSkinGUI::AllowSizeNotifications(const Core::C2DSize& sizeBefore)
{
    m_sizeNotifyAllowed = true;
    if (m_skin.GetSize() != sizeBefore)
        m_sizeChangePending = true;
    if (IsWindowOpen())
        FlushSizeChanged();
}

void CAudioPluginSkinGUI::ShowSkinFailure()
{
    const Core::CAutoLock guard(m_lock);
    // A skin that loaded but whose window could not be made (its parent went with the thread
    // that made it) stays for the next opening.
    if (m_skin.IsLoadedFrom(m_skinFile.GetString(), GetEffectiveScale()))
        return;
    m_sizeNotifyAllowed = false;
    const Core::C2DSize sizeBefore = m_skin.GetSize();
    m_skin.ShowLoadFailure(m_parentWindow, m_skinFile.GetString());
    AllowSizeNotifications(sizeBefore);
}

void CAudioPluginSkinGUI::PublishToSkin(AppEngine::ISkinModelExposure* exposure)
{
    AppEngine::ISkinModel& model = m_skin.GetSkinUI().GetModel();
    CreateMIDISetupCommands(exposure);
    PublishEditorObjects(exposure);
    PublishActions(exposure);
    ExposePluginObjects(m_connections, model, exposure, m_skin.GetAnnounceCommand(), m_skin.GetMarkUndoStepCommand(),
                        &m_detachInputCommand, &m_detachOutputCommand, m_pollValues);
    AppEngine::ISkinModel* globalModel = nullptr;
    if (IAudioPluginModel* pluginModel = m_connections.GetPluginModel(); pluginModel != nullptr) {
        globalModel = pluginModel->GetGlobalModel();
        for (AppEngine::ISkinModel* source : {pluginModel->GetModel(), pluginModel->GetSharedModel(), globalModel}) {
            if (source != nullptr)
                AppEngine::ImportModelObjectsThroughProxies(model, *source, exposure);
        }
    }
    PublishGlobalObjects(model, globalModel, exposure);
}

bool CAudioPluginSkinGUI::HasReadableSkin() const
{
    return m_skinFile.GetLength() > 0 && System::FileExists(m_skinFile.GetString());
}

bool CAudioPluginSkinGUI::LoadSkinWithFallback()
{
    if (DeferReloadWhileCommandRuns())
        return true;
    m_reloadDeferred = false;
    // The editor lock is taken around each change of the choice only, never across the boxes
    // and the file chooser: the host's state calls on their own thread would wait for the user.
    bool quiet = false;
    {
        const Core::CAutoLock guard(m_lock);
        if (m_useGlobalSkin || !HasReadableSkin()) {
            GetDefaultSkin(m_skinFile);
            m_useGlobalSkin = true;
        }
        quiet = std::exchange(m_skinRestoredByHost, false);
    }
    if (LoadSkin(m_parentWindow)) {
        m_skin.ShowHeldLoadingReports(GetDialogOwner());
        KeepLoadedSkinChoice();
        return true;
    }
    // A failing skin is told once, in one box, and never while the host restores a session:
    // the editor's error panel says what failed.
    if (quiet || FailedSkinFile() == m_reportedSkinFailure) {
        m_reportedSkinFailure = FailedSkinFile();
        m_skin.DropHeldLoadingReports();
        ShowSkinFailure();
        return false;
    }
    // Nobody would see a box over the hidden window the host measures the editor in: the
    // failure is told, its report kept until then, when the editor opens in the host's window.
    if (GetDialogOwner() == nullptr) {
        m_skinFailureUntold = true;
        ShowSkinFailure();
        return false;
    }
    return TellSkinFailure();
}

Core::CCharString CAudioPluginSkinGUI::FailedSkinFile()
{
    const Core::CAutoLock guard(m_lock);
    return m_skinFile;
}

// The failure panel stays while the user is told: the skin window shows it until another skin
// loads.
bool CAudioPluginSkinGUI::TellSkinFailure()
{
    bool useGlobalSkin = false;
    {
        const Core::CAutoLock guard(m_lock);
        useGlobalSkin = m_useGlobalSkin;
    }
    const Core::CCharString failedFile = FailedSkinFile();
    m_reportedSkinFailure = failedFile;
    // Shown first, the panel gives the editor its size in the host's window, over which the box
    // and the chooser stand, though the host shows or sizes its window only later.
    ShowSkinFailure();
    if (!m_skin.ShowFirstHeldLoadingError(GetDialogOwner()))
        ShowError("Could not load skin. Please choose a valid skin file or cancel to load default.");
    if (!ChooseSkinFile(useGlobalSkin) && !LoadFallbackSkin(failedFile)) {
        ShowSkinFailure();
        return false;
    }
    KeepLoadedSkinChoice();
    return true;
}

void CAudioPluginSkinGUI::KeepLoadedSkinChoice()
{
    const Core::CAutoLock guard(m_lock);
    m_reportedSkinFailure = "";
    if (m_useGlobalSkin) {
        Core::CCharString defaultSkin(m_skinFile);
        GetDefaultSkin(defaultSkin);
        if (defaultSkin != m_skinFile)
            StoreGlobalSkin(m_skinFile.GetString());
    }
}

// The user cancelled the chooser: the default skin when a preset's skin failed, then the
// factory's, each only when it is not the skin that failed, which would fail again. Their
// reports stay unshown: the user was told of the failure already.
bool CAudioPluginSkinGUI::LoadFallbackSkin(const Core::CCharString& failedFile)
{
    for (const bool factory : {false, true}) {
        {
            const Core::CAutoLock guard(m_lock);
            Core::CCharString next;
            if (factory)
                GetFactoryDefaultSkin(next);
            else if (!m_useGlobalSkin)
                GetDefaultSkin(next);
            if (next.GetLength() == 0 || next == failedFile)
                continue;
            m_useGlobalSkin = true;
            m_skinFile = next;
        }
        const bool loaded = LoadSkin(m_parentWindow);
        m_skin.DropHeldLoadingReports();
        if (loaded)
            return true;
    }
    return false;
}

bool CAudioPluginSkinGUI::ChooseSkinFile(bool useGlobalSkin)
{
    Core::CCharString initialFile;
    {
        const Core::CAutoLock guard(m_lock);
        if (HasReadableSkin())
            initialFile = m_skinFile;
    }
    for (;;) {
        GUI::Dialogs::CFileOpenDialog dialog;
        dialog.SetTitle(useGlobalSkin ? "Choose global skin" : "Choose skin for current preset");
        dialog.AddFilter("Skin Files (*.xml)", "*.xml");
        if (initialFile.GetLength() > 0)
            dialog.SetInitialFile(initialFile.GetString());
        char* chosen = nullptr;
        if (!dialog.ShowOverWindow(GetDialogOwner(), chosen))
            return false;
        bool loaded = false;
        {
            // States written meanwhile store the choice as it was until the chosen skin is shown.
            const Core::CAutoLock guard(m_lock);
            const Core::CCharString previousFile(m_skinFile);
            const bool previousUseGlobalSkin = m_useGlobalSkin;
            m_skinFile = chosen;
            delete[] chosen;
            m_useGlobalSkin = useGlobalSkin;
            loaded = LoadSkin(m_parentWindow);
            if (!loaded) {
                m_skinFile = previousFile;
                m_useGlobalSkin = previousUseGlobalSkin;
            }
        }
        m_skin.ShowHeldLoadingReports(GetDialogOwner());
        if (loaded)
            return true;
        ShowError("Could not load skin. Please choose a valid skin file or cancel.");
    }
}

void CAudioPluginSkinGUI::SetZoomPercent(double percent)
{
    // A skin's or a stored zoom may be anything; the skin is built only at sizes it can show.
    if (!std::isfinite(percent))
        return;
    const double zoom = std::clamp(percent / 100.0, kMinimumZoom, kMaximumZoom);
    if (zoom == m_skinZoom)
        return;
    m_skinZoom = zoom;
    m_zoomChanged.Notify();
    QueueScaleReload();
    PostUndoStep();
}

void CAudioPluginSkinGUI::QueueScaleReload()
{
    if (m_scaleReloadPending || !IsWindowOpen())
        return;
    m_scaleReloadPending = m_skin.GetThreadInvoker()->InvokeAsync(&m_applyScaleCommand, false);
}

void CAudioPluginSkinGUI::ApplyScale()
{
    {
        const Core::CAutoLock guard(m_lock);
        if (!m_scaleReloadPending)
            return;
        m_scaleReloadPending = false;
    }
    LoadSkinWithFallback();
}

} // namespace Zorvik::Audio::Plugin
