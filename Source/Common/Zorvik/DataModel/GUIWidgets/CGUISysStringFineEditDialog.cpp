#include "Zorvik/DataModel/GUIWidgets/CGUISysStringFineEditDialog.h"

#include "Zorvik/GUI/CWidgetLayoutCell.h"
#include "Zorvik/Layout/CLayoutOptions.h"
#include "Zorvik/System/IThreadInvoker.h"

#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowConstants.h"

namespace Zorvik::DataModel::GUIWidgets {

CGUISysStringFineEditDialog::CGUISysStringFineEditDialog(Objects::ICaptureString* string)
    : CWidgetEventsTarget(*CWindow::GetWidgetEventsTarget()), m_editBox(string), m_string(string)
{
    SetEditWidth(110);
}

CGUISysStringFineEditDialog::~CGUISysStringFineEditDialog()
{
    RemoveListeners();
    if (IsCreated())
        DestroySystemObject();
}

void CGUISysStringFineEditDialog::SetEditWidth(int width)
{
    m_editBox.SetSize(Core::C2DSize(width, m_editBox.GetSize().height));
}

void CGUISysStringFineEditDialog::RemoveListeners()
{
    m_editBox.GetFocusChangedEvent()->RemoveListener(&m_closeCommand);
    m_editBox.GetReturnKeyEvent()->RemoveListener(&m_closeCommand);
    GetFocusChangedEvent()->RemoveListener(&m_focusLossCommand);
    m_editBox.GetEventReceivedEvent()->RemoveListener(&m_editBoxEventCommand);
}

bool CGUISysStringFineEditDialog::OnCreate(const GUI::IWindowCreateEvent& event)
{
    if (m_string != nullptr)
        m_string->BeginCapture();
    SetCloseOnEscape(true);
    CWidgetEventsTarget::OnCreate(event);
    // A window created again connects its listeners once.
    RemoveListeners();
    SetTitle(m_editBox.GetControl().GetInfo().GetName());
    GUI::IWidget* content = GetContent();
    if (content == nullptr || !m_editBox.CreateInWidget(*content))
        return false;
    m_editBox.SelectAll();
    {
        GUI::CWidgetLayoutCell editCell(&m_editBox, 0, 0, 0, Layout::kLayoutVertical);
        // Declared last, gone first: the edit box's cell never outlives its place in it.
        GUI::CWidgetLayoutCell root(content, 0, 0, 2, Layout::kLayoutHorizontal);
        root.SetAutoWidth(true);
        root.SetAutoHeight(true);
        root.AddCell(&editCell, Layout::CLayoutOptions(), 0);
        root.Layout();
    }
    m_editBox.SetFocus(true);
    // The box has the focus now: its next focus change is the loss that closes the window.
    m_editBox.GetFocusChangedEvent()->Connect(&m_closeCommand);
    GetFocusChangedEvent()->Connect(&m_focusLossCommand);
    m_editBox.GetReturnKeyEvent()->Connect(&m_closeCommand);
    m_editBox.GetEventReceivedEvent()->Connect(&m_editBoxEventCommand);
    return true;
}

void CGUISysStringFineEditDialog::OnDestroy(const GUI::IEvent& event)
{
    if (m_string != nullptr)
        m_string->EndCapture();
    CWidgetEventsTarget::OnDestroy(event);
}

void CGUISysStringFineEditDialog::OnWindowFocusChanged()
{
    if (HasFocus())
        return;
    GetThreadInvoker()->InvokeAsync(
        new Core::TCommand<CGUISysStringFineEditDialog, void>(this, &CGUISysStringFineEditDialog::Close), true);
}

void CGUISysStringFineEditDialog::OnEditBoxEvent(const GUI::IEvent& event)
{
    const GUI::INativeEvent& native = event.GetNativeEvent();
    if (native.GetMessage() == Platform::WM_KEYDOWN && native.GetWParam() == static_cast<Platform::WPARAM>(Platform::VK_ESCAPE)
        && IsCreated())
        Platform::PostMessage(GetSystemObject(), Platform::WM_KEYDOWN, native.GetWParam(), native.GetLParam());
}

void CGUISysStringFineEditDialog::Close()
{
    DestroySystemObject();
}

} // namespace Zorvik::DataModel::GUIWidgets
