#include "Zorvik/DataModel/GUIWidgets/CGUISysStringFineEditDialog.h"

namespace Zorvik::DataModel::GUIWidgets {

CGUISysStringFineEditDialog::CGUISysStringFineEditDialog(Objects::ICaptureString* string)
    : CFineEditToolWindow(std::make_unique<CGUISysStringEditBox>(string), string),
      m_editBox(static_cast<CGUISysStringEditBox&>(GetEditBox()))
{
}

CGUISysStringFineEditDialog::CGUISysStringFineEditDialog(Controls::CStringControl& control)
    : CGUISysStringFineEditDialog(control.GetWritableCaptureObject())
{
    m_control = &control;
    m_control->GetConnectionChangedEvent()->AddListener(&m_connectionCommand);
}

CGUISysStringFineEditDialog::~CGUISysStringFineEditDialog()
{
    if (m_control != nullptr)
        m_control->GetConnectionChangedEvent()->RemoveListener(&m_connectionCommand);
}

// The string left is still there as the control leaves it: its gesture ends first, then the box
// lets go of it.
void CGUISysStringFineEditDialog::FollowControl()
{
    Objects::ICaptureString* string = m_control->GetWritableCaptureObject();
    MoveGesture(string);
    if (string != nullptr)
        m_editBox.GetControl().Connect(string);
    else
        m_editBox.GetControl().Disconnect();
}

} // namespace Zorvik::DataModel::GUIWidgets
