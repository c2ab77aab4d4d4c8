#pragma once

#include "Zorvik/Serialization/ITypeSerializable.h"

namespace Zorvik::Math {

// A function of two real variables: every surface of the system.
class IBinaryFunction : public virtual Serialization::ITypeSerializable {
public:
    static constexpr const char* InterfaceGUID = "{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}";

    virtual double Evaluate(double x, double y) const = 0;
    // An independent copy that the caller owns.
    virtual IBinaryFunction* Clone() const = 0;
    ~IBinaryFunction() override = default;
};

} // namespace Zorvik::Math
