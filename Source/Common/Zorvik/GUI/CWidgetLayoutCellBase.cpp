/*
 * Ties a layout cell to a widget and carries sizes both ways. Until a size is set through
 * SetFixedSize, the widget's own size feeds the cell; from then on the layout decides and size
 * events are ignored. Place pushes visibility, position and size to the widget, then lays out the
 * children inside it.
 */
#include "Zorvik/GUI/CWidgetLayoutCellBase.h"

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Layout/LayoutRounding.h"

#include <algorithm>

namespace Zorvik::GUI {

CWidgetLayoutCellBase::CWidgetLayoutCellBase(IObject& widget, Core::IEventProvider& widgetSizeChangedEvent,
    const Core::C2DSize& widgetSize, int hMargin, int vMargin, int spacing, Layout::ELayoutType type)
    : CGroupLayoutCell(widgetSize, hMargin, vMargin, spacing, type), m_widget(widget),
      m_widgetSizeChangedEvent(widgetSizeChangedEvent), m_widgetShown(widget.IsShown())
{
    m_autoWidth = false;
    m_autoHeight = false;
}

CWidgetLayoutCellBase::~CWidgetLayoutCellBase()
{
    if (m_sizeListener != nullptr)
        m_widgetSizeChangedEvent.DisconnectListener(m_sizeListener, true);
}

// 150 pixels at a scaling of 1.5 are 100 units. A scaling of zero or less gives an empty size
// instead of a division by zero.
Core::C2DSize CWidgetLayoutCellBase::ToLayoutUnits(const Core::C2DSize& pixels) const
{
    const double a = GetAbsoluteScaling();
    if (a <= 0.0)
        return Core::C2DSize(0, 0);
    return Core::C2DSize(Layout::Round(pixels.width * (1.0 / a)), Layout::Round(pixels.height * (1.0 / a)));
}

void CWidgetLayoutCellBase::UpdateSize()
{
    if (!m_sizeFromLayout)
        m_fixedSize = ToLayoutUnits(GetWidgetSize());
    CGroupLayoutCell::UpdateSize();
}

void CWidgetLayoutCellBase::SetFixedSize(const Core::C2DSize& size)
{
    // Layout-driven before the relayout, or the relayout would adopt the widget's current size.
    m_sizeFromLayout = true;
    CGroupLayoutCell::SetFixedSize(size);
}

void CWidgetLayoutCellBase::SetWidgetShown(bool show)
{
    // The wish is kept apart from the actual visibility, so that Place can apply it once the cell
    // is displayed in the tree.
    m_widgetShown = show;
    m_widget.Show(show && IsDisplayedInTree());
}

void CWidgetLayoutCellBase::EnableLayout(bool enable, bool update)
{
    // Enabling again while a listener exists adds no second one, which would handle each size
    // change twice.
    if (enable && m_sizeListener == nullptr) {
        m_sizeListener = new Core::TCommand<CWidgetLayoutCellBase, void>(this, &CWidgetLayoutCellBase::OnWidgetSizeChanged);
        m_widgetSizeChangedEvent.AddListener(m_sizeListener);
    } else if (!enable && m_sizeListener != nullptr) {
        m_widgetSizeChangedEvent.DisconnectListener(m_sizeListener, true);
    }
    CGroupLayoutCell::EnableLayout(enable, update);
}

void CWidgetLayoutCellBase::Place(const Core::C2DDoubleVector& origin, const Core::C2DPoint& position)
{
    const bool inTree = IsDisplayedInTree();
    m_widget.Show(inTree && m_widgetShown);
    if (!inTree) {
        // Places the children at zero and keeps this cell's origin and position.
        CGroupLayoutCell::Place(Core::C2DDoubleVector(), Core::C2DPoint());
        return;
    }
    SetPlacedPosition(position, true);
    // The absolute scaling without this cell's own share is the parent's: 3 with a scaling of 1.5
    // gives k = 2, so an offset of 10 moves the widget by 20 pixels.
    const double a = GetAbsoluteScaling();
    // The offset is counted in the units of the parent.
    const double k = GetScaling() != 0.0 ? a / GetScaling() : 1.0;
    m_widget.SetPosition(
        Core::C2DPoint(Layout::Round(origin.x + m_offset.x * k), Layout::Round(origin.y + m_offset.y * k)));

    const Core::C2DSize size = GetSize();
    // Resizing the widget can raise its size event; the flag makes the handler only record the
    // size instead of starting another layout in the middle of this one.
    m_resizing = true;
    SetWidgetSize(Core::C2DSize(
        Layout::Round(std::max(size.width, 0) * a), Layout::Round(std::max(size.height, 0) * a)));
    m_resizing = false;

    // The children are laid out in the widget's coordinates: the origin cancels the offset that
    // ComputeChildOrigin adds, so the offset moves the widget only.
    CGroupLayoutCell::Place(Core::C2DDoubleVector(-m_offset.x * k, -m_offset.y * k), GetPosition());
    m_origin = origin;
}

void CWidgetLayoutCellBase::OnWidgetSizeChanged()
{
    if (m_sizeFromLayout)
        return;
    const Core::C2DSize size = ToLayoutUnits(GetWidgetSize());
    // The base's SetFixedSize is called on purpose: this class's override would mark the size as
    // coming from the layout, and later changes of the widget would be ignored.
    if (m_resizing)
        m_fixedSize = size;
    else
        CGroupLayoutCell::SetFixedSize(size);
}

} // namespace Zorvik::GUI
