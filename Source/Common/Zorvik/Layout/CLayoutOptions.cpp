/*
 * Stores the layout options of one child and raises the changed event when a setter really alters
 * something. A parent that listens, such as the table, uses the event to lay itself out again.
 */
#include "Zorvik/Layout/CLayoutOptions.h"

namespace Zorvik::Layout {

namespace {

template <class T>
void StoreAndNotify(T& field, T value, Core::CEventProvider& changed)
{
    // An equal value stays silent, which spares the parent a needless layout. The field is written
    // before the event so that listeners read the new value.
    if (field == value)
        return;
    field = value;
    changed.Notify();
}

} // namespace

// Lists the values by hand to leave the event out; a new option must be added here, or copies
// would hold its default.
CLayoutOptions::CLayoutOptions(const CLayoutOptions& other)
    : m_hAlign(other.m_hAlign), m_vAlign(other.m_vAlign), m_hPosition(other.m_hPosition),
      m_vPosition(other.m_vPosition), m_hPositionSet(other.m_hPositionSet), m_vPositionSet(other.m_vPositionSet),
      m_relativeWidth(other.m_relativeWidth), m_relativeHeight(other.m_relativeHeight), m_flex(other.m_flex)
{
}

void CLayoutOptions::SetVAlign(Core::Align::EVAlign align)
{
    StoreAndNotify(m_vAlign, align, m_changedEvent);
}

void CLayoutOptions::SetHAlign(Core::Align::EHAlign align)
{
    StoreAndNotify(m_hAlign, align, m_changedEvent);
}

void CLayoutOptions::SetHPosition(int position)
{
    // The flag is tested too, so a first call with 0 counts as a change although the field already
    // holds 0.
    if (m_hPositionSet && m_hPosition == position)
        return;
    m_hPosition = position;
    m_hPositionSet = true;
    m_changedEvent.Notify();
}

void CLayoutOptions::SetVPosition(int position)
{
    if (m_vPositionSet && m_vPosition == position)
        return;
    m_vPosition = position;
    m_vPositionSet = true;
    m_changedEvent.Notify();
}

void CLayoutOptions::SetRelativeWidth(float fraction)
{
    // Negative means no relative width, while 0 is a real fraction. Widening float to double is
    // exact, so repeating a value compares equal.
    StoreAndNotify(m_relativeWidth, static_cast<double>(fraction), m_changedEvent);
}

void CLayoutOptions::SetRelativeHeight(float fraction)
{
    StoreAndNotify(m_relativeHeight, static_cast<double>(fraction), m_changedEvent);
}

void CLayoutOptions::SetFlex(float flex)
{
    StoreAndNotify(m_flex, static_cast<double>(flex), m_changedEvent);
}

} // namespace Zorvik::Layout
