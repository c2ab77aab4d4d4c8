#pragma once

#include "Zorvik/Audio/DSP/CFilterProperties.h"

namespace Zorvik::Audio::DSP {

// The input values of the next block: a start set, an end set into which the owner records
// changes, and per kind the variations across the block. After every Commit both sets hold
// the same values. Set up once per processing set-up; afterwards no operation allocates.
class CFilterPropertiesVariations : public virtual IConstFilterPropertiesVariations {
public:
    using Variations = CoreUtilities::TDynamicCollection<CDynamicParamsValues, Containers::IConstValueVector<double>>;

    CFilterPropertiesVariations() = default;
    CFilterPropertiesVariations(const CFilterPropertiesVariations&) = delete;
    CFilterPropertiesVariations& operator=(const CFilterPropertiesVariations&) = delete;

    const IConstFilterProperties& GetStartProperties() const override { return *m_start; }
    const IConstFilterProperties& GetEndProperties() const override { return *m_end; }
    const Containers::IConstVector<Containers::IConstValueVector<double>>& GetVariations(int kind) const override
    {
        return m_variations[kind];
    }

    CFilterProperties& GetStartSet() { return *m_start; }
    CFilterProperties& GetEndSet() { return *m_end; }

    // Sizes both sets from the filter and reserves variationsCount entries of every kind.
    void Setup(const IFilter& filter, int variationsCount);
    // Both sets hold the defaults; the start set marks every object changed, the end set none.
    void Initialize(const IFilter& filter, int variationsCount);
    // The variations from the start set to the end set over samplesCount samples.
    void ComputeVariations(int samplesCount);
    // Carries the end set's changed values into the start set and exchanges the two; the new
    // end set's flags are cleared, and the new start set's too with clearStartChanges.
    void Commit(bool clearStartChanges);
    void ReleaseValues();

private:
    void ReserveVariations(const IFilter& filter, int variationsCount);

    CFilterProperties m_a;
    CFilterProperties m_b;
    CFilterProperties* m_start = &m_a;
    CFilterProperties* m_end = &m_b;
    Variations m_variations[kFilterObjectKindsCount];
};

} // namespace Zorvik::Audio::DSP
