/*
 * Draws the zoom outline through a child rectangle that holds only the size, while this class
 * holds the position. Drawing translates the surface by that position, and the child's redraw
 * requests are shifted by it.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIXYZoomSelectorGraphics.h"

#include "Zorvik/Graphics/IDrawSurface.h"
#include "Zorvik/Graphics/IDrawTransform.h"

namespace Zorvik::DataModel::GUIWidgets {

CGUIXYZoomSelectorGraphics::CGUIXYZoomSelectorGraphics()
{
    m_selection.GetInvalidateRectEvent().AddListener(&m_forwarder);
}

CGUIXYZoomSelectorGraphics::~CGUIXYZoomSelectorGraphics()
{
    m_selection.GetInvalidateRectEvent().RemoveListener(&m_forwarder);
}

void CGUIXYZoomSelectorGraphics::SetSelectionRect(const Core::C2DRectangle& rectangle)
{
    // Read before the members change, since the area the outline leaves must be redrawn too.
    const Core::C2DRectangle old = GetSelectionRect();
    const Core::C2DPoint position(rectangle.x, rectangle.y);
    const Core::C2DSize size(rectangle.width, rectangle.height);
    if (position == m_position && size == m_selection.GetSize())
        return;
    // Stored before the resize, so a redraw request raised inside SetSize is already shifted to
    // the new place.
    m_position = position;
    if (size != m_selection.GetSize())
        m_selection.SetSize(size);
    Invalidate(old);
    Invalidate(GetSelectionRect());
}

void CGUIXYZoomSelectorGraphics::ForwardInvalidateRect(const Core::C2DRectangle& rectangle)
{
    // With the outline at (10, 20), a request at (2, 3) becomes one at (12, 23); its size stays.
    Invalidate(Core::C2DRectangle(rectangle.x + m_position.x, rectangle.y + m_position.y, rectangle.width,
                                  rectangle.height));
}

void CGUIXYZoomSelectorGraphics::Draw(Graphics::IDrawSurface& surface)
{
    surface.SaveState();
    surface.GetTransform().Translate(m_position.x, m_position.y);
    m_selection.Draw(surface);
    surface.RestoreState();
}

} // namespace Zorvik::DataModel::GUIWidgets
