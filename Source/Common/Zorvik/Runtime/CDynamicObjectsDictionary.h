#pragma once

#include "Zorvik/Core/TArgEventProvider.h"
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/CoreUtilities/StringKeyedMap.h"
#include "Zorvik/Runtime/IDynamicObjectsDictionary.h"

namespace Zorvik::Runtime {

// A dictionary of dynamic objects by name; objects added owned die with their entry. The
// removed event fires while the object is still in the dictionary. No lock: one thread at a
// time.
class CDynamicObjectsDictionary : public virtual IDynamicObjectsDictionary {
public:
    CDynamicObjectsDictionary() = default;
    CDynamicObjectsDictionary(const CDynamicObjectsDictionary&) = delete;
    CDynamicObjectsDictionary& operator=(const CDynamicObjectsDictionary&) = delete;
    // Listeners hear about every object still held.
    ~CDynamicObjectsDictionary() override;

    IDynamicObject* GetObject(const char* name) const override;
    Containers::IIterator<IDynamicObject>* BuildIterator() override;
    Containers::IConstIterator<IDynamicObject>* BuildConstIterator() const override;
    Containers::IConstValueIterator<const char*>* BuildNamesIterator() const override;
    EntryEvent* GetObjectAddedEvent() override { return &m_addedEvent; }
    EntryEvent* GetObjectRemovedEvent() override { return &m_removedEvent; }

    void RemoveAllObjects() override;
    bool AddObject(const char* name, IDynamicObject* object, bool owned) override;
    void RemoveObject(const char* name) override;

    // Takes the object out without destroying it and tells whether it was owned; null (and
    // owned untouched) for a null or unknown name.
    virtual IDynamicObject* DetachObject(const char* name, bool* owned);

private:
    using CMap = CoreUtilities::TStringKeyedMap<Core::TOwnership<IDynamicObject>>;

    struct CDicoConverter {
        static IDynamicObject& Convert(CMap::value_type& entry) { return *entry.second.Get(); }
    };
    struct CDicoConstConverter {
        static const IDynamicObject& Convert(const CMap::value_type& entry) { return *entry.second.Get(); }
    };

    bool TakeOut(const char* name, IDynamicObject*& object, bool& owned);

    CMap m_objects;
    Core::TArgEventProvider<const Entry&> m_addedEvent;
    Core::TArgEventProvider<const Entry&> m_removedEvent;
};

} // namespace Zorvik::Runtime
