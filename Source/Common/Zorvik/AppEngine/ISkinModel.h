#pragma once

#include "Zorvik/Core/IEnable.h"
#include "Zorvik/Serialization/ISerializable.h"

namespace Zorvik::Core {
class IDestroy;
class IEventProvider;
class IMessageLog;
} // namespace Zorvik::Core

namespace Zorvik::Runtime {
class IConstDynamicObjectsDictionary;
}

namespace Zorvik::System {
class IThreadInvoker;
}

namespace Zorvik::AppEngine {

// The data model of a loaded skin or model file, as the plug-in model uses it: it writes and
// reads its saved state, can be enabled and disabled, and tells when its saved state changes.
class ISkinModel : public virtual Serialization::ISerializable, public virtual Core::IEnable {
public:
    // The id of the model's MODEL element; empty when it has none.
    virtual const char* GetName() const = 0;
    // The log that loading reports to; null detaches it.
    virtual void SetMessageLog(Core::IMessageLog* log) = 0;
    // Takes the object over and destroys it with the model.
    virtual void AddOwnedObject(Core::IDestroy* object) = 0;
    // Notified when a value that belongs to the model's saved state changes.
    virtual Core::IEventProvider* GetStateChangedEvent() = 0;
    // The model's objects by name, and the invoker of the thread they live on; other threads
    // reach them only through proxies over the two. Null when the model offers none.
    virtual const Runtime::IConstDynamicObjectsDictionary* GetNamedObjects() const = 0;
    virtual System::IThreadInvoker* GetThreadInvoker() = 0;
    ~ISkinModel() override = default;
};

} // namespace Zorvik::AppEngine
