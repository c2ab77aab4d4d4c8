/*
 * Connects the image graphics once that member is built and disconnects it before its destruction.
 */
#include "Zorvik/GUI/LightWidgets/CBitmapLightWidget.h"

namespace Zorvik::GUI::LightWidgets {

CBitmapLightWidget::CBitmapLightWidget()
{
    ConnectGraphics();
}

CBitmapLightWidget::~CBitmapLightWidget()
{
    DisconnectGraphics();
}

} // namespace Zorvik::GUI::LightWidgets
