/*
 * Lets the layout read and set a light widget's size through the widget's graphics.
 */
#include "Zorvik/GUI/CLightWidgetLayoutCell.h"

namespace Zorvik::GUI {

// The pointer is dereferenced while the base is being built, so it must not be null.
CLightWidgetLayoutCell::CLightWidgetLayoutCell(
    ILightWidget* lightWidget, int hMargin, int vMargin, int spacing, Layout::ELayoutType type)
    : CWidgetLayoutCellBase(*lightWidget, lightWidget->GetSizeChangedEvent(),
          static_cast<const ILightWidget*>(lightWidget)->GetGraphics()->GetSize(), hMargin, vMargin, spacing, type),
      m_lightWidget(*lightWidget)
{
}

Core::C2DSize CLightWidgetLayoutCell::GetWidgetSize() const
{
    // Going through a const reference calls the const GetGraphics, as reading changes nothing.
    return static_cast<const ILightWidget&>(m_lightWidget).GetGraphics()->GetSize();
}

void CLightWidgetLayoutCell::SetWidgetSize(const Core::C2DSize& size)
{
    m_lightWidget.GetGraphics()->SetSize(size);
}

} // namespace Zorvik::GUI
