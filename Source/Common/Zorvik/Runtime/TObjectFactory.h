#pragma once

#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/Runtime/IObjectFactory.h"
#include "Zorvik/Runtime/TypeIdentifiers.h"

#include <new>

namespace Zorvik::Runtime {

// The factory of class T handed out as interface I. One instance per pair, built on first use.
template <class T, class I>
class TObjectFactory : public virtual IObjectFactory {
public:
    static IObjectFactory* GetInstance()
    {
        static TObjectFactory instance;
        return &instance;
    }

    void* Create(const char* classGUID, const char* interfaceGUID) override
    {
        if (!CoreUtilities::StrEqual(classGUID, TClassGUID<T>::Value)
            || !CoreUtilities::StrEqual(interfaceGUID, TInterfaceGUID<I>::Value))
            return nullptr;
        // Value-initialised, so the value types start at zero.
        I* object = new (std::nothrow) T();
        return object;
    }

    // Destroys through I an object handed out as I; false (object untouched) for another interface.
    virtual bool DeleteObject(const char* interfaceGUID, I* object)
    {
        if (!CoreUtilities::StrEqual(interfaceGUID, TInterfaceGUID<I>::Value))
            return false;
        delete object;
        return true;
    }
};

} // namespace Zorvik::Runtime
