/*
 * Pairs two parameter configurations with one grid graphics, declared last because its constructor
 * takes both.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIGrid.h"

namespace Zorvik::DataModel::GUIWidgets {

CGUIGrid::CGUIGrid(Objects::IConstParamInfo* xInfo, Objects::IConstParamInfo* yInfo)
    : m_xConfig(xInfo), m_yConfig(yInfo), m_graphics(m_xConfig, m_yConfig)
{
    ConnectGraphics();
    SetMouseSensitive(false);
}

CGUIGrid::~CGUIGrid()
{
    DisconnectGraphics();
}

} // namespace Zorvik::DataModel::GUIWidgets
