#pragma once

#include "Zorvik/Audio/DSP/FilterValueTypes.h"
#include "Zorvik/Containers/IConstValueVector.h"
#include "Zorvik/Containers/IValueVector.h"
#include "Zorvik/Containers/IVector.h"
#include "Zorvik/Core/IDirty.h"

namespace Zorvik::Audio::DSP {

// A filter's input values of the five kinds, parallel to its input descriptions, with one
// change flag per object. The reader clears a flag after it has taken the value.
class IConstFilterProperties {
public:
    virtual const Containers::IConstValueVector<double>& GetParamsValues() const = 0;
    virtual const Containers::IConstValueVector<StringItem*>& GetStringsValues() const = 0;
    virtual const Containers::IConstValueVector<CurveItem*>& GetCurvesValues() const = 0;
    virtual const Containers::IConstValueVector<SurfaceItem*>& GetSurfacesValues() const = 0;
    virtual const Containers::IConstValueVector<CustomPropertyItem*>& GetCustomPropertiesValues() const = 0;
    virtual const Containers::IConstVector<Core::IDirty>& GetChanges(int kind) const = 0;
    virtual ~IConstFilterProperties() = default;

    // True when a flag of any kind is set.
    bool HasChanges() const
    {
        for (int kind = kKindParams; kind < kFilterObjectKindsCount; ++kind)
            if (HasChanges(kind))
                return true;
        return false;
    }

    bool HasChanges(int kind) const
    {
        const Containers::IConstVector<Core::IDirty>& changes = GetChanges(kind);
        for (int i = 0; i < changes.GetCount(); ++i)
            if (changes.GetAt(i)->IsDirty())
                return true;
        return false;
    }
};

class IFilterProperties : public virtual IConstFilterProperties {
public:
    using IConstFilterProperties::GetChanges;
    using IConstFilterProperties::GetCustomPropertiesValues;
    using IConstFilterProperties::GetCurvesValues;
    using IConstFilterProperties::GetParamsValues;
    using IConstFilterProperties::GetStringsValues;
    using IConstFilterProperties::GetSurfacesValues;

    virtual Containers::IValueVector<double>& GetParamsValues() = 0;
    virtual Containers::IValueVector<StringItem*>& GetStringsValues() = 0;
    virtual Containers::IValueVector<CurveItem*>& GetCurvesValues() = 0;
    virtual Containers::IValueVector<SurfaceItem*>& GetSurfacesValues() = 0;
    virtual Containers::IValueVector<CustomPropertyItem*>& GetCustomPropertiesValues() = 0;
    virtual Containers::IVector<Core::IDirty>& GetChanges(int kind) = 0;
};

// The input values of one block: the set at its start, the set at its end, and per kind how
// values move across it (no entry when nothing of that kind changes, else one entry with one
// element per object: the per-sample step of a parameter, or the rate at which the other
// kinds change).
class IConstFilterPropertiesVariations {
public:
    virtual const IConstFilterProperties& GetStartProperties() const = 0;
    virtual const IConstFilterProperties& GetEndProperties() const = 0;
    virtual const Containers::IConstVector<Containers::IConstValueVector<double>>& GetVariations(int kind) const = 0;
    virtual ~IConstFilterPropertiesVariations() = default;
};

} // namespace Zorvik::Audio::DSP
