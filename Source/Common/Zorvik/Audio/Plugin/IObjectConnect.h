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

// Offered by custom property values that read their description's metadata; connecting again
// replaces the earlier connection.
class IMetadataConnect {
public:
    static constexpr const char* InterfaceGUID = "{0C7CC0AC-17AF-464C-B487-4463DAC47516}";
    virtual void ConnectMetadata(Runtime::INamedObjectsFactory& metadata) = 0;
    virtual void DisconnectMetadata() = 0;
    virtual ~IMetadataConnect() = default;
};

} // namespace Zorvik::Audio::Plugin
