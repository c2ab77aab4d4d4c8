#pragma once

#include "Zorvik/Runtime/IRTTypeInfo.h"
#include "Zorvik/Runtime/TypeIdentifiers.h"

namespace Zorvik::Runtime {

// One record per type T; the address of GetInstance() identifies the type, so two records
// are the same type exactly when their addresses are equal.
template <class T>
class TTypeInfo : public IRTTypeInfo {
public:
    static const IRTTypeInfo* GetInstance()
    {
        static const TTypeInfo instance{};
        return &instance;
    }

    const char* GetName() const override { return TTypeName<T>::Value; }
    const char* GetGUID() const override { return TInterfaceGUID<T>::Value; }
};

} // namespace Zorvik::Runtime
