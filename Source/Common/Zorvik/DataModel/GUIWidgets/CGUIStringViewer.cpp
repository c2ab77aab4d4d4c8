/*
 * Feeds a string's text from the binding to the drawer, which is connected as the widget's
 * graphics until the destructor.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIStringViewer.h"

namespace Zorvik::DataModel::GUIWidgets {

CGUIStringViewer::CGUIStringViewer(Objects::IConstCaptureString* string, bool transparent)
    : m_binding(string), m_drawer(m_binding)
{
    m_drawer.SetTransparent(transparent);
    ConnectGraphics();
}

CGUIStringViewer::~CGUIStringViewer()
{
    DisconnectGraphics();
}

} // namespace Zorvik::DataModel::GUIWidgets
