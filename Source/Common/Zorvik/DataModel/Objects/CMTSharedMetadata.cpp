/*
 * Stores named metadata items and gives access to them by name. Items enter through AddItem, which
 * creates a capture object on the invoker's lock, wraps it as a dynamic object and files it in the
 * dictionary. CreateObject and DeleteObject try the added factories first and then a proxy factory
 * over the stored items. Copying walks the item names, finds the form of each item and adds it
 * anew under the copy's own lock, so a clone and its source share no items.
 */
#include "Zorvik/DataModel/Objects/CMTSharedMetadata.h"

#include "Zorvik/Containers/TConstValueIteratorMux.h"
#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/DataModel/CModelObjectBuilder.h"
#include "Zorvik/DataModel/Objects/CEnumToText.h"
#include "Zorvik/DataModel/Objects/CMTCaptureCurve.h"
#include "Zorvik/DataModel/Objects/CMTCaptureCustomProperty.h"
#include "Zorvik/DataModel/Objects/CMTCaptureParam.h"
#include "Zorvik/DataModel/Objects/CMTCaptureString.h"
#include "Zorvik/DataModel/Objects/CMTCaptureSurface.h"
#include "Zorvik/DataModel/Objects/CNamedObjectsFactoryAggregate.h"
#include "Zorvik/DataModel/Objects/CNamedObjectsMTProxyFactory.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/Objects/CStringInfo.h"
#include "Zorvik/DataModel/Objects/IDynamicPropertyValueLoader.h"
#include "Zorvik/DataModel/Objects/TRuntimeObjectFactory.h"

namespace Zorvik::DataModel::Objects {

namespace {

using Runtime::TInterfaceGUID;

// The writable and read-only capture interfaces of an item class.
template <class C>
struct TItemInterfaces;

// AddItem picks the interface to publish from these pairs by item class, so a class without an
// entry here does not compile.
template <>
struct TItemInterfaces<CMTCaptureParam> {
    using Writable = ICaptureParam;
    using ReadOnly = IConstCaptureParam;
};
template <>
struct TItemInterfaces<CMTCaptureString> {
    using Writable = ICaptureString;
    using ReadOnly = IConstCaptureString;
};
template <>
struct TItemInterfaces<CMTCaptureCurve> {
    using Writable = ICaptureCurve;
    using ReadOnly = IConstCaptureCurve;
};
template <>
struct TItemInterfaces<CMTCaptureSurface> {
    using Writable = ICaptureSurface;
    using ReadOnly = IConstCaptureSurface;
};
template <>
struct TItemInterfaces<CMTCaptureCustomProperty> {
    using Writable = ICaptureCustomProperty;
    using ReadOnly = IConstCaptureCustomProperty;
};

// The item class that copies an item described by an info of the given form.
template <class IInfo>
struct TItemClass;

// CopyItem looks up these entries by the exact type that GetInfo returns, without const and
// reference. An info type derived from one of them has no entry.
template <>
struct TItemClass<IConstParamInfo> {
    using Type = CMTCaptureParam;
};
template <>
struct TItemClass<IConstStringInfo> {
    using Type = CMTCaptureString;
};
template <>
struct TItemClass<IConstCurveInfo> {
    using Type = CMTCaptureCurve;
};
template <>
struct TItemClass<IConstSurfaceInfo> {
    using Type = CMTCaptureSurface;
};
template <>
struct TItemClass<IConstCustomPropertyInfo> {
    using Type = CMTCaptureCustomProperty;
};

CParamInfo LockedInfo(double defaultValue, const char* comment)
{
    return CParamInfo(0, 0.0, 1.0, defaultValue, "Locked", nullptr, comment, new CEnumToText("Off;On", 0));
}

} // namespace

CMTSharedMetadata::CMTSharedMetadata() = default;

// The invoker is not copied: the new object has its own lock, and its items are built on that one.
CMTSharedMetadata::CMTSharedMetadata(const CMTSharedMetadata& other) : IClonableNamedObjectsFactory(other)
{
    // Held until the constructor ends, because other threads may be changing the item values
    // through proxies while they are read here.
    const Core::CAutoLock guard(other.m_invoker.GetLock());
    if (other.m_factories)
        m_factories = std::make_unique<CNamedObjectsFactoryAggregate>(*other.m_factories);
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(other.m_items.BuildNamesIterator());
    for (names->MoveToBegin(); !names->IsAtEnd(); names->MoveNext()) {
        const char* name = names->GetValue();
        CopyAnyItem(name, *other.m_items.GetObject(name));
    }
}

// The first form the item answers, writable before read-only, parameters first.
bool CMTSharedMetadata::CopyAnyItem(const char* name, Runtime::IDynamicObject& item)
{
    // The chain stops at the first form that matches. CopyItem reports a match even if it could
    // not add the item, so no second form is tried for it.
    return CopyItem<ICaptureParam>(name, item) || CopyItem<IConstCaptureParam>(name, item)
           || CopyItem<ICaptureString>(name, item) || CopyItem<IConstCaptureString>(name, item)
           || CopyItem<ICaptureCurve>(name, item) || CopyItem<IConstCaptureCurve>(name, item)
           || CopyItem<ICaptureSurface>(name, item) || CopyItem<IConstCaptureSurface>(name, item)
           || CopyItem<ICaptureCustomProperty>(name, item) || CopyItem<IConstCaptureCustomProperty>(name, item);
}

// Defined here, like the constructors, because the unique_ptr member needs the complete aggregate
// type, which the header only declares.
CMTSharedMetadata::~CMTSharedMetadata() = default;

// The shared path of the typed Add methods. The item's class C is fixed at compile time, while the
// writable flag chooses at run time which of its two interfaces is published.
template <class C, class IInfo>
C* CMTSharedMetadata::AddItem(const char* name, const IInfo& info, bool writable)
{
    using Interfaces = TItemInterfaces<C>;
    // Every item gets the same lock, the one that proxy calls run under, so a call through a proxy
    // excludes direct writes to the items.
    auto* item = new C(m_invoker.GetLock());
    item->GetWritableInfo().CopyFrom(info);
    // The description has to be filled before this, so that the item starts with a value that fits
    // it.
    item->SetValue(info.GetDefaultValue());
    const CModelObjectBuilder builder;
    // The cast decides what others can reach. A read-only item is published through its const
    // interface, yet the pointer returned to the creator still allows its value to be set.
    Runtime::CDynamicObject* object =
        writable ? builder.BuildObject(static_cast<typename Interfaces::Writable*>(item), 1, 0)
                 : builder.BuildConstObject(static_cast<typename Interfaces::ReadOnly*>(item), 1, 0);
    return m_items.AddObject(name, object, true) ? item : nullptr;
}

// Copies the item when it answers I, with I's form and the item's current value.
template <class I>
bool CMTSharedMetadata::CopyItem(const char* name, Runtime::IDynamicObject& source)
{
    auto* item = static_cast<I*>(source.GetInterface(TInterfaceGUID<I>::Value));
    if (item == nullptr)
        return false;
    // Deriving from ICapture marks the writable forms, so the copy is published in the same form
    // as the source.
    constexpr bool writable = std::is_base_of_v<Core::ICapture, I>;
    using C = typename TItemClass<std::remove_cvref_t<decltype(item->GetInfo())>>::Type;
    // AddItem leaves the default in the copy, so the current value is set afterwards. A null
    // result means the name is taken, and the item already stored keeps its value.
    if (auto* copy = AddItem<C>(name, item->GetInfo(), writable))
        copy->SetValue(item->GetValue());
    return true;
}

CMTCaptureParam* CMTSharedMetadata::AddParamItem(const char* name, const IConstParamInfo& info)
{
    return AddItem<CMTCaptureParam>(name, info, true);
}

CMTCaptureParam* CMTSharedMetadata::AddConstParamItem(const char* name, const IConstParamInfo& info)
{
    // Only the published form is read-only; the caller can still change the value through the
    // returned pointer.
    return AddItem<CMTCaptureParam>(name, info, false);
}

CMTCaptureString* CMTSharedMetadata::AddStringItem(const char* name, const IConstStringInfo& info)
{
    return AddItem<CMTCaptureString>(name, info, true);
}

CMTCaptureString* CMTSharedMetadata::AddConstStringItem(const char* name, const IConstStringInfo& info)
{
    return AddItem<CMTCaptureString>(name, info, false);
}

CMTCaptureCurve* CMTSharedMetadata::AddCurveItem(const char* name, const IConstCurveInfo& info)
{
    return AddItem<CMTCaptureCurve>(name, info, true);
}

CMTCaptureCurve* CMTSharedMetadata::AddConstCurveItem(const char* name, const IConstCurveInfo& info)
{
    return AddItem<CMTCaptureCurve>(name, info, false);
}

CMTCaptureSurface* CMTSharedMetadata::AddSurfaceItem(const char* name, const IConstSurfaceInfo& info)
{
    return AddItem<CMTCaptureSurface>(name, info, true);
}

CMTCaptureSurface* CMTSharedMetadata::AddConstSurfaceItem(const char* name, const IConstSurfaceInfo& info)
{
    return AddItem<CMTCaptureSurface>(name, info, false);
}

CMTCaptureCustomProperty* CMTSharedMetadata::AddCustomPropertyItem(const char* name,
                                                                   const IConstCustomPropertyInfo& info)
{
    return AddItem<CMTCaptureCustomProperty>(name, info, true);
}

CMTCaptureCustomProperty* CMTSharedMetadata::AddConstCustomPropertyItem(const char* name,
                                                                        const IConstCustomPropertyInfo& info)
{
    return AddItem<CMTCaptureCustomProperty>(name, info, false);
}

CMTCaptureParam* CMTSharedMetadata::AddLockedItem()
{
    return AddConstParamItem("locked", LockedInfo(1.0, "Item is Locked when loading presets"));
}

// Uses the same name as AddLockedItem, so whichever of the two runs first decides the item, and
// the later call returns null.
CMTCaptureParam* CMTSharedMetadata::SetLockedItem(bool locked)
{
    return AddParamItem("locked", LockedInfo(locked ? 1.0 : 0.0, "If true, item is Locked when loading presets"));
}

// The temporary info needs to last only for this call, since the item keeps a copy of it.
CMTCaptureString* CMTSharedMetadata::AddPersistenceContextItem(const char* contexts)
{
    return AddConstStringItem("persistence_context", CStringInfo("Persistence Context", "", contexts));
}

CMTCaptureString* CMTSharedMetadata::AddLockContextItem(const char* contexts)
{
    return AddStringItem("lock_context", CStringInfo("Lock Context", "", contexts));
}

void CMTSharedMetadata::AddFactory(const Runtime::IClonableNamedObjectsFactory& factory)
{
    // Created with the first factory. Until then the pointer stays null, which the copy
    // constructor, CreateObject, DeleteObject and BuildNamesIterator test for.
    if (!m_factories)
        m_factories = std::make_unique<CNamedObjectsFactoryAggregate>();
    m_factories->AddFactory(factory.Clone());
}

void CMTSharedMetadata::AddFileLoaderFactory(const char* name, const char* loaderClassGUID)
{
    // A temporary is enough here because AddFactory stores a clone.
    AddFactory(TRuntimeObjectFactory<IDynamicPropertyValueLoader>(name, loaderClassGUID));
}

void* CMTSharedMetadata::CreateObject(const char* name, const char* interfaceGUID)
{
    // A factory that returns an object for this name hides an item of the same name; a null result
    // falls through to the items.
    if (m_factories) {
        if (void* object = m_factories->CreateObject(name, interfaceGUID))
            return object;
    }
    return CNamedObjectsMTProxyFactory(&m_items, &m_invoker).CreateObject(name, interfaceGUID);
}

bool CMTSharedMetadata::DeleteObject(void* object, const char* interfaceGUID)
{
    if (m_factories && m_factories->DeleteObject(object, interfaceGUID))
        return true;
    // The proxy factory is made anew for each call, so the one that deletes a proxy is not the one
    // that created it.
    return CNamedObjectsMTProxyFactory(&m_items, &m_invoker).DeleteObject(object, interfaceGUID);
}

Containers::IConstValueIterator<const char*>* CMTSharedMetadata::BuildNamesIterator() const
{
    Containers::IConstValueIterator<const char*>* items = m_items.BuildNamesIterator();
    Containers::IConstValueIterator<const char*>* factories = m_factories ? m_factories->BuildNamesIterator() : nullptr;
    // The joining iterator is needed only when both lists exist. Otherwise the one that exists is
    // returned unwrapped.
    if (items != nullptr && factories != nullptr)
        return new Containers::TConstValueIteratorMux<const char*>(items, factories);
    return items != nullptr ? items : factories;
}

// Goes through the copy constructor, so it takes this object's lock while copying.
Runtime::IClonableNamedObjectsFactory* CMTSharedMetadata::Clone() const
{
    return new CMTSharedMetadata(*this);
}

} // namespace Zorvik::DataModel::Objects
