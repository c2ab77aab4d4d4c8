#pragma once

#include "Zorvik/DataModel/GUIWidgets/CImageGroupBoxGraphics.h"
#include "Zorvik/GUI/CLightWidget.h"

namespace Zorvik::DataModel::GUIWidgets {

// A frame drawn from nine pictures, bound to nothing. It takes no input: pointer events pass
// to what lies below it.
class CGUIImageGroupBox : public GUI::CLightWidget {
public:
    CGUIImageGroupBox();
    ~CGUIImageGroupBox() override;

    using CLightWidget::GetGraphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }

    CImageGroupBoxGraphics& GetBoxGraphics() { return m_graphics; }

private:
    CImageGroupBoxGraphics m_graphics;
};

} // namespace Zorvik::DataModel::GUIWidgets
