#pragma once

#include "Zorvik/Runtime/IDynamicObject.h"
#include "Zorvik/Serialization/ITypeSerializable.h"

namespace Zorvik::DataModel::Objects {

// The polymorphic value of a custom property, stored in the type-tagged form.
class IDynamicPropertyValue : public virtual Runtime::IDynamicObject,
                              public virtual Serialization::ISerialize,
                              public virtual Serialization::IDeSerialize,
                              public virtual Serialization::ITypeSerializable {
public:
    static constexpr char InterfaceGUID[] = "{DED55871-A4C3-4ccf-856E-9EBFB0637FD9}";

    // A new copy owned by the caller.
    virtual IDynamicPropertyValue* Clone() const = 0;
    // True when the other value is of the same class and holds the same content.
    virtual bool IsSameType(const IDynamicPropertyValue& other) const = 0;
};

} // namespace Zorvik::DataModel::Objects
