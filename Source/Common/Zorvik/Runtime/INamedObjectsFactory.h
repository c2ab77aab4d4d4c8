#pragma once

#include "Zorvik/Containers/IConstValueIterator.h"

namespace Zorvik::Runtime {

// Creates objects by name.
class INamedObjectsFactory {
public:
    static constexpr char InterfaceGUID[] = "{DAAB4E88-C323-49DE-A272-A0BB8AD91134}";

    // The new object as the interface of that GUID (owned by the caller), or null when the
    // name or the interface is unknown to this factory.
    virtual void* CreateObject(const char* name, const char* interfaceGUID) = 0;
    // Destroys an object this factory created as that interface; false for another interface.
    virtual bool DeleteObject(void* object, const char* interfaceGUID) = 0;
    // The names it can create (owned by the caller), or null when it does not list them.
    virtual Containers::IConstValueIterator<const char*>* BuildNamesIterator() const = 0;
    virtual ~INamedObjectsFactory() = default;
};

} // namespace Zorvik::Runtime
