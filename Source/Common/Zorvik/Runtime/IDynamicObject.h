#pragma once

namespace Zorvik::Runtime {

// An object asked at run time, by interface GUID, for the interfaces it offers. The caller
// converts the pointer to the interface whose GUID it passed; the object keeps owning it.
class IDynamicObject {
public:
    static constexpr char InterfaceGUID[] = "{D8677D56-C42F-4831-BB39-F0F1036244A9}";
    static constexpr char TypeName[] = "Runtime::IDynamicObject";

    // Null when the object does not offer that interface.
    virtual const void* GetInterface(const char* interfaceGUID) const = 0;
    virtual void* GetInterface(const char* interfaceGUID) = 0;
    virtual ~IDynamicObject() = default;
};

} // namespace Zorvik::Runtime
