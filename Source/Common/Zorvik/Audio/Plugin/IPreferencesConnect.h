#pragma once

namespace Zorvik::Runtime {
class INamedObjectsFactory;
}

namespace Zorvik::Audio::Plugin {

// Offered by custom property values that take objects from the plug-in's preferences (the
// objects of its global model): a value keeps what it needs until it is disconnected, and a
// second connection keeps the first.
class IPreferencesConnect {
public:
    static constexpr const char* InterfaceGUID = "{E00CA5A9-58FA-4e78-B724-556D1F9F9E2D}";
    virtual void ConnectPreferences(Runtime::INamedObjectsFactory& preferences) = 0;
    virtual void DisconnectPreferences() = 0;
    virtual ~IPreferencesConnect() = default;
};

} // namespace Zorvik::Audio::Plugin
