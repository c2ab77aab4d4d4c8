/*
 * Sizes a layout cell from its native widget, adding the widget's border to the automatic
 * dimensions.
 */
#include "Zorvik/GUI/CWidgetLayoutCell.h"

#include "Zorvik/Layout/LayoutRounding.h"

namespace Zorvik::GUI {

CWidgetLayoutCell::CWidgetLayoutCell(IWidget* widget, int hMargin, int vMargin, int spacing, Layout::ELayoutType type)
    : CWidgetLayoutCellBase(*widget, widget->GetSizeChangedEvent(), widget->GetSize(), hMargin, vMargin, spacing, type),
      m_nativeWidget(*widget)
{
}

// Only a freshly computed size gets the border: the size a clean cell keeps already has it.
void CWidgetLayoutCell::AdjustUpdatedSize(Core::C2DSize& size)
{
    const Core::C2DRectangle client = m_nativeWidget.GetClientRect();
    const Core::C2DSize outer = m_nativeWidget.GetSize();
    using Layout::Wide;
    // With an outer width of 200 and a client area at x = 2 that is 180 wide, 18 remain on the
    // right; the 2 on the left are not counted.
    const Wide borderWidth = Wide{outer.width} - client.x - client.width;
    const Wide borderHeight = Wide{outer.height} - client.y - client.height;
    const double a = GetAbsoluteScaling();
    // The border is in pixels, so the size is scaled to pixels, enlarged and converted back.
    Core::C2DSize pixels(Layout::Round(size.width * a), Layout::Round(size.height * a));
    if (m_autoWidth)
        pixels.width = Layout::Saturated(pixels.width + borderWidth);
    if (m_autoHeight)
        pixels.height = Layout::Saturated(pixels.height + borderHeight);
    size = ToLayoutUnits(pixels);
}

} // namespace Zorvik::GUI
