#pragma once

#include "Zorvik/Runtime/CDynamicObject.h"
#include "Zorvik/Runtime/IConstDynamicObjectsDictionary.h"
#include "Zorvik/Runtime/INamedObjectsFactory.h"
#include "Zorvik/System/IThreadInvoker.h"

namespace Zorvik::DataModel::Objects {

// Hands out, by name and interface GUID, thread-safe proxies of the objects of a dictionary
// that belongs to another thread (the target invoker's): capture objects of every kind, their
// descriptions, value-changed events and value serializers. A proxy belongs to the caller, who
// gives it back through DeleteObject with the same GUID. The factory owns nothing and may die
// before its proxies; the dictionary's objects and the target invoker must outlive them.
class CNamedObjectsMTProxyFactory : public virtual Runtime::INamedObjectsFactory {
public:
    // Proxies made through the two-argument CreateObject report to the notification invoker
    // given here; without one they refresh when they are read.
    CNamedObjectsMTProxyFactory(const Runtime::IConstDynamicObjectsDictionary* dictionary,
                                System::IThreadInvoker* targetInvoker,
                                System::IThreadInvoker* notificationInvoker = nullptr);
    CNamedObjectsMTProxyFactory(const CNamedObjectsMTProxyFactory&) = delete;
    CNamedObjectsMTProxyFactory& operator=(const CNamedObjectsMTProxyFactory&) = delete;
    ~CNamedObjectsMTProxyFactory() override = default;

    void* CreateObject(const char* name, const char* interfaceGUID) override;
    // Null for an unknown name, a GUID without a proxy (GUIDs are compared as exact text), or
    // an object that does not offer the interface the proxy stands on.
    void* CreateObject(const char* name, const char* interfaceGUID, System::IThreadInvoker* notificationInvoker);
    // True when the GUID has a proxy; the object, when not null, is then destroyed as that
    // interface.
    bool DeleteObject(void* object, const char* interfaceGUID) override;
    Containers::IConstValueIterator<const char*>* BuildNamesIterator() const override;

private:
    const Runtime::IConstDynamicObjectsDictionary* m_dictionary;
    System::IThreadInvoker* m_targetInvoker;
    System::IThreadInvoker* m_notificationInvoker;
};

// Offers a named-objects factory on a dynamic object under the factory interface's GUID; with
// owned set, the dynamic object destroys the factory with itself. False when the object already
// offers a factory (an owned factory given is then destroyed).
bool AddNamedObjectsFactoryInterface(Runtime::CDynamicObject& object, Runtime::INamedObjectsFactory* factory,
                                     bool owned);

} // namespace Zorvik::DataModel::Objects
