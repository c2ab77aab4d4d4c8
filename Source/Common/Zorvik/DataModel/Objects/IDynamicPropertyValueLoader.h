#pragma once

#include "Zorvik/Core/ICommand.h"

namespace Zorvik::DataModel::Objects {

class IDynamicPropertyValue;

// Builds a custom property value from a file; loaders are created by name through an object's
// metadata ("wav_file_loader", "ANY_file_loader").
class IDynamicPropertyValueLoader {
public:
    static constexpr char InterfaceGUID[] = "{B65A11D7-5588-436B-9418-4E0C965068B1}";

    // A new value owned by the caller, or null; the receiver, when given, prepares it first.
    virtual IDynamicPropertyValue* LoadValue(const char* path, Core::TIArgCommand<IDynamicPropertyValue*>* receiver) = 0;
    virtual ~IDynamicPropertyValueLoader() = default;
};

} // namespace Zorvik::DataModel::Objects
