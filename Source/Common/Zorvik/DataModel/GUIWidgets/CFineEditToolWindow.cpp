/*
 * Runs a small edit window from creation to close. OnCreate fills the window, begins the gesture
 * and only then connects the commands that can close it. Return and the box's focus loss call
 * Close directly, the window's own focus loss queues Close on the thread invoker, and Escape typed
 * in the box is posted on to the window. OnDestroy ends the gesture, so Close needs only to
 * destroy the window.
 */
#include "Zorvik/DataModel/GUIWidgets/CFineEditToolWindow.h"

#include "Zorvik/GUI/CWidgetLayoutCell.h"
#include "Zorvik/Layout/CLayoutOptions.h"
#include "Zorvik/System/IThreadInvoker.h"

#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowConstants.h"

namespace Zorvik::DataModel::GUIWidgets {

CFineEditToolWindow::CFineEditToolWindow(std::unique_ptr<GUI::Widgets::CTextEditBoxBase> editBox,
                                         Core::ICapture* gesture)
    : CWidgetEventsTarget(*CWindow::GetWidgetEventsTarget()), m_editBox(std::move(editBox)), m_gesture(gesture)
{
    SetEditWidth(110);
}

CFineEditToolWindow::~CFineEditToolWindow()
{
    // The listeners go first: destroying the window can take the focus from the box, which would
    // otherwise call Close in the middle of the destruction.
    RemoveListeners();
    // Not left to the base class: once this destructor has finished, a virtual call no longer
    // reaches this class's OnDestroy, which ends the gesture.
    if (IsCreated())
        DestroySystemObject();
}

void CFineEditToolWindow::SetEditWidth(int width)
{
    m_editBox->SetSize(Core::C2DSize(width, m_editBox->GetSize().height));
}

void CFineEditToolWindow::MoveGesture(Core::ICapture* gesture)
{
    if (gesture == m_gesture)
        return;
    // Only an open window has a gesture running. On a closed one just the pointer changes, and
    // OnCreate begins the gesture later.
    const bool open = IsCreated();
    if (open && m_gesture != nullptr)
        m_gesture->EndCapture();
    m_gesture = gesture;
    if (open && m_gesture != nullptr)
        m_gesture->BeginCapture();
}

bool CFineEditToolWindow::OpenOverLightWidget(GUI::ILightWidget& widget, const Core::C2DPoint& screenPoint)
{
    Show(false);
    SetPosition(screenPoint);
    if (!CreateInLightWidget(widget))
        return false;
    MakeTopMost();
    Show(true);
    return true;
}

void CFineEditToolWindow::RemoveListeners()
{
    // OnCreate also calls this before anything was connected, so removing an absent listener has
    // to be harmless.
    m_editBox->GetFocusChangedEvent()->RemoveListener(&m_closeCommand);
    m_editBox->GetReturnKeyEvent()->RemoveListener(&m_closeCommand);
    GetFocusChangedEvent()->RemoveListener(&m_focusLossCommand);
    m_editBox->GetEventReceivedEvent()->RemoveListener(&m_editBoxEventCommand);
}

bool CFineEditToolWindow::OnCreate(const GUI::IWindowCreateEvent& event)
{
    SetCloseOnEscape(true);
    CWidgetEventsTarget::OnCreate(event);
    // A window created again connects its listeners once.
    RemoveListeners();
    SetTitle(GetEditTitle());
    GUI::IWidget* content = GetContent();
    if (content == nullptr || !m_editBox->CreateInWidget(*content))
        return false;
    m_editBox->SelectAll();
    {
        // The cells serve this one layout pass, so a width passed to SetEditWidth counts here only
        // if it is set before the creation.
        GUI::CWidgetLayoutCell editCell(m_editBox.get(), 0, 0, 0, Layout::kLayoutVertical);
        // Declared last, gone first: the edit box's cell never outlives its place in it.
        GUI::CWidgetLayoutCell root(content, 0, 0, 2, Layout::kLayoutHorizontal);
        root.SetAutoWidth(true);
        root.SetAutoHeight(true);
        root.AddCell(&editCell, Layout::CLayoutOptions(), 0);
        root.Layout();
    }
    m_editBox->SetFocus(true);
    // Begun once the box holds the focus: another edit window that just lost it to this one
    // has closed and ended its gesture on the same value already.
    if (m_gesture != nullptr)
        m_gesture->BeginCapture();
    // The box has the focus now: its next focus change is the loss that closes the window.
    m_editBox->GetFocusChangedEvent()->Connect(&m_closeCommand);
    GetFocusChangedEvent()->Connect(&m_focusLossCommand);
    m_editBox->GetReturnKeyEvent()->Connect(&m_closeCommand);
    m_editBox->GetEventReceivedEvent()->Connect(&m_editBoxEventCommand);
    return true;
}

void CFineEditToolWindow::OnDestroy(const GUI::IEvent& event)
{
    // The pointer is kept, so a window created again begins its gesture on the same object.
    if (m_gesture != nullptr)
        m_gesture->EndCapture();
    CWidgetEventsTarget::OnDestroy(event);
}

void CFineEditToolWindow::OnWindowFocusChanged()
{
    // The event reports a gained focus too; only a loss goes on to close.
    if (HasFocus())
        return;
    GetThreadInvoker()->InvokeAsync(new Core::TCommand<CFineEditToolWindow, void>(this, &CFineEditToolWindow::Close),
                                    true);
}

void CFineEditToolWindow::OnEditBoxEvent(const GUI::IEvent& event)
{
    const GUI::INativeEvent& native = event.GetNativeEvent();
    // Posted, not sent, so the box finishes with its own key before the window handles the copy.
    if (native.GetMessage() == Platform::WM_KEYDOWN && native.GetWParam() == static_cast<Platform::WPARAM>(Platform::VK_ESCAPE)
        && IsCreated())
        Platform::PostMessage(GetSystemObject(), Platform::WM_KEYDOWN, native.GetWParam(), native.GetLParam());
}

void CFineEditToolWindow::Close()
{
    DestroySystemObject();
}

} // namespace Zorvik::DataModel::GUIWidgets
