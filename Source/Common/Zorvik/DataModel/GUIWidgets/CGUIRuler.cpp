/*
 * Joins an axis configuration to the graphics that labels it, connected from constructor to
 * destructor, without mouse input.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIRuler.h"

namespace Zorvik::DataModel::GUIWidgets {

CGUIRuler::CGUIRuler(Objects::IConstParamInfo* info) : m_config(info), m_graphics(m_config)
{
    ConnectGraphics();
    SetMouseSensitive(false);
}

CGUIRuler::~CGUIRuler()
{
    DisconnectGraphics();
}

} // namespace Zorvik::DataModel::GUIWidgets
