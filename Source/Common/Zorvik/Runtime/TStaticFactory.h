#pragma once

#include "Zorvik/Runtime/CObjectsFactory.h"
#include "Zorvik/Runtime/TObjectFactory.h"
#include "Zorvik/Runtime/TypeIdentifiers.h"

namespace Zorvik::Runtime {

// Registers the factory of class T under interface I while the module loads. A class makes
// itself creatable by GUID with an explicit instantiation in its source file:
//     template struct Zorvik::Runtime::TStaticFactory<CMyClass, IMyInterface>;
// (a static member of a template is only initialised when instantiated, and an explicit
// instantiation in an object library is never dropped by the linker).
template <class T, class I>
struct TStaticFactory {
    // True once the registration succeeded.
    static const bool registered;
};

template <class T, class I>
const bool TStaticFactory<T, I>::registered =
    RegisterObjectFactory(TClassGUID<T>::Value, TInterfaceGUID<I>::Value, TObjectFactory<T, I>::GetInstance());

} // namespace Zorvik::Runtime
