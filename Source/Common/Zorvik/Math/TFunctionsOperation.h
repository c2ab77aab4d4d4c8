#pragma once

#include "Zorvik/Math/FunctionsLibrary.h"
#include "Zorvik/Math/IFunction.h"
#include "Zorvik/Math/TNFunctionsAggregate.h"

namespace Zorvik::Math {

// The class GUID of each operation.
template <double (*F)(double, double)>
inline constexpr const char* FunctionsOperationClassGUID = nullptr;
template <>
inline constexpr const char* FunctionsOperationClassGUID<&FunctionsLibrary::Sum> = "{B8280134-87FF-44ae-809E-1B645160B214}";
template <>
inline constexpr const char* FunctionsOperationClassGUID<&FunctionsLibrary::Product> = "{3D5E106B-C306-476c-8817-24E755168A5C}";
template <>
inline constexpr const char* FunctionsOperationClassGUID<&FunctionsLibrary::Difference> = "{F95377FF-6828-4a2d-8CB9-2A63C47EA65D}";
template <>
inline constexpr const char* FunctionsOperationClassGUID<&FunctionsLibrary::Division> = "{41B8F3B2-540C-4c85-B874-FFA435C71129}";

// Evaluates every member at the same argument and folds the values from the left with F:
// ((f0(x) F f1(x)) F f2(x)) ... Empty positions are skipped; an empty position 0 starts the
// fold from 0, and no members at all give 0.
template <double (*F)(double, double)>
class TFunctionsOperation : public TNFunctionsAggregate<IFunction> {
public:
    static constexpr const char* ClassGUID = FunctionsOperationClassGUID<F>;
    static_assert(ClassGUID != nullptr, "every class has its GUID");

    explicit TFunctionsOperation(int count = 0, int owned = 0) : TNFunctionsAggregate<IFunction>(count, owned) {}
    TFunctionsOperation(const TFunctionsOperation&) = default;

    double Evaluate(double x) const override
    {
        const int count = m_Functions.GetCount();
        if (count == 0)
            return 0.0;
        double value = m_Functions[0] != nullptr ? m_Functions[0]->Evaluate(x) : 0.0;
        for (int i = 1; i < count; ++i)
            if (m_Functions[i] != nullptr)
                value = F(value, m_Functions[i]->Evaluate(x));
        return value;
    }

    TFunctionsOperation* Clone() const override { return new TFunctionsOperation(*this); }
    const char* GetTypeGUID() const override { return ClassGUID; }
};

} // namespace Zorvik::Math
