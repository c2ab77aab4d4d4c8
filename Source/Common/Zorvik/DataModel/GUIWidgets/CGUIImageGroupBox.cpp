/*
 * Keeps the nine-picture frame's graphics connected to the light widget from construction until
 * destruction.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIImageGroupBox.h"

namespace Zorvik::DataModel::GUIWidgets {

CGUIImageGroupBox::CGUIImageGroupBox()
{
    ConnectGraphics();
    SetMouseSensitive(false);
}

CGUIImageGroupBox::~CGUIImageGroupBox()
{
    DisconnectGraphics();
}

} // namespace Zorvik::DataModel::GUIWidgets
