#pragma once

#include "Zorvik/GUI/CLightWidget.h"
#include "Zorvik/Graphics/CImageGraphics.h"

namespace Zorvik::GUI::LightWidgets {

// One image, drawn plain, tiled or stretched over the widget. The owner gives the image and
// the draw mode on the image graphics.
class CBitmapLightWidget : public CLightWidget {
public:
    CBitmapLightWidget();
    ~CBitmapLightWidget() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_imageGraphics; }

    Graphics::CImageGraphics m_imageGraphics;
};

} // namespace Zorvik::GUI::LightWidgets
