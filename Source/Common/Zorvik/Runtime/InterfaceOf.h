#pragma once

#include "Zorvik/Runtime/IDynamicObject.h"
#include "Zorvik/Runtime/TypeIdentifiers.h"

namespace Zorvik::Runtime {

// The interface I of a dynamic object, asked for by I's GUID; null when it does not offer it.
template <class I>
I* InterfaceOf(IDynamicObject& object)
{
    return static_cast<I*>(object.GetInterface(TInterfaceGUID<I>::Value));
}

template <class I>
const I* InterfaceOf(const IDynamicObject& object)
{
    return static_cast<const I*>(object.GetInterface(TInterfaceGUID<I>::Value));
}

// Null for a null object too.
template <class I>
I* InterfaceOf(IDynamicObject* object)
{
    return object != nullptr ? InterfaceOf<I>(*object) : nullptr;
}

} // namespace Zorvik::Runtime
