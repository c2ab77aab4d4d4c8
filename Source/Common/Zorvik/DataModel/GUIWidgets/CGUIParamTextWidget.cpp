/*
 * Shows a parameter's text without taking mouse input: the viewer makes the text, the drawer
 * paints it, and the drawer stays connected to the widget from constructor to destructor.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIParamTextWidget.h"

#include "Zorvik/GUI/GUIFunctions.h"

namespace Zorvik::DataModel::GUIWidgets {

CGUIParamTextWidget::CGUIParamTextWidget(Objects::IConstCaptureParam* param)
    : m_textViewer(param), m_drawer(m_textViewer)
{
    m_drawer.SetBackgroundColor(GUI::GetSystemColor(GUI::kSystemColorWindow));
    m_drawer.SetTextColor(GUI::GetSystemColor(GUI::kSystemColorWindowText));
    ConnectGraphics();
    SetMouseSensitive(false);
}

CGUIParamTextWidget::~CGUIParamTextWidget()
{
    DisconnectGraphics();
}

} // namespace Zorvik::DataModel::GUIWidgets
