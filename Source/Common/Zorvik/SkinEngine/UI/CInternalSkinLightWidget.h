#pragma once

#include "Zorvik/GUI/CLightWidget.h"
#include "Zorvik/SkinEngine/UI/CSkinWidgetMouseTarget.h"
#include "Zorvik/SkinEngine/UI/GraphicsWrapper.h"

namespace Zorvik::AppEngine {

// The root light widget of a skin window: it draws the skin's background, installed in its
// graphics wrapper, and takes the clicks on it through the skin's mouse target, which passes
// every other event on to the light widget's own handler.
class CInternalSkinLightWidget : public GUI::CLightWidget {
public:
    CInternalSkinLightWidget();
    ~CInternalSkinLightWidget() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
    using CLightWidget::GetGraphics;
    GUI::IMouseTarget* GetMouseHandler() override { return &m_mouseTarget; }

    GraphicsWrapper& GetGraphicsWrapper() { return m_graphics; }
    CSkinWidgetMouseTarget& GetSkinMouseTarget() { return m_mouseTarget; }

private:
    GraphicsWrapper m_graphics;
    CSkinWidgetMouseTarget m_mouseTarget{CLightWidget::GetMouseHandler()};
};

} // namespace Zorvik::AppEngine
