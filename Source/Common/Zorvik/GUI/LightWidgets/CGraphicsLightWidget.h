#pragma once

#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/GUI/CLightWidget.h"

namespace Zorvik::GUI::LightWidgets {

// Any graphics shown as a light widget. A borrowed graphics must outlive the widget.
class CGraphicsLightWidget : public CLightWidget {
public:
    CGraphicsLightWidget(Graphics::I2DGraphics* graphics, bool owned);
    ~CGraphicsLightWidget() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return m_graphics.Get(); }

private:
    Core::TOwnership<Graphics::I2DGraphics> m_graphics;
};

} // namespace Zorvik::GUI::LightWidgets
