#pragma once

#include "Zorvik/Serialization/ITypeSerializable.h"

namespace Zorvik::Math {

// A function of one real variable: every curve of the system.
class IFunction : public virtual Serialization::ITypeSerializable {
public:
    static constexpr const char* InterfaceGUID = "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}";

    virtual double Evaluate(double x) const = 0;
    // An independent copy that the caller owns.
    virtual IFunction* Clone() const = 0;
    ~IFunction() override = default;
};

} // namespace Zorvik::Math
