#include "Zorvik/Runtime/CDynamicObjectsDictionary.h"

#include "Zorvik/Containers/PairConverters.h"
#include "Zorvik/Containers/TStdConstIterator.h"
#include "Zorvik/Containers/TStdConstValueIterator.h"
#include "Zorvik/Containers/TStdIterator.h"
#include "Zorvik/Core/CCharString.h"

namespace Zorvik::Runtime {

CDynamicObjectsDictionary::~CDynamicObjectsDictionary()
{
    RemoveAllObjects();
    CoreUtilities::DestroyStringKeyedMap(m_objects);
}

IDynamicObject* CDynamicObjectsDictionary::GetObject(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    auto found = m_objects.find(name);
    return found != m_objects.end() ? found->second.Get() : nullptr;
}

Containers::IIterator<IDynamicObject>* CDynamicObjectsDictionary::BuildIterator()
{
    return new Containers::TStdIterator<IDynamicObject, CMap, CDicoConverter>(m_objects);
}

Containers::IConstIterator<IDynamicObject>* CDynamicObjectsDictionary::BuildConstIterator() const
{
    return new Containers::TStdConstIterator<IDynamicObject, CMap, CDicoConstConverter>(m_objects);
}

Containers::IConstValueIterator<const char*>* CDynamicObjectsDictionary::BuildNamesIterator() const
{
    return new Containers::TStdConstValueIterator<const char*, CMap, Containers::TStdPairFirstValueAccess<const char*>>(
        m_objects);
}

void CDynamicObjectsDictionary::RemoveAllObjects()
{
    while (!m_objects.empty()) {
        // A copy: a listener may remove the entry and free its stored name.
        const Core::CCharString name(m_objects.begin()->first);
        RemoveObject(name.GetString());
    }
}

bool CDynamicObjectsDictionary::AddObject(const char* name, IDynamicObject* object, bool owned)
{
    // A null object would be dereferenced by the iterators.
    if (name == nullptr || object == nullptr) {
        if (owned)
            delete object;
        return false;
    }
    auto found = m_objects.find(name);
    if (found != m_objects.end()) {
        // The same object offered again stays alive: the dictionary still holds it.
        if (owned && found->second.Get() != object)
            delete object;
        return false;
    }
    Core::CCharString key(name);
    auto inserted = m_objects.try_emplace(key.Detach(), object, owned ? 1 : 0).first;
    m_addedEvent.Notify(Entry{inserted->first, object});
    return true;
}

void CDynamicObjectsDictionary::RemoveObject(const char* name)
{
    IDynamicObject* object = nullptr;
    bool owned = false;
    if (TakeOut(name, object, owned) && owned)
        delete object;
}

IDynamicObject* CDynamicObjectsDictionary::DetachObject(const char* name, bool* owned)
{
    IDynamicObject* object = nullptr;
    bool wasOwned = false;
    if (!TakeOut(name, object, wasOwned))
        return nullptr;
    if (owned != nullptr)
        *owned = wasOwned;
    return object;
}

// Notifies the removal while the entry is still present, then takes the entry out of the
// map without destroying the object; false when there was nothing to take out.
bool CDynamicObjectsDictionary::TakeOut(const char* name, IDynamicObject*& object, bool& owned)
{
    if (name == nullptr)
        return false;
    auto found = m_objects.find(name);
    if (found == m_objects.end())
        return false;
    object = found->second.Get();
    // The caller's name may be the stored one, which a listener could free: the listeners after
    // that one and the search below read the copy.
    const Core::CCharString key(name);
    m_removedEvent.Notify(Entry{key.GetString(), object});

    // Listeners may have removed or replaced the entry meanwhile.
    found = m_objects.find(key.GetString());
    if (found == m_objects.end() || found->second.Get() != object)
        return false;
    owned = found->second.IsOwned();
    found->second.Set(object, 0);
    const char* storedName = found->first;
    m_objects.erase(found);
    delete[] storedName;
    return true;
}

} // namespace Zorvik::Runtime
