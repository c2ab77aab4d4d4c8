/*
 * Joins a parameter configuration to the scale graphics built on it; the configuration is declared
 * first because their constructor takes it.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIColorScaleViewer.h"

namespace Zorvik::DataModel::GUIWidgets {

CGUIColorScaleViewer::CGUIColorScaleViewer(Objects::IConstParamInfo* info) : m_config(info), m_graphics(m_config)
{
    ConnectGraphics();
    SetMouseSensitive(false);
}

CGUIColorScaleViewer::~CGUIColorScaleViewer()
{
    DisconnectGraphics();
}

} // namespace Zorvik::DataModel::GUIWidgets
