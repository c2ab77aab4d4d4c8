#include "Zorvik/DataModel/GUIWidgets/CGUISysParamFineEditDialog.h"

#include "Zorvik/DataModel/Controls/IParamControl.h"
#include "Zorvik/DataModel/Objects/IConstParamInfo.h"

namespace Zorvik::DataModel::GUIWidgets {

namespace {

// The dialog holds the parameter's gesture from the first value written to its close: the box
// brackets none of its own, or its Return would end the host's gesture and begin another.
std::unique_ptr<CGUISysParamTextEditBox> MakeEditBox()
{
    auto box = std::make_unique<CGUISysParamTextEditBox>();
    box->SetCaptureOnFocus(false);
    return box;
}

} // namespace

CGUISysParamFineEditDialog::CGUISysParamFineEditDialog(Controls::IParamControl& control)
    : CFineEditToolWindow(MakeEditBox(), nullptr), m_editBox(static_cast<CGUISysParamTextEditBox&>(GetEditBox())),
      m_control(control)
{
    m_control.GetParamInfoChangedEvent()->AddListener(&m_infoCommand);
}

CGUISysParamFineEditDialog::~CGUISysParamFineEditDialog()
{
    m_control.GetParamInfoChangedEvent()->RemoveListener(&m_infoCommand);
}

void CGUISysParamFineEditDialog::Reopen(std::unique_ptr<CGUISysParamFineEditDialog>& held, GUI::ILightWidget& widget,
                                        Controls::IParamControl& control, const Core::C2DPoint& screenPoint)
{
    held.reset();
    held = std::make_unique<CGUISysParamFineEditDialog>(control);
    if (!held->OpenOverLightWidget(widget, screenPoint))
        held.reset();
}

bool CGUISysParamFineEditDialog::OnCreate(const GUI::IWindowCreateEvent& event)
{
    BindEditBox();
    m_editBox.GetControl().SetWriteGesture(&m_control);
    return CFineEditToolWindow::OnCreate(event);
}

// A closed dialog is kept by its widget until the next opens, possibly beyond the parameter it
// edited: its box lets go of the parameter with the window.
void CGUISysParamFineEditDialog::OnDestroy(const GUI::IEvent& event)
{
    CFineEditToolWindow::OnDestroy(event);
    m_editBox.GetControl().SetWriteGesture(nullptr);
    m_editBox.GetControl().Disconnect();
}

const char* CGUISysParamFineEditDialog::GetEditTitle()
{
    const Objects::IConstParamInfo* info = m_control.GetParamInfo();
    return info != nullptr ? info->GetName() : "";
}

void CGUISysParamFineEditDialog::BindEditBox()
{
    if (Objects::ICaptureParam* param = m_control.GetWritableCaptureObject())
        m_editBox.GetControl().Connect(param);
    else
        m_editBox.GetControl().Disconnect();
}

} // namespace Zorvik::DataModel::GUIWidgets
