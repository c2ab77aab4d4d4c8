/*
 * Turns model objects, groups, collections and actions into CDynamicObject tables of interface
 * pointers keyed by GUID. Capture objects go through shared templates: BuildConstTable adds the
 * read-only interfaces and a serializer, and BuildTable calls it before adding the writable
 * interfaces and a deserializer. Groups follow the same two layers without templates. An object
 * may be registered under several interfaces, so one entry carries its ownership flag and the
 * others pass 0; otherwise it would be destroyed more than once.
 */
#include "Zorvik/DataModel/CModelObjectBuilder.h"

#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/DataModel/CCustomPropertyFileLoader.h"
#include "Zorvik/DataModel/CObjectsGroupContentValueSerializer.h"
#include "Zorvik/DataModel/ICollection.h"
#include "Zorvik/DataModel/IConstObjectInfo.h"
#include "Zorvik/DataModel/IObjectsGroup.h"
#include "Zorvik/DataModel/ModelTypedValueSerializer.h"
#include "Zorvik/DataModel/ModelValueSerializer.h"
#include "Zorvik/DataModel/Objects/IConstAction.h"
#include "Zorvik/DataModel/Objects/ICustomPropertyInitFactory.h"
#include "Zorvik/Runtime/CDynamicObject.h"

#include <type_traits>

namespace Zorvik::DataModel {

namespace {

using namespace Objects;
using Runtime::CDynamicObject;
using Serialization::IValueDeSerialize;
using Serialization::IValueSerializable;
using Serialization::IValueSerialize;

template <class I>
void AddInterface(CDynamicObject& dynamicObject, I* implementation, int owned)
{
    dynamicObject.AddInterface(new Core::TOwnership<I>(implementation, owned), Runtime::TInterfaceGUID<I>::Value);
}

// Objects held by reference (curves, surfaces, custom properties) travel in the type-tagged form.
template <class I>
constexpr bool IsTypedValue = std::is_reference_v<decltype(std::declval<const I&>().GetValue())>;

// Picks the serializer at compile time from what GetValue returns on a const object: a reference
// gives the type-tagged form, a value the plain one. The reading side is not derived this way,
// since each BuildObject overload chooses BuildTypedTable or BuildPlainTable by hand. The two
// choices must agree, or an object could not read back what it wrote.
template <class IConst>
IValueSerialize* NewSerializer(IConst* object)
{
    if constexpr (IsTypedValue<IConst>)
        return new ModelTypedValueSerializer<IConst>(object);
    else
        return new ModelValueSerializer<IConst>(object);
}

template <class IConst>
CDynamicObject* BuildConstTable(IConst* object, int owned, int extraInterfaces)
{
    // The 5 counts the registrations below and must change with them; extraInterfaces is added for
    // those the caller makes later.
    auto* dynamicObject = new CDynamicObject(extraInterfaces + 5);
    // The only entry that takes the caller's flag. The next three point to the same object or to
    // the info it returns by reference, so they pass 0.
    AddInterface<IConst>(*dynamicObject, object, owned);
    AddInterface<Core::IValueChangedEventProvider>(*dynamicObject, object, 0);
    AddInterface<Core::IConstCapture>(*dynamicObject, object, 0);
    AddInterface<IConstObjectInfo>(*dynamicObject, &object->GetInfo(), 0);
    // The serializer is created here and nobody else holds it, so the table owns it.
    AddInterface<IValueSerialize>(*dynamicObject, NewSerializer(object), 1);
    return dynamicObject;
}

// Takes over the deserializer and the loader, so callers pass freshly allocated ones and must not
// delete them. The object's ownership is already settled by BuildConstTable, which is why its
// writable interfaces are added with 0. A null loader leaves IFileLoader unanswered.
template <class IConst, class I>
CDynamicObject* BuildTable(I* object, int owned, int extraInterfaces, IValueSerializable* deserializer,
                           IFileLoader* loader)
{
    const int added = 3 + (loader != nullptr ? 1 : 0);
    CDynamicObject* dynamicObject = BuildConstTable<IConst>(object, owned, extraInterfaces + added);
    AddInterface<I>(*dynamicObject, object, 0);
    AddInterface<Core::ICapture>(*dynamicObject, object, 0);
    if (loader != nullptr)
        AddInterface<IFileLoader>(*dynamicObject, loader, 1);
    // One deserializer answers both interfaces: the first entry owns it and the second only points
    // to it.
    AddInterface<IValueSerializable>(*dynamicObject, deserializer, 1);
    AddInterface<IValueDeSerialize>(*dynamicObject, deserializer, 0);
    return dynamicObject;
}

template <class IConst, class I>
CDynamicObject* BuildTypedTable(I* object, int owned, int extraInterfaces)
{
    return BuildTable<IConst>(object, owned, extraInterfaces, new ModelTypedValueDeSerializer<I>(object), nullptr);
}

template <class IConst, class I>
CDynamicObject* BuildPlainTable(I* object, int owned, int extraInterfaces)
{
    return BuildTable<IConst>(object, owned, extraInterfaces, new ModelValueDeSerializer<I>(object), nullptr);
}

} // namespace

// The pointer's static type gives IConst, and with it the GUID and the serializer, so these
// overloads differ in nothing but their parameter.
CDynamicObject* CModelObjectBuilder::BuildConstObject(IConstCaptureParam* object, int owned, int extraInterfaces) const
{
    return BuildConstTable(object, owned, extraInterfaces);
}

CDynamicObject* CModelObjectBuilder::BuildConstObject(IConstCaptureString* object, int owned, int extraInterfaces) const
{
    return BuildConstTable(object, owned, extraInterfaces);
}

CDynamicObject* CModelObjectBuilder::BuildConstObject(IConstCaptureCurve* object, int owned, int extraInterfaces) const
{
    return BuildConstTable(object, owned, extraInterfaces);
}

CDynamicObject* CModelObjectBuilder::BuildConstObject(IConstCaptureSurface* object, int owned, int extraInterfaces) const
{
    return BuildConstTable(object, owned, extraInterfaces);
}

CDynamicObject* CModelObjectBuilder::BuildConstObject(IConstCaptureCustomProperty* object, int owned,
                                                      int extraInterfaces) const
{
    return BuildConstTable(object, owned, extraInterfaces);
}

CDynamicObject* CModelObjectBuilder::BuildObject(ICaptureParam* object, int owned, int extraInterfaces) const
{
    return BuildPlainTable<IConstCaptureParam>(object, owned, extraInterfaces);
}

CDynamicObject* CModelObjectBuilder::BuildObject(ICaptureString* object, int owned, int extraInterfaces) const
{
    return BuildPlainTable<IConstCaptureString>(object, owned, extraInterfaces);
}

CDynamicObject* CModelObjectBuilder::BuildObject(ICaptureCurve* object, int owned, int extraInterfaces) const
{
    return BuildTypedTable<IConstCaptureCurve>(object, owned, extraInterfaces);
}

CDynamicObject* CModelObjectBuilder::BuildObject(ICaptureSurface* object, int owned, int extraInterfaces) const
{
    return BuildTypedTable<IConstCaptureSurface>(object, owned, extraInterfaces);
}

CDynamicObject* CModelObjectBuilder::BuildObject(ICaptureCustomProperty* object, int owned, int extraInterfaces) const
{
    // Called twice below, so the deserializer and the loader each get the result of their own
    // Create call instead of sharing one. Without a provider both get null.
    auto newContext = [this]() { return m_contextProvider != nullptr ? m_contextProvider->Create() : nullptr; };
    auto* deserializer = new ModelTypedValueDeSerializer<ICaptureCustomProperty>(object, newContext());
    auto* loader = new CCustomPropertyFileLoader(object, newContext());
    return BuildTable<IConstCaptureCustomProperty>(object, owned, extraInterfaces, deserializer, loader);
}

CDynamicObject* CModelObjectBuilder::BuildConstObjectsGroup(IConstObjectsGroup* group, int owned, int extraInterfaces) const
{
    auto* dynamicObject = new CDynamicObject(extraInterfaces + 5);
    AddInterface<IConstObjectsGroup>(*dynamicObject, group, owned);
    AddInterface<Core::IValueChangedEventProvider>(*dynamicObject, group, 0);
    AddInterface<Core::IConstCapture>(*dynamicObject, group, 0);
    AddInterface<IConstObjectInfo>(*dynamicObject, &group->GetInfo(), 0);
    // Groups have a serializer of their own, which writes the members' content rather than a
    // single value. The policy pointer is passed on as it is, null included.
    AddInterface<IValueSerialize>(*dynamicObject, new CObjectsGroupContentValueSerializer(*group, m_policy), 1);
    return dynamicObject;
}

CDynamicObject* CModelObjectBuilder::BuildObjectsGroup(IObjectsGroup* group, int owned, int extraInterfaces) const
{
    // Works on the writable group but gets the same policy pointer as the serializer, so saving
    // and loading consult the same rules.
    auto* deserializer = new CObjectsGroupContentValueDeSerializer(*group, m_policy);
    CDynamicObject* dynamicObject = BuildConstObjectsGroup(group, owned, extraInterfaces + 3);
    AddInterface<IObjectsGroup>(*dynamicObject, group, 0);
    AddInterface<Core::ICapture>(*dynamicObject, group, 0);
    AddInterface<IValueSerializable>(*dynamicObject, deserializer, 1);
    AddInterface<IValueDeSerialize>(*dynamicObject, deserializer, 0);
    return dynamicObject;
}

CDynamicObject* CModelObjectBuilder::BuildConstCollection(IConstCollection* collection, int owned,
                                                          int extraInterfaces) const
{
    auto* dynamicObject = new CDynamicObject(extraInterfaces + 1);
    AddInterface<IConstCollection>(*dynamicObject, collection, owned);
    return dynamicObject;
}

CDynamicObject* CModelObjectBuilder::BuildCollection(ICollection* collection, int owned, int extraInterfaces) const
{
    auto* dynamicObject = new CDynamicObject(extraInterfaces + 2);
    AddInterface<IConstCollection>(*dynamicObject, collection, 0);
    // Here the writable entry carries the flag and the read-only one passes 0, the reverse of the
    // capture objects and groups. Exactly one of the two may carry it.
    AddInterface<ICollection>(*dynamicObject, collection, owned);
    return dynamicObject;
}

CDynamicObject* CModelObjectBuilder::BuildAction(IConstAction* action, int owned, int extraInterfaces) const
{
    auto* dynamicObject = new CDynamicObject(extraInterfaces + 1);
    AddInterface<IConstAction>(*dynamicObject, action, owned);
    return dynamicObject;
}

} // namespace Zorvik::DataModel
