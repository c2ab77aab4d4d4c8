#pragma once

#include "Zorvik/GUI/CWidgetLayoutCellBase.h"
#include "Zorvik/GUI/ILightWidget.h"

namespace Zorvik::GUI {

// A layout cell over a light widget, sized through the widget's graphics. Its children's
// widgets are light widgets under it. A light widget has no border.
class CLightWidgetLayoutCell : public CWidgetLayoutCellBase {
public:
    // The widget is not owned and must outlive the cell.
    CLightWidgetLayoutCell(ILightWidget* lightWidget, int hMargin, int vMargin, int spacing, Layout::ELayoutType type);

protected:
    Core::C2DSize GetWidgetSize() const override;
    void SetWidgetSize(const Core::C2DSize& size) override;

private:
    ILightWidget& m_lightWidget;
};

} // namespace Zorvik::GUI
