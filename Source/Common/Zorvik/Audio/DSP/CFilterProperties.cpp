/*
 * Keeps a filter's input values, and a change flag for each, matched to the filter's input
 * descriptions. Counts are set in SetCount alone, so the values and flags of a kind grow and
 * shrink together, and Resize runs it for the five kinds. Initialize must resize before it fills,
 * because its loops run over this set's own counts. ClearChanges touches flags only, while
 * ReleaseValues and CopyValue touch values only.
 */
#include "Zorvik/Audio/DSP/CFilterProperties.h"

#include "Zorvik/Audio/DSP/IFilter.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/RefCountItem.h"

namespace Zorvik::Audio::DSP {

namespace {

// Stores a new item of this set alone: created with one reference, the slot takes a second,
// and the creator's is given back.
template <class TValues, class TItem>
void StoreOwnItem(TValues& values, int index, TItem* item)
{
    values.SetValueAt(index, item);
    // Has to follow the store: released first, the item would lose its only reference before the
    // slot had taken one.
    item->Release();
}

} // namespace

// The kind also indexes m_changes, so it must be a valid kind number even though the default
// branch would accept others.
void CFilterProperties::SetCount(int kind, int count)
{
    switch (kind) {
    case kKindParams:
        m_params.Resize(count, false);
        break;
    case kKindStrings:
        m_strings.Resize(count);
        break;
    case kKindCurves:
        m_curves.Resize(count);
        break;
    case kKindSurfaces:
        m_surfaces.Resize(count);
        break;
    default:
        m_customProperties.Resize(count);
        break;
    }
    auto& flags = m_changes[kind].GetVector();
    const int old = flags.GetCount();
    flags.Resize(count, false);
    // Slots from the old count on may reuse storage with flags from an earlier, larger count, so
    // they are cleared. Going from 2 to 5 clears flags 2 to 4 and keeps 0 and 1; shrinking runs no
    // pass.
    for (int i = old; i < flags.GetCount(); ++i)
        flags[i].ClearDirty();
}

void CFilterProperties::Resize(const IFilter& filter)
{
    SetCount(kKindParams, filter.GetInputParams().GetCount());
    SetCount(kKindStrings, filter.GetInputStrings().GetCount());
    SetCount(kKindCurves, filter.GetInputCurves().GetCount());
    SetCount(kKindSurfaces, filter.GetInputSurfaces().GetCount());
    SetCount(kKindCustomProperties, filter.GetInputCustomProperties().GetCount());
}

void CFilterProperties::Initialize(const IFilter& filter)
{
    Resize(filter);
    for (int i = 0; i < m_params.GetCount(); ++i)
        m_params.SetValueAt(i, filter.GetInputParams().GetAt(i)->GetDefaultValue());
    for (int i = 0; i < m_strings.GetCount(); ++i)
        StoreOwnItem(m_strings, i,
                     new Core::RefCountItem<const char*, Core::CCharString>(
                         filter.GetInputStrings().GetAt(i)->GetDefaultValue()));
    // Curves, surfaces and custom properties are cloned, so the new item holds an object of its
    // own and not the one inside the filter's description.
    for (int i = 0; i < m_curves.GetCount(); ++i)
        StoreOwnItem(m_curves, i,
                     new Core::RefCountItem<const Math::IFunction*>(
                         filter.GetInputCurves().GetAt(i)->GetDefaultValue().Clone()));
    for (int i = 0; i < m_surfaces.GetCount(); ++i)
        StoreOwnItem(m_surfaces, i,
                     new Core::RefCountItem<const Math::IBinaryFunction*>(
                         filter.GetInputSurfaces().GetAt(i)->GetDefaultValue().Clone()));
    for (int i = 0; i < m_customProperties.GetCount(); ++i)
        StoreOwnItem(m_customProperties, i,
                     new Core::RefCountItem<const DataModel::Objects::IDynamicPropertyValue*>(
                         filter.GetInputCustomProperties().GetAt(i)->GetDefaultValue().Clone()));
    // Set last and for every kind, so whoever reads the flags next treats each default as a
    // change.
    for (auto& flags : m_changes)
        for (int i = 0; i < flags.GetCount(); ++i)
            flags.GetVector()[i].SetDirty();
}

void CFilterProperties::ClearChanges()
{
    for (auto& flags : m_changes)
        for (int i = 0; i < flags.GetCount(); ++i)
            flags.GetVector()[i].ClearDirty();
}

// Parameters are plain doubles without references, so they keep their values, and the change flags
// stay as they are.
void CFilterProperties::ReleaseValues()
{
    m_strings.ReleaseValues();
    m_curves.ReleaseValues();
    m_surfaces.ReleaseValues();
    m_customProperties.ReleaseValues();
}

// The change flag of the slot is not set here; a caller that wants the copy seen as a change marks
// it through GetChanges.
void CFilterProperties::CopyValue(const CFilterProperties& other, int kind, int index)
{
    switch (kind) {
    case kKindParams:
        m_params.SetValueAt(index, other.m_params.GetValueAt(index));
        break;
    case kKindStrings:
        m_strings.SetValueAt(index, other.m_strings.GetValueAt(index));
        break;
    case kKindCurves:
        m_curves.SetValueAt(index, other.m_curves.GetValueAt(index));
        break;
    case kKindSurfaces:
        m_surfaces.SetValueAt(index, other.m_surfaces.GetValueAt(index));
        break;
    default:
        m_customProperties.SetValueAt(index, other.m_customProperties.GetValueAt(index));
        break;
    }
}

} // namespace Zorvik::Audio::DSP
