/*
 * Shows a string through a drawer fed by its binding, and turns mouse events into edits of that
 * same binding. A left click builds a dialog on the binding and then goes on to the base handler;
 * a right press writes the default directly, between BeginCapture and EndCapture.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIStringEditableViewer.h"

namespace Zorvik::DataModel::GUIWidgets {

CGUIStringEditableViewer::CGUIStringEditableViewer(Objects::ICaptureString* string, bool transparent)
    : m_binding(string), m_drawer(m_binding), m_mouseEvents(*this)
{
    m_drawer.SetTransparent(transparent);
    ConnectGraphics();
    SetMouseSensitive(true);
}

CGUIStringEditableViewer::~CGUIStringEditableViewer()
{
    DisconnectGraphics();
}

// Events go on to the light widget's own handling.
CGUIStringEditableViewer::CMouseEvents::CMouseEvents(CGUIStringEditableViewer& widget)
    : CMouseTarget(widget.CLightWidget::GetMouseHandler()), m_widget(widget)
{
}

void CGUIStringEditableViewer::CMouseEvents::OpenEditor(const GUI::IMouseEvent& event)
{
    // Destroys the old dialog first; assignment alone would construct the new one while the old
    // still existed.
    m_dialog.reset();
    m_dialog = std::make_unique<CGUISysStringFineEditDialog>(m_widget.m_binding);
    // Adds the widget's screen position to the click: (5, 3) in a widget at (100, 200) opens at
    // (105, 203).
    const Core::C2DPoint point = event.GetPosition();
    const Core::C2DPoint origin = m_widget.GetScreenPosition();
    if (!m_dialog->OpenOverLightWidget(m_widget, Core::C2DPoint(point.x + origin.x, point.y + origin.y)))
        m_dialog.reset();
}

void CGUIStringEditableViewer::CMouseEvents::OnLeftClick(const GUI::IMouseEvent& event)
{
    OpenEditor(event);
    CMouseTarget::OnLeftClick(event);
}

void CGUIStringEditableViewer::CMouseEvents::OnRightButtonDown(const GUI::IMouseEvent&)
{
    Controls::CStringControl& binding = m_widget.m_binding;
    binding.BeginCapture();
    binding.SetValue(binding.GetInfo().GetDefaultValue());
    binding.EndCapture();
}

} // namespace Zorvik::DataModel::GUIWidgets
