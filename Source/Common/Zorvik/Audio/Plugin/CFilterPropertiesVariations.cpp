/*
 * Holds the input values at a block's start and end and turns their difference into steps per
 * sample. ComputeVariations has to run before Commit, which makes the end set the next start and
 * clears the flags. The end set's dirty flags steer both: an object without one gets step 0 and is
 * not copied, so a value changed without its flag would leave the two sets unequal.
 */
#include "Zorvik/Audio/Plugin/CFilterPropertiesVariations.h"

#include "Zorvik/Audio/DSP/IFilter.h"

#include <utility>

namespace Zorvik::Audio::DSP {

namespace {

int CountFilterObjectsOfKind(const IFilter& filter, int kind)
{
    switch (kind) {
    case kKindParams:
        return filter.GetInputParams().GetCount();
    case kKindStrings:
        return filter.GetInputStrings().GetCount();
    case kKindCurves:
        return filter.GetInputCurves().GetCount();
    case kKindSurfaces:
        return filter.GetInputSurfaces().GetCount();
    default:
        return filter.GetInputCustomProperties().GetCount();
    }
}

} // namespace

void CFilterPropertiesVariations::ReserveVariations(const IFilter& filter, int variationsCount)
{
    for (int kind = kKindParams; kind < kFilterObjectKindsCount; ++kind) {
        auto& entries = m_variations[kind].GetVector();
        entries.Resize(variationsCount, false);
        const int objects = CountFilterObjectsOfKind(filter, kind);
        for (int e = 0; e < entries.GetCount(); ++e)
            entries[e].Resize(objects, false);
        // The entries and their storage stay behind the count, ready for ComputeVariations.
        entries.Resize(0, false);
    }
}

void CFilterPropertiesVariations::Setup(const IFilter& filter, int variationsCount)
{
    m_a.Resize(filter);
    m_b.Resize(filter);
    ReserveVariations(filter, variationsCount);
}

void CFilterPropertiesVariations::Initialize(const IFilter& filter, int variationsCount)
{
    m_a.Initialize(filter);
    m_b.Initialize(filter);
    // The start set's flags stay, so the first block sees every object as changed.
    m_end->ClearChanges();
    ReserveVariations(filter, variationsCount);
}

void CFilterPropertiesVariations::ComputeVariations(int samplesCount)
{
    const double rate = samplesCount > 0 ? 1.0 / samplesCount : 0.0;
    for (int kind = kKindParams; kind < kFilterObjectKindsCount; ++kind) {
        const auto& flags = m_end->GetChanges(kind);
        auto& entries = m_variations[kind].GetVector();
        entries.Resize(1, false);
        CDynamicParamsValues& steps = entries[0];
        if (steps.GetCount() < flags.GetCount())
            steps.Resize(flags.GetCount(), false);  // only when set up for fewer objects
        bool any = false;
        for (int i = 0; i < flags.GetCount(); ++i) {
            double step = 0.0;
            if (flags.GetAt(i)->IsDirty()) {
                any = true;
                // A parameter going from 0.2 to 0.7 over 100 samples gets 0.005 per sample. A
                // changed object of another kind gets 1/100, the share of the way covered per
                // sample.
                step = kind == kKindParams ? (m_end->GetParamsValues().GetValueAt(i) -
                                              m_start->GetParamsValues().GetValueAt(i)) * rate
                                           : rate;
            }
            steps.SetValueAt(i, step);
        }
        // An empty list tells readers that nothing of this kind varies in the block.
        if (!any)
            entries.Resize(0, false);
    }
}

void CFilterPropertiesVariations::Commit(bool clearStartChanges)
{
    // Must come before the exchange: the old start set becomes the next end set and needs the new
    // values. With 0.2 at the start and 0.7 at the end, both sets hold 0.7 afterwards.
    for (int kind = kKindParams; kind < kFilterObjectKindsCount; ++kind) {
        const auto& flags = m_end->GetChanges(kind);
        const int count = m_start->GetChanges(kind).GetCount();
        for (int i = 0; i < count && i < flags.GetCount(); ++i)
            if (flags.GetAt(i)->IsDirty())
                m_start->CopyValue(*m_end, kind, i);
    }
    std::swap(m_start, m_end);
    if (clearStartChanges)
        m_start->ClearChanges();
    // This is the former start set; its flags belong to the finished block and would otherwise
    // pass for new changes.
    m_end->ClearChanges();
    for (auto& entries : m_variations)
        entries.GetVector().Resize(0, false);
}

void CFilterPropertiesVariations::ReleaseValues()
{
    m_a.ReleaseValues();
    m_b.ReleaseValues();
}

} // namespace Zorvik::Audio::DSP
