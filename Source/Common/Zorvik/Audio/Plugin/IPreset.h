#pragma once

namespace Zorvik::Audio::Plugin {

// One preset the plug-in offers.
class IPreset {
public:
    virtual const char* GetName() const = 0;
    // Makes it the plug-in's state; false when it could not be read.
    virtual bool Load() = 0;
    virtual ~IPreset() = default;
};

} // namespace Zorvik::Audio::Plugin
