#pragma once

#include "Zorvik/Math/IFunction.h"
#include "Zorvik/Math/TNFunctionsAggregate.h"

namespace Zorvik::Math {

// Chains its members: member 0 is applied to the argument, member 1 to that result, and so
// on. Empty positions are skipped; with no members the argument comes back.
class CFunctionsComposition : public TNFunctionsAggregate<IFunction> {
public:
    static constexpr const char* ClassGUID = "{C6B18AB7-10C4-46c3-975E-91255060ECA9}";

    explicit CFunctionsComposition(int count = 0, int owned = 0) : TNFunctionsAggregate<IFunction>(count, owned) {}
    CFunctionsComposition(const CFunctionsComposition&) = default;

    double Evaluate(double x) const override;
    CFunctionsComposition* Clone() const override;
    const char* GetTypeGUID() const override { return ClassGUID; }
};

} // namespace Zorvik::Math
