#pragma once

#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/Runtime/CDynamicObjectsDictionary.h"
#include "Zorvik/Runtime/IClonableNamedObjectsFactory.h"
#include "Zorvik/System/CMutexThreadInvoker.h"

#include <memory>

namespace Zorvik::DataModel::Objects {

class CMTCaptureParam;
class CMTCaptureString;
class CMTCaptureCurve;
class CMTCaptureSurface;
class CMTCaptureCustomProperty;
class CNamedObjectsFactoryAggregate;

// The metadata of an object description: named items (thread-safe capture objects sharing one
// lock) and further factories, such as file loaders. Other threads reach the items through
// proxies (CreateObject) whose calls run under that lock. Items and factories are added
// before the metadata is shared; a description keeps its own clone of it.
class CMTSharedMetadata : public virtual Runtime::IClonableNamedObjectsFactory {
public:
    CMTSharedMetadata();
    // Copies the factories and every item, with its form and its current value, under the
    // other's lock.
    CMTSharedMetadata(const CMTSharedMetadata& other);
    CMTSharedMetadata& operator=(const CMTSharedMetadata&) = delete;
    ~CMTSharedMetadata() override;

    // Each adds an item whose description is a copy of the given one and whose value is its
    // default. Null when the name is taken: the first item of a name stays.
    CMTCaptureParam* AddParamItem(const char* name, const IConstParamInfo& info);
    CMTCaptureParam* AddConstParamItem(const char* name, const IConstParamInfo& info);
    CMTCaptureString* AddStringItem(const char* name, const IConstStringInfo& info);
    CMTCaptureString* AddConstStringItem(const char* name, const IConstStringInfo& info);
    CMTCaptureCurve* AddCurveItem(const char* name, const IConstCurveInfo& info);
    CMTCaptureCurve* AddConstCurveItem(const char* name, const IConstCurveInfo& info);
    CMTCaptureSurface* AddSurfaceItem(const char* name, const IConstSurfaceInfo& info);
    CMTCaptureSurface* AddConstSurfaceItem(const char* name, const IConstSurfaceInfo& info);
    CMTCaptureCustomProperty* AddCustomPropertyItem(const char* name, const IConstCustomPropertyInfo& info);
    CMTCaptureCustomProperty* AddConstCustomPropertyItem(const char* name, const IConstCustomPropertyInfo& info);

    // "locked": read-only at 1 ("On"), or writable with the given default.
    CMTCaptureParam* AddLockedItem();
    CMTCaptureParam* SetLockedItem(bool locked);
    // "persistence_context" (read-only) and "lock_context" (writable), with the given lists.
    CMTCaptureString* AddPersistenceContextItem(const char* contexts);
    CMTCaptureString* AddLockContextItem(const char* contexts);

    // Adds a clone of the factory; the caller keeps its own.
    void AddFactory(const Runtime::IClonableNamedObjectsFactory& factory);
    // A factory of file loaders of that name, made of the registered class loaderClassGUID.
    void AddFileLoaderFactory(const char* name, const char* loaderClassGUID);

    // A factory's object first; else a new proxy of the item of that name for that interface.
    void* CreateObject(const char* name, const char* interfaceGUID) override;
    bool DeleteObject(void* object, const char* interfaceGUID) override;
    // The item names, then the factories' names; null when there are neither.
    Containers::IConstValueIterator<const char*>* BuildNamesIterator() const override;
    IClonableNamedObjectsFactory* Clone() const override;

private:
    template <class C, class IInfo>
    C* AddItem(const char* name, const IInfo& info, bool writable);
    template <class I>
    bool CopyItem(const char* name, Runtime::IDynamicObject& source);
    bool CopyAnyItem(const char* name, Runtime::IDynamicObject& item);

    // Its lock is the one lock of every item.
    mutable System::CMutexThreadInvoker m_invoker;
    Runtime::CDynamicObjectsDictionary m_items;
    std::unique_ptr<CNamedObjectsFactoryAggregate> m_factories;
};

} // namespace Zorvik::DataModel::Objects
