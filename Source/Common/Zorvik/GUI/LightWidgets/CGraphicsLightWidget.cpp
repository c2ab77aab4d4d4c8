/*
 * Connects an outside graphics for the widget's lifetime; the disconnect runs while m_graphics
 * still holds it, owned or borrowed.
 */
#include "Zorvik/GUI/LightWidgets/CGraphicsLightWidget.h"

namespace Zorvik::GUI::LightWidgets {

CGraphicsLightWidget::CGraphicsLightWidget(Graphics::I2DGraphics* graphics, bool owned)
    : m_graphics(graphics, owned ? 1 : 0)
{
    ConnectGraphics();
}

CGraphicsLightWidget::~CGraphicsLightWidget()
{
    DisconnectGraphics();
}

} // namespace Zorvik::GUI::LightWidgets
