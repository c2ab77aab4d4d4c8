#pragma once

#include "Zorvik/Containers/IConstValueIterator.h"
#include "Zorvik/Containers/IIterator.h"
#include "Zorvik/Core/IEventProvider.h"
#include "Zorvik/Runtime/IDynamicObject.h"

namespace Zorvik::Runtime {

// Dynamic objects by name, with events when objects come and go.
class IConstDynamicObjectsDictionary {
public:
    // What the added and removed events hand their listeners.
    struct Entry {
        const char* name;
        IDynamicObject* object;
    };
    using EntryEvent = Core::TIArgEventProvider<const Entry&>;

    // Null for a null or unknown name.
    virtual IDynamicObject* GetObject(const char* name) const = 0;
    // Iterators belong to the caller and walk the objects in no meaningful order; the
    // dictionary must not change while one is in use.
    virtual Containers::IIterator<IDynamicObject>* BuildIterator() = 0;
    virtual Containers::IConstIterator<IDynamicObject>* BuildConstIterator() const = 0;
    virtual Containers::IConstValueIterator<const char*>* BuildNamesIterator() const = 0;
    // Listeners run inside the change, on the thread that makes it.
    virtual EntryEvent* GetObjectAddedEvent() = 0;
    virtual EntryEvent* GetObjectRemovedEvent() = 0;
    virtual ~IConstDynamicObjectsDictionary() = default;
};

} // namespace Zorvik::Runtime
