/*
 * Shows a parameter as text and edits it like a knob. The same parameter goes to two members:
 * m_control serves the mouse and keyboard controls, while m_textViewer serves the graphics.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIParamTextControl.h"

#include "Zorvik/GUI/GUIFunctions.h"

namespace Zorvik::DataModel::GUIWidgets {

// The controls hand every event on to the light widget's own targets.
CGUIParamTextControl::CGUIParamTextControl(Objects::ICaptureParam* param, bool transparent)
    : m_control(param), m_textViewer(param), m_state(*this), m_graphics(m_textViewer, m_state),
      m_mouseControl(CLightWidget::GetMouseHandler(), *this, m_state, m_control),
      m_keyboardControl(CLightWidget::GetKeyboardHandler(), *this, m_control)
{
    SetAutoFocus(true);
    SetMouseSensitive(true);
    ConnectGraphics();
    Graphics::CTextDrawer& drawer = m_graphics.GetTextDrawer();
    drawer.SetTransparent(transparent);
    // The background colour is set for a transparent control too, and the system colours are read
    // once, at construction.
    drawer.SetBackgroundColor(GUI::GetSystemColor(GUI::kSystemColorWindow));
    drawer.SetTextColor(GUI::GetSystemColor(GUI::kSystemColorWindowText));
    for (int state = 0; state < PushableWidget::kStateCount; ++state)
        m_graphics.SetStateTextColor(state, GUI::GetSystemColor(GUI::kSystemColorWindowText));
}

CGUIParamTextControl::~CGUIParamTextControl()
{
    DisconnectGraphics();
}

void CGUIParamTextControl::SetPixelRange(int pixels)
{
    // After SetPixelRange(120), a drag and the keys both work on a scale of 120 pixels.
    m_mouseControl.SetPixelRange(pixels);
    m_keyboardControl.SetPixelRange(pixels);
}

} // namespace Zorvik::DataModel::GUIWidgets
