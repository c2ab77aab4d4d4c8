#pragma once

namespace Zorvik::DataModel {

// The update entry of a proxy that keeps a local copy of an object living on another thread.
class IProxyValueUpdate {
public:
    // Publishes the changes recorded since the last update to the proxy's listeners.
    virtual void UpdateValue() = 0;
    // While false, the local copies stay as they are and updates notify nothing.
    virtual void EnableUpdate(bool enable) = 0;
    virtual ~IProxyValueUpdate() = default;
};

} // namespace Zorvik::DataModel
