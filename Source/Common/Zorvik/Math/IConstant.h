#pragma once

#include "Zorvik/Serialization/ITypeSerializable.h"

namespace Zorvik::Math {

// A number as an object of its own: the leaves of built formulas.
class IConstant : public virtual Serialization::ITypeSerializable {
public:
    static constexpr const char* InterfaceGUID = "{EAD44198-7EE3-4880-BC12-476597EF40AA}";

    virtual double GetValue() const = 0;
    // An independent copy that the caller owns.
    virtual IConstant* Clone() const = 0;
    ~IConstant() override = default;
};

} // namespace Zorvik::Math
