#pragma once

namespace Zorvik::Runtime {

// Run-time record of an interface type: its display name and its interface GUID.
class IRTTypeInfo {
public:
    virtual const char* GetName() const = 0;
    virtual const char* GetGUID() const = 0;
    virtual ~IRTTypeInfo() = default;
};

} // namespace Zorvik::Runtime
