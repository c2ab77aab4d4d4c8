#pragma once

#include "Zorvik/Containers/IConstValueVector.h"
#include "Zorvik/Containers/IVector.h"

namespace Zorvik::Audio::DSP {

// A value vector without values, one per value type for the whole process: what a filter
// without output objects of a kind answers.
template <class V>
class TEmptyValueVector : public virtual Containers::IConstValueVector<V> {
public:
    int GetCount() const override { return 0; }
    V GetValueAt(int) const override { return V(); }

    static const TEmptyValueVector& GetInstance()
    {
        static const TEmptyValueVector instance;
        return instance;
    }
};

// A vector without items, one per item type for the whole process.
template <class I>
class TEmptyVector : public virtual Containers::IVector<I> {
public:
    int GetCount() const override { return 0; }
    const I* GetAt(int) const override { return nullptr; }
    I* GetAt(int) override { return nullptr; }

    // Shared and stateless, so handing it out writable is harmless.
    static TEmptyVector& GetInstance()
    {
        static TEmptyVector instance;
        return instance;
    }
};

} // namespace Zorvik::Audio::DSP
