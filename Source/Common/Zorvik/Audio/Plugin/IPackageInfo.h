#pragma once

namespace Zorvik::Audio::Plugin {

// Who made the packaged plug-in and under which names it is filed on the user's disk.
class IPackageInfo {
public:
    virtual const char* GetManufacturer() const = 0;
    virtual const char* GetName() const = 0;
    virtual const char* GetComponentName() const = 0;
    virtual ~IPackageInfo() = default;
};

} // namespace Zorvik::Audio::Plugin
