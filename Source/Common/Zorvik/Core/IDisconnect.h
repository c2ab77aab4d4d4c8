#pragma once

namespace Zorvik::Core {

// Detaches a connection from its source.
class IDisconnect {
public:
    virtual void Disconnect() = 0;
    virtual ~IDisconnect() = default;
};

} // namespace Zorvik::Core
