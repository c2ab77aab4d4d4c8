/*
 * Passes requests along a list of owned factories and stops at the first one that answers. No
 * record is kept of which factory made an object, so deletion asks them again from the front with
 * the same GUID. Listing names and copying visit the whole list instead.
 */
#include "Zorvik/DataModel/Objects/CNamedObjectsFactoryAggregate.h"

#include "Zorvik/Containers/TConstValueIteratorStdMux.h"

namespace Zorvik::DataModel::Objects {

CNamedObjectsFactoryAggregate::CNamedObjectsFactoryAggregate(const CNamedObjectsFactoryAggregate& other)
    : IClonableNamedObjectsFactory(other)
{
    // Cloning gives the copy its own factories. Sharing the pointers would make both destructors
    // delete the same objects.
    for (const Runtime::IClonableNamedObjectsFactory* factory : other.m_factories)
        AddFactory(factory->Clone());
}

CNamedObjectsFactoryAggregate::~CNamedObjectsFactoryAggregate()
{
    for (Runtime::IClonableNamedObjectsFactory* factory : m_factories)
        delete factory;
}

void CNamedObjectsFactoryAggregate::AddFactory(Runtime::IClonableNamedObjectsFactory* factory)
{
    if (factory != nullptr)
        m_factories.push_back(factory);
}

void* CNamedObjectsFactoryAggregate::CreateObject(const char* name, const char* interfaceGUID)
{
    if (name == nullptr || interfaceGUID == nullptr)
        return nullptr;
    for (Runtime::IClonableNamedObjectsFactory* factory : m_factories) {
        if (void* object = factory->CreateObject(name, interfaceGUID))
            return object;
    }
    return nullptr;
}

bool CNamedObjectsFactoryAggregate::DeleteObject(void* object, const char* interfaceGUID)
{
    if (object == nullptr)
        return false;
    for (Runtime::IClonableNamedObjectsFactory* factory : m_factories) {
        // A true answer means the object has been dealt with. Asking further factories could
        // delete it a second time.
        if (factory->DeleteObject(object, interfaceGUID))
            return true;
    }
    return false;
}

Containers::IConstValueIterator<const char*>* CNamedObjectsFactoryAggregate::BuildNamesIterator() const
{
    // The combined iterator is made even when no factory lists names, so the caller gets an
    // iterator without components rather than null.
    auto* names = new Containers::TConstValueIteratorStdMux<const char*>;
    for (const Runtime::IClonableNamedObjectsFactory* factory : m_factories) {
        if (Containers::IConstValueIterator<const char*>* component = factory->BuildNamesIterator())
            names->AddIterator(component);
    }
    return names;
}

Runtime::IClonableNamedObjectsFactory* CNamedObjectsFactoryAggregate::Clone() const
{
    return new CNamedObjectsFactoryAggregate(*this);
}

} // namespace Zorvik::DataModel::Objects
