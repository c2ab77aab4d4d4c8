#pragma once

#include "Zorvik/DataModel/CCaptureText.h"
#include "Zorvik/GUI/CLightWidget.h"
#include "Zorvik/Graphics/CTextDrawer.h"

namespace Zorvik::GUI::LightWidgets {

// A line of text of its own. The owner writes the text value and sets font, colours, layout
// and sizing on the drawer, which measures and redraws by itself.
class CTextLightWidget : public CLightWidget {
public:
    // Transparent: no background is filled behind the text.
    explicit CTextLightWidget(bool transparent);
    ~CTextLightWidget() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }

    DataModel::CCaptureText m_text{""};
    Graphics::CTextDrawer m_drawer{m_text};
};

} // namespace Zorvik::GUI::LightWidgets
