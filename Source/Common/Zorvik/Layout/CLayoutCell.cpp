/*
 * Keeps one cell's size, position, scaling and visibility, and decides how far a change to them
 * spreads. A changed limit, scaling or visibility goes through Relayout, which measures again and
 * then either passes the work to the parent or places the cell where it already was. While layout
 * is off, changes only raise the dirty flags, which EnableLayout acts on later. Events can be
 * frozen around a run of changes, so that listeners hear of the net result.
 */
#include "Zorvik/Layout/CLayoutCell.h"

#include "Zorvik/Layout/IGroupLayoutCell.h"

namespace Zorvik::Layout {

CLayoutCell::CLayoutCell()
{
    // Starts dirty so that EnableLayout with update lays the cell out even when no setter has run.
    m_sizeDirty.SetDirty();
}

void CLayoutCell::SetSize(const Core::C2DSize& requested)
{
    Core::C2DSize size = requested;
    // An explicit dimension ignores the request, but the limits below still apply to it: an
    // explicit width of 100 under a maximum of 80 becomes 80.
    if (m_explicitWidth)
        size.width = m_size.width;
    if (m_explicitHeight)
        size.height = m_size.height;
    // The minimum goes last, so it wins over a smaller maximum.
    if (m_maxSize.width >= 0 && size.width > m_maxSize.width)
        size.width = m_maxSize.width;
    if (m_maxSize.height >= 0 && size.height > m_maxSize.height)
        size.height = m_maxSize.height;
    // For a request of 50, a maximum of 30 and a minimum of 40, the width drops to 30 and then
    // rises to 40.
    if (m_minSize.width >= 0 && size.width < m_minSize.width)
        size.width = m_minSize.width;
    if (m_minSize.height >= 0 && size.height < m_minSize.height)
        size.height = m_minSize.height;
    if (size == m_size)
        return;
    m_size = size;
    m_sizeDirty.SetDirty();
    m_sizeChangedEvent.Notify();
}

void CLayoutCell::Layout()
{
    LayoutAt(m_origin);
}

void CLayoutCell::LayoutAt(const Core::C2DDoubleVector& origin)
{
    UpdateSize();
    Place(origin, Core::C2DPoint(0, 0));
}

void CLayoutCell::SetParent(IGroupLayoutCell* parent, ILayoutOptions* options)
{
    m_parent = parent;
    m_options = options;
}

void CLayoutCell::RemoveFromParent()
{
    if (m_parent == nullptr)
        return;
    m_options = nullptr;
    // Passing false keeps the parent from deleting an owned cell, which would destroy this object
    // while its own method runs.
    m_parent->RemoveCell(this, false);
    m_parent = nullptr;
}

void CLayoutCell::SetDisplayed(bool displayed)
{
    if (displayed == m_displayed)
        return;
    m_displayed = displayed;
    // Makes Relayout go to the parent even when the cell has just been hidden and its size no
    // longer counts.
    m_displayChanged = true;
    Relayout();
}

bool CLayoutCell::IsDisplayedInTree() const
{
    if (!m_displayed)
        return false;
    return m_parent == nullptr || m_parent->IsDisplayedInTree();
}

void CLayoutCell::SetScaling(double scaling)
{
    if (scaling == m_scaling)
        return;
    m_scaling = scaling;
    m_scalingChanged = true;
    Relayout();
}

double CLayoutCell::GetAbsoluteScaling() const
{
    return m_parent == nullptr ? m_scaling : m_scaling * m_parent->GetAbsoluteScaling();
}

void CLayoutCell::EnableLayout(bool enable, bool update)
{
    m_layoutEnabled = enable;
    if (!enable || !update)
        return;
    // A full Relayout also places the cell, so a pending offset needs its own step only when the
    // size is not dirty.
    if (m_sizeDirty.IsDirty())
        Relayout();
    else if (m_positionDirty.IsDirty())
        OnOffsetChanged();
}

void CLayoutCell::Relayout()
{
    m_sizeDirty.SetDirty();
    if (!m_layoutEnabled)
        return;
    // True only if this call did the freezing, so a Relayout inside a frozen stretch leaves
    // thawing to the outer caller.
    const bool previous = EnableNotifications(false);
    const Core::C2DSize oldSize = GetSize();
    UpdateSize();
    // A relative dimension is assigned by the parent: keep it rather than the natural one.
    if (m_options != nullptr && m_options->GetFlex() == 0.0f) {
        Core::C2DSize size = GetSize();
        const bool relativeWidth = m_options->GetRelativeWidth() >= 0.0f;
        const bool relativeHeight = m_options->GetRelativeHeight() >= 0.0f;
        if (relativeWidth)
            size.width = oldSize.width;
        if (relativeHeight)
            size.height = oldSize.height;
        SetSize(size);
        // With both dimensions set by the parent, new scaling cannot change the space taken, so
        // the parent need not run.
        if (relativeWidth && relativeHeight)
            m_scalingChanged = false;
    }
    const bool sizeChanged = !(GetSize() == oldSize) || m_scalingChanged;
    // The parent places this cell during its own pass. If nothing it depends on changed, the climb
    // ends here.
    if (m_parent != nullptr && (m_displayChanged || (m_displayed && sizeChanged)))
        m_parent->Relayout();
    else
        Place(m_origin, m_position);
    m_displayChanged = false;
    m_scalingChanged = false;
    if (previous)
        EnableNotifications(true);
}

bool CLayoutCell::EnableNotifications(bool enable)
{
    if (enable == m_notificationsEnabled)
        return enable;
    m_notificationsEnabled = enable;
    m_sizeChangedEvent.SetEnabled(enable);
    m_positionChangedEvent.SetEnabled(enable);
    if (!enable) {
        // A size that goes from 10 to 20 and back to 10 while frozen equals its snapshot and
        // raises no event.
        m_positionSnapshot = GetPosition();
        m_sizeSnapshot = GetSize();
        return true;
    }
    // Only the net change counts: size first, then position.
    if (!(GetSize() == m_sizeSnapshot))
        m_sizeChangedEvent.Notify();
    if (!(GetPosition() == m_positionSnapshot))
        m_positionChangedEvent.Notify();
    return false;
}

void CLayoutCell::SetExplicitSize(const Core::C2DSize& size)
{
    // Set even when the size is equal, so that later SetSize calls keep it. The value is stored
    // directly, without passing the limits.
    m_explicitWidth = true;
    m_explicitHeight = true;
    if (size == m_size)
        return;
    m_size = size;
    OnSizeSettingChanged();
}

void CLayoutCell::SetExplicitHeight(const Core::C2DSize& size)
{
    m_explicitHeight = true;
    if (size.height == m_size.height)
        return;
    m_size.height = size.height;
    OnSizeSettingChanged();
}

void CLayoutCell::SetExplicitWidth(const Core::C2DSize& size)
{
    m_explicitWidth = true;
    if (size.width == m_size.width)
        return;
    m_size.width = size.width;
    OnSizeSettingChanged();
}

void CLayoutCell::SetMaxSize(const Core::C2DSize& size)
{
    if (size == m_maxSize)
        return;
    m_maxSize = size;
    Relayout();
}

void CLayoutCell::SetMinSize(const Core::C2DSize& size)
{
    if (size == m_minSize)
        return;
    m_minSize = size;
    Relayout();
}

void CLayoutCell::SetOffset(const Core::C2DVector& offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    OnOffsetChanged();
}

void CLayoutCell::OnSizeSettingChanged()
{
    m_sizeDirty.SetDirty();
    m_sizeChangedEvent.Notify();
    if (!m_layoutEnabled)
        return;
    // The size is already decided, so the parent is told without measuring this cell first.
    if (m_parent != nullptr)
        m_parent->Relayout();
    else
        Place(m_origin, m_position);
}

void CLayoutCell::OnOffsetChanged()
{
    // The flag outlives a disabled layout and lets EnableLayout apply the offset later.
    m_positionDirty.SetDirty();
    if (m_layoutEnabled)
        Place(m_origin, m_position);
}

void CLayoutCell::SetPlacedPosition(const Core::C2DPoint& position, bool clearDirty)
{
    if (clearDirty)
        m_positionDirty.ClearDirty();
    if (position == m_position)
        return;
    m_position = position;
    m_positionChangedEvent.Notify();
}

} // namespace Zorvik::Layout
