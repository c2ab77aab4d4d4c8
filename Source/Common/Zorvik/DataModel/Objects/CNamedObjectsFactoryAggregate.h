#pragma once

#include "Zorvik/Runtime/IClonableNamedObjectsFactory.h"

#include <vector>

namespace Zorvik::DataModel::Objects {

// Several named-objects factories seen as one: each request goes to the factories in the order
// they were added until one answers. Owns its factories.
class CNamedObjectsFactoryAggregate : public virtual Runtime::IClonableNamedObjectsFactory {
public:
    CNamedObjectsFactoryAggregate() = default;
    CNamedObjectsFactoryAggregate(const CNamedObjectsFactoryAggregate& other);
    CNamedObjectsFactoryAggregate& operator=(const CNamedObjectsFactoryAggregate&) = delete;
    ~CNamedObjectsFactoryAggregate() override;

    // Takes the factory over; null is ignored.
    void AddFactory(Runtime::IClonableNamedObjectsFactory* factory);

    // Null when the name or the GUID is null.
    void* CreateObject(const char* name, const char* interfaceGUID) override;
    bool DeleteObject(void* object, const char* interfaceGUID) override;
    // The names of every factory that lists its names, in factory order.
    Containers::IConstValueIterator<const char*>* BuildNamesIterator() const override;
    IClonableNamedObjectsFactory* Clone() const override;

private:
    std::vector<Runtime::IClonableNamedObjectsFactory*> m_factories;
};

} // namespace Zorvik::DataModel::Objects
