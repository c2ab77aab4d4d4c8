#include "Zorvik/Audio/PluginHost/CPluginEditorWindow.h"

#include "Zorvik/Audio/Plugin/IPluginEditor.h"
#include "Zorvik/DataModel/IConstObjectInfo.h"
#include "Zorvik/GUI/IEvent.h"
#include "Zorvik/GUI/IWidget.h"
#include "Zorvik/System/ITimerProvider.h"

namespace Zorvik::Audio::PluginHost {

namespace {

// How often the hosted editor gets idle time.
constexpr int kIdlePeriod = 50;
// Close box, minimise box and title bar: no maximise box, no sizing frame. A floating (utility)
// window, as hosts make their own plug-in windows: a window manager that stacks the windows
// owned by a host's group-owned window above the group's modal dialogs (openbox, with Ardour's
// plug-in windows of a reopened session) keeps a utility window under them, as it keeps the
// host's own plug-in window.
constexpr Platform::DWORD kEditorWindowFlags =
    GUI::CWindow::kCloseBox | GUI::CWindow::kMinimizeBox | GUI::CWindow::kTitleBar | GUI::CWindow::kFloating;

} // namespace

CPluginEditorWindow::CPluginEditorWindow(GUI::IWidget* owner)
    : m_windowEvents(*this, *CFrameWindow::GetWidgetEventsTarget()), m_keyEvents(CFrameWindow::GetKeyboardTarget())
{
    m_keyEvents.owner = owner;
}

CPluginEditorWindow::~CPluginEditorWindow()
{
    if (m_editor != nullptr) {
        m_editor->GetSizeChangedEvent().RemoveListener(&m_resizeCommand);
        m_editor->Close();
        m_editor = nullptr;
    }
    StopIdle();
    // The native window goes with the base, without an editor left to close.
    if (IsCreated())
        DestroySystemObject();
}

void CPluginEditorWindow::TakeEditorAway()
{
    if (m_editor == nullptr)
        return;
    m_editor->GetSizeChangedEvent().RemoveListener(&m_resizeCommand);
    m_editor->Close();
    // Cleared before the window goes, so that its destruction closes nothing twice.
    m_editor = nullptr;
    if (IsCreated())
        DestroySystemObject();
}

void CPluginEditorWindow::OpenEditor(Plugin::IPluginEditor* editor,
                                     const DataModel::IConstObjectInfo* nameSource, GUI::IWidget* owner)
{
    TakeEditorAway();
    m_keyEvents.owner = owner;
    Platform::HWND parent = nullptr;
    if (owner != nullptr) {
        parent = owner->GetTopLevelWindow();
        if (parent == nullptr)
            return;
    }
    SetEditor(editor, nameSource, parent);
}

bool CPluginEditorWindow::SetEditor(Plugin::IPluginEditor* editor,
                                    const DataModel::IConstObjectInfo* nameSource, Platform::HWND parent)
{
    TakeEditorAway();
    m_editor = editor;
    if (m_editor == nullptr)
        return false;
    const bool wasShown = IsShown();
    Show(false);
    m_editor->GetSizeChangedEvent().Connect(&m_resizeCommand);
    SetTitle("Loading...");
    // Its creation opens the editor, while the title still says it loads.
    const bool created = CreateGenericClassWindow(parent, kEditorWindowFlags);
    m_pluginName = nameSource != nullptr ? nameSource->GetName() : "Plug-In";
    ApplyTitle();
    if (wasShown)
        Show(true);
    return created;
}

void CPluginEditorWindow::SetTitlePrefix(const char* prefix)
{
    if (m_titlePrefix == (prefix != nullptr ? prefix : ""))
        return;
    m_titlePrefix = prefix != nullptr ? prefix : "";
    ApplyTitle();
}

void CPluginEditorWindow::ApplyTitle()
{
    Core::CCharString title(m_titlePrefix);
    title.Append(m_pluginName);
    SetTitle(title.GetString());
}

void CPluginEditorWindow::UpdateContentSize()
{
    GUI::IWidget* content = GetContent();
    if (content != nullptr && m_editor != nullptr)
        content->SetSize(m_editor->GetSize());
}

void CPluginEditorWindow::Idle()
{
    if (m_editor != nullptr)
        m_editor->Idle();
}

void CPluginEditorWindow::StartIdle()
{
    StopIdle();
    m_idleTimer = new Core::TCommand<CPluginEditorWindow, void>(this, &CPluginEditorWindow::Idle);
    GetTimerProvider()->AddTimer(kIdlePeriod, m_idleTimer);
}

void CPluginEditorWindow::StopIdle()
{
    if (m_idleTimer == nullptr)
        return;
    GetTimerProvider()->RemoveTimer(m_idleTimer, true);
    m_idleTimer = nullptr;
}

bool CPluginEditorWindow::CWindowEvents::OnCreate(const GUI::IWindowCreateEvent& event)
{
    const bool created = CWidgetEventsTarget::OnCreate(event);
    m_window.m_holder.CreateInWindow(m_window);
    GUI::IWidget* content = m_window.GetContent();
    if (m_window.m_editor != nullptr && content != nullptr && m_window.m_editor->Open(content->GetSystemObject()))
        m_window.UpdateContentSize();
    m_window.StartIdle();
    return created;
}

void CPluginEditorWindow::CWindowEvents::OnDestroy(const GUI::IEvent& event)
{
    // The editor's own windows live in ours: it closes before ours go.
    if (m_window.m_editor != nullptr)
        m_window.m_editor->Close();
    m_window.StopIdle();
    CWidgetEventsTarget::OnDestroy(event);
}

bool CPluginEditorWindow::CWindowKeyEvents::WantsKey(const GUI::IKeyEvent& event)
{
    return owner != nullptr || CKeyboardTarget::WantsKey(event);
}

void CPluginEditorWindow::CWindowKeyEvents::OnKeyDown(const GUI::IKeyEvent& event)
{
    if (!Forward(event))
        CKeyboardTarget::OnKeyDown(event);
}

void CPluginEditorWindow::CWindowKeyEvents::OnKeyUp(const GUI::IKeyEvent& event)
{
    if (!Forward(event))
        CKeyboardTarget::OnKeyUp(event);
}

bool CPluginEditorWindow::CWindowKeyEvents::Forward(const GUI::IKeyEvent& event)
{
    if (owner == nullptr)
        return false;
    if (m_nesting >= 2)
        return true;
    ++m_nesting;
    owner->SendSystemMessage(event.GetNativeEvent());
    --m_nesting;
    return true;
}

} // namespace Zorvik::Audio::PluginHost
