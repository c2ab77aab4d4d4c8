#pragma once

namespace Zorvik::Runtime {

// Creates objects of a class named by its class GUID, handed out as the interface named by
// its interface GUID. GUIDs are compared as exact text.
class IObjectFactory {
public:
    // The new object converted to the requested interface (owned by the caller), or null when
    // this factory does not create that class under that interface.
    virtual void* Create(const char* classGUID, const char* interfaceGUID) = 0;
    virtual ~IObjectFactory() = default;
};

} // namespace Zorvik::Runtime
