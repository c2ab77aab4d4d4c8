#pragma once

#include "Zorvik/Audio/DSP/CDynamicParamsValues.h"
#include "Zorvik/Audio/DSP/IFilterProperties.h"
#include "Zorvik/Audio/DSP/TRefCountItemValues.h"
#include "Zorvik/Core/CDirty.h"
#include "Zorvik/CoreUtilities/TDynamicCollection.h"

namespace Zorvik::Audio::DSP {

class IFilter;

// A filter's input values with their change flags. Parameters are plain doubles; the other
// kinds are references to shared items, never copies. In each kind the values and the flags
// always have the same count. Nothing here locks: the owner serialises every use.
class CFilterProperties : public virtual IFilterProperties {
public:
    using ChangeFlags = CoreUtilities::TDynamicCollection<Core::CDirty, Core::IDirty>;

    CFilterProperties() = default;
    CFilterProperties(const CFilterProperties&) = delete;
    CFilterProperties& operator=(const CFilterProperties&) = delete;

    const Containers::IConstValueVector<double>& GetParamsValues() const override { return m_params; }
    const Containers::IConstValueVector<StringItem*>& GetStringsValues() const override { return m_strings; }
    const Containers::IConstValueVector<CurveItem*>& GetCurvesValues() const override { return m_curves; }
    const Containers::IConstValueVector<SurfaceItem*>& GetSurfacesValues() const override { return m_surfaces; }
    const Containers::IConstValueVector<CustomPropertyItem*>& GetCustomPropertiesValues() const override
    {
        return m_customProperties;
    }
    const Containers::IConstVector<Core::IDirty>& GetChanges(int kind) const override { return m_changes[kind]; }

    Containers::IValueVector<double>& GetParamsValues() override { return m_params; }
    Containers::IValueVector<StringItem*>& GetStringsValues() override { return m_strings; }
    Containers::IValueVector<CurveItem*>& GetCurvesValues() override { return m_curves; }
    Containers::IValueVector<SurfaceItem*>& GetSurfacesValues() override { return m_surfaces; }
    Containers::IValueVector<CustomPropertyItem*>& GetCustomPropertiesValues() override { return m_customProperties; }
    Containers::IVector<Core::IDirty>& GetChanges(int kind) override { return m_changes[kind]; }

    // Counts from the filter's input descriptions. Values and flags that become new are 0,
    // null and clear; capacity is never given back.
    void Resize(const IFilter& filter);
    // Resize, then every object's default value (new items of this set alone), every flag set.
    void Initialize(const IFilter& filter);
    void ClearChanges();
    // Every item slot becomes null; counts stay.
    void ReleaseValues();

    // Takes object index of kind from the other set: the value (a reference for items) and
    // nothing else.
    void CopyValue(const CFilterProperties& other, int kind, int index);

private:
    void SetCount(int kind, int count);

    CDynamicParamsValues m_params;
    TRefCountItemValues<const char*> m_strings;
    TRefCountItemValues<const Math::IFunction*> m_curves;
    TRefCountItemValues<const Math::IBinaryFunction*> m_surfaces;
    TRefCountItemValues<const DataModel::Objects::IDynamicPropertyValue*> m_customProperties;
    ChangeFlags m_changes[kFilterObjectKindsCount];
};

} // namespace Zorvik::Audio::DSP
