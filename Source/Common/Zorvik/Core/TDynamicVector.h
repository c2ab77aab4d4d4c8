#pragma once

#include "Zorvik/Core/TEqualOperatorCopier.h"
#include "Zorvik/Core/TNCDynamicVector.h"

namespace Zorvik::Core {

// Growable array that keeps its contents when it reallocates: the first
// min(new capacity, old count) elements are copied with the copier.
template <class T, class TGrowthStrategy = CStepGrowthStrategy, class TCopier = TEqualOperatorCopier<T>>
class TDynamicVector : public TNCDynamicVector<T, TGrowthStrategy> {
    using Base = TNCDynamicVector<T, TGrowthStrategy>;

public:
    explicit TDynamicVector(int count = 0, const TGrowthStrategy& growth = TGrowthStrategy())
        : Base(count, growth)
    {
    }

    // Takes count elements copied from values (null copies nothing).
    TDynamicVector(int count, const T* values, const TGrowthStrategy& growth = TGrowthStrategy())
        : Base(count, growth)
    {
        if (values != nullptr)
            TCopier::Copy(this->GetData(), values, this->GetCount());
    }

    void Resize(int n, bool allowShrink) override
    {
        this->ResizeStorage(n, allowShrink, [](T* target, const T* source, int count) {
            TCopier::Copy(target, source, count);
        });
    }
};

} // namespace Zorvik::Core
