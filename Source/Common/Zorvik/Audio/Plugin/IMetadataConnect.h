#pragma once

namespace Zorvik::Runtime {
class INamedObjectsFactory;
}

namespace Zorvik::Audio::Plugin {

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
