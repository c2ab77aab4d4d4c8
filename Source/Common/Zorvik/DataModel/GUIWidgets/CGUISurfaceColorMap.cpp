/*
 * Hands a surface binding to the colour map drawer and keeps that drawer connected for the
 * widget's lifetime.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUISurfaceColorMap.h"

namespace Zorvik::DataModel::GUIWidgets {

CGUISurfaceColorMap::CGUISurfaceColorMap(Objects::IConstCaptureSurface* surface)
    : m_viewer(surface), m_drawer(m_viewer)
{
    SetMouseSensitive(false);
    ConnectGraphics();
}

CGUISurfaceColorMap::~CGUISurfaceColorMap()
{
    DisconnectGraphics();
}

} // namespace Zorvik::DataModel::GUIWidgets
