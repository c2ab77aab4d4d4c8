#pragma once

#include "Zorvik/Runtime/IDynamicObject.h"
#include "Zorvik/Runtime/TypeIdentifiers.h"

#include <type_traits>

namespace Zorvik::Core {
class IMessageLog;
}

namespace Zorvik::AppEngine {

// Logs, as an error, "<id>: Unknown identifier (object does not exist)." when kind is null,
// else "<id>: Unknown <kind> identifier (wrong object type).".
void LogUnknownObject(Core::IMessageLog& log, const char* id, const char* kind);

// The object of a skin model's dictionary (or of anything that finds objects by id with
// GetObject, such as a model connection) under id, as the interface T; null when there is no
// such object or it does not offer T, which is reported to the log when one is given, with the
// caller's kind word naming what it expected.
template <class T, class TObjects>
T* GetTypedObject(TObjects& objects, const char* id, Core::IMessageLog* log, const char* kind)
{
    Runtime::IDynamicObject* object = objects.GetObject(id);
    if (object == nullptr) {
        if (log != nullptr)
            LogUnknownObject(*log, id, nullptr);
        return nullptr;
    }
    if constexpr (std::is_same_v<T, Runtime::IDynamicObject>) {
        return object;
    } else {
        auto* typed = static_cast<T*>(object->GetInterface(Runtime::TInterfaceGUID<T>::Value));
        if (typed == nullptr && log != nullptr)
            LogUnknownObject(*log, id, kind);
        return typed;
    }
}

} // namespace Zorvik::AppEngine
