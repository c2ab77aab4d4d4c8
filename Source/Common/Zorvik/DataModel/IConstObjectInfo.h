#pragma once

#include "Zorvik/Core/IEventProvider.h"

namespace Zorvik::Runtime {
class IClonableNamedObjectsFactory;
}

namespace Zorvik::DataModel {

// The description of a model object: name, comment, metadata and a change event.
// Descriptions are destroyed through this interface.
class IConstObjectInfo {
public:
    static constexpr char InterfaceGUID[] = "{F72B56FD-F79E-4C90-9E81-D9C03EF13B48}";
    static constexpr char TypeName[] = "IConstObjectInfo";

    // Never null.
    virtual const char* GetName() const = 0;
    // Never null.
    virtual const char* GetComment() const = 0;
    // Per-object items such as persistence settings; may be null.
    virtual const Runtime::IClonableNamedObjectsFactory* GetMetadata() const = 0;
    // Notified after a setting changed.
    virtual Core::IEventProvider* GetChangedEvent() = 0;
    virtual ~IConstObjectInfo() = default;
};

} // namespace Zorvik::DataModel
