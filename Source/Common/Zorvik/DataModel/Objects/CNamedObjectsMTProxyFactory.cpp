/*
 * Builds proxies for the objects of a dictionary, with the interface GUID choosing the proxy
 * class. A table built once pairs a GUID with a make and a destroy function. CreateObject finds
 * the object by name and the entry by GUID, then make asks the object for the interface the proxy
 * stands on. DeleteObject finds the entry again from the GUID and calls destroy. Proxies travel as
 * void pointers in between, so both functions of an entry must agree on the exact interface type.
 */
#include "Zorvik/DataModel/Objects/CNamedObjectsMTProxyFactory.h"

#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/CoreUtilities/StringKeyedMap.h"
#include "Zorvik/DataModel/CConstObjectInfoProxy.h"
#include "Zorvik/DataModel/CValueChangedEventProviderMTProxy.h"
#include "Zorvik/DataModel/CValueSerializableProxy.h"
#include "Zorvik/DataModel/Objects/CCurveInfo.h"
#include "Zorvik/DataModel/Objects/CCustomPropertyInfo.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/Objects/CStringInfo.h"
#include "Zorvik/DataModel/Objects/CSurfaceInfo.h"
#include "Zorvik/DataModel/Objects/CaptureProxyInterfaces.h"
#include "Zorvik/DataModel/TCaptureObjectMTProxy.h"

namespace Zorvik::DataModel::Objects {

namespace {

// How one interface GUID is served: make builds a proxy over the object's interface and
// answers it as the interface of that GUID (null when the object does not offer it); destroy
// deletes such an answer.
struct ProxyEntry {
    // The notification invoker comes before the target invoker here, the reverse of the factory's
    // constructor. Both have the same type, so the compiler would not notice a swap.
    void* (*make)(Runtime::IDynamicObject& object, System::IThreadInvoker* notificationInvoker,
                  System::IThreadInvoker* targetInvoker);
    // Expects the very pointer that make of the same entry returned, since the type is lost on the
    // way.
    void (*destroy)(void* object);
};

// Asks the object for ISource, builds a Proxy over it and answers it as IAnswer.
template <class ISource, class Proxy, class IAnswer>
void* MakeProxy(Runtime::IDynamicObject& object, System::IThreadInvoker* notificationInvoker,
                System::IThreadInvoker* targetInvoker)
{
    auto* source = static_cast<ISource*>(object.GetInterface(Runtime::TInterfaceGUID<ISource>::Value));
    if (source == nullptr)
        return nullptr;
    // The conversion to IAnswer happens before the pointer becomes void. A base interface may lie
    // at another address than the Proxy itself, and DestroyAs casts the void pointer straight back
    // to the interface.
    IAnswer* proxy = new Proxy(source, notificationInvoker, targetInvoker);
    return proxy;
}

// The serialization proxies run on the target's thread only.
template <class ISource, class Proxy>
void* MakeSerializationProxy(Runtime::IDynamicObject& object, System::IThreadInvoker*,
                             System::IThreadInvoker* targetInvoker)
{
    auto* source = static_cast<ISource*>(object.GetInterface(Runtime::TInterfaceGUID<ISource>::Value));
    if (source == nullptr)
        return nullptr;
    // The same interface is both source and answer here, so one template parameter serves for the
    // lookup and for the pointer handed out.
    ISource* proxy = new Proxy(source, targetInvoker);
    return proxy;
}

// The cast is correct only for a pointer that was an I* when it became void. Deletion goes through
// I, which therefore needs a virtual destructor for the whole proxy to be destroyed.
template <class I>
void DestroyAs(void* object)
{
    delete static_cast<I*>(object);
}

using ProxyTable = CoreUtilities::TStringKeyedMap<ProxyEntry>;

// Ties the destroy function to the GUID's own interface. The make function given must answer an I*
// as well, which its void* return type cannot enforce.
template <class I>
void Enter(ProxyTable& table, void* (*make)(Runtime::IDynamicObject&, System::IThreadInvoker*, System::IThreadInvoker*))
{
    table.emplace(Runtime::TInterfaceGUID<I>::Value, ProxyEntry{make, &DestroyAs<I>});
}

// The capture interfaces of a kind and the proxy interfaces standing on them: the writable
// ones get a writable proxy over the writable interface, the read-only ones a read-only proxy.
template <class IInfo, class CInfo>
void EnterCaptureKind(ProxyTable& table)
{
    using IWritable = TICaptureOf<IInfo>;
    using IReadOnly = TIConstCaptureOf<IInfo>;
    using IWritableProxy = TICaptureProxyOf<IInfo>;
    using IReadOnlyProxy = TIConstCaptureProxyOf<IInfo>;
    using Writable = TCaptureObjectMTProxy<IInfo, CInfo>;
    using ReadOnly = TConstCaptureObjectMTProxy<IInfo, CInfo>;
    Enter<IWritable>(table, &MakeProxy<IWritable, Writable, IWritable>);
    // The GUID asked of the object can differ from the one requested: a request for IWritableProxy
    // looks up IWritable on the object, and the new proxy is answered as IWritableProxy.
    Enter<IWritableProxy>(table, &MakeProxy<IWritable, Writable, IWritableProxy>);
    Enter<IReadOnly>(table, &MakeProxy<IReadOnly, ReadOnly, IReadOnly>);
    Enter<IReadOnlyProxy>(table, &MakeProxy<IReadOnly, ReadOnly, IReadOnlyProxy>);
}

// Five kinds with four entries each, three serialization interfaces, the object info and the
// value-changed events make 25 entries. A new kind needs one EnterCaptureKind line here.
ProxyTable BuildProxyTable()
{
    ProxyTable table;
    EnterCaptureKind<IConstParamInfo, CParamInfo>(table);
    EnterCaptureKind<IConstStringInfo, CStringInfo>(table);
    EnterCaptureKind<IConstCurveInfo, CCurveInfo>(table);
    EnterCaptureKind<IConstSurfaceInfo, CSurfaceInfo>(table);
    EnterCaptureKind<IConstCustomPropertyInfo, CCustomPropertyInfo>(table);
    using namespace Serialization;
    Enter<IValueDeSerialize>(table, &MakeSerializationProxy<IValueDeSerialize, CValueDeSerializeProxy>);
    Enter<IValueSerialize>(table, &MakeSerializationProxy<IValueSerialize, CValueSerializeProxy>);
    Enter<IValueSerializable>(table, &MakeSerializationProxy<IValueSerializable, CValueSerializableProxy>);
    Enter<IConstObjectInfo>(table, &MakeProxy<IConstObjectInfo, CConstObjectInfoProxy, IConstObjectInfo>);
    using Core::IValueChangedEventProvider;
    Enter<IValueChangedEventProvider>(
        table, &MakeProxy<IValueChangedEventProvider, CValueChangedEventProviderMTProxy, IValueChangedEventProvider>);
    return table;
}

// Built on first use, by whichever thread comes first, and never changed afterwards.
const ProxyEntry* FindProxyEntry(const char* interfaceGUID)
{
    // The language guards the initialization of a local static, so two threads arriving together
    // still build one table. Later lookups only read it and need no lock, and the returned entry
    // pointers stay valid because nothing is added or removed.
    static const ProxyTable table = BuildProxyTable();
    if (interfaceGUID == nullptr)
        return nullptr;
    auto found = table.find(interfaceGUID);
    return found != table.end() ? &found->second : nullptr;
}

} // namespace

CNamedObjectsMTProxyFactory::CNamedObjectsMTProxyFactory(const Runtime::IConstDynamicObjectsDictionary* dictionary,
                                                         System::IThreadInvoker* targetInvoker,
                                                         System::IThreadInvoker* notificationInvoker)
    : m_dictionary(dictionary), m_targetInvoker(targetInvoker), m_notificationInvoker(notificationInvoker)
{
}

void* CNamedObjectsMTProxyFactory::CreateObject(const char* name, const char* interfaceGUID)
{
    // The invoker given at construction is just a default; the longer overload lets a caller
    // choose another for a single proxy.
    return CreateObject(name, interfaceGUID, m_notificationInvoker);
}

void* CNamedObjectsMTProxyFactory::CreateObject(const char* name, const char* interfaceGUID,
                                                System::IThreadInvoker* notificationInvoker)
{
    Runtime::IDynamicObject* object = m_dictionary->GetObject(name);
    if (object == nullptr)
        return nullptr;
    const ProxyEntry* entry = FindProxyEntry(interfaceGUID);
    if (entry == nullptr)
        return nullptr;
    // The notification invoker is passed first, as ProxyEntry::make expects. Null comes back when
    // the object lacks the source interface.
    return entry->make(*object, notificationInvoker, m_targetInvoker);
}

bool CNamedObjectsMTProxyFactory::DeleteObject(void* object, const char* interfaceGUID)
{
    const ProxyEntry* entry = FindProxyEntry(interfaceGUID);
    if (entry == nullptr)
        return false;
    // A null object is accepted: with a known GUID the answer is still true, though nothing is
    // destroyed. The result therefore tells whether the GUID is served, not whether something was
    // deleted.
    if (object != nullptr)
        entry->destroy(object);
    return true;
}

Containers::IConstValueIterator<const char*>* CNamedObjectsMTProxyFactory::BuildNamesIterator() const
{
    return m_dictionary->BuildNamesIterator();
}

bool AddNamedObjectsFactoryInterface(Runtime::CDynamicObject& object, Runtime::INamedObjectsFactory* factory,
                                     bool owned)
{
    // The ownership wrapper is not freed here, so AddInterface takes charge of it on failure too.
    // The flag 1 makes the wrapper destroy the factory with itself; 0 leaves the factory to the
    // caller.
    return object.AddInterface(new Core::TOwnership<Runtime::INamedObjectsFactory>(factory, owned ? 1 : 0),
                               Runtime::INamedObjectsFactory::InterfaceGUID);
}

} // namespace Zorvik::DataModel::Objects
