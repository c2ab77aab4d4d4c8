/*
 * Declares the registry of objects behind one skin and the switches that act on all of them
 * together. Objects are published by name in the main dictionary, and those to be saved or reached
 * by scripts are also listed in a dictionary of their own. Beside the names, the model keeps lists
 * of links, proxies and owned objects, through which Enable, Disconnect and Clear reach them
 * without knowing their types. The usual course is to set the factories, add the objects while the
 * model is disabled, enable it, and finally disconnect or clear it. Changes of state objects are
 * passed on through two events.
 */
#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/CModelObjectBuilder.h"
#include "Zorvik/SkinEngine/CAppObjectsDictionary.h"
#include "Zorvik/SkinEngine/CSkinModelExposure.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"

#include <boost/unordered_map.hpp>

#include <memory>
#include <vector>

namespace Zorvik::Core {
class IMessageLog;
}

namespace Zorvik::Runtime {
class CDynamicObject;
}

namespace Zorvik::Core {
class IRefreshTime;
}

namespace Zorvik::AppEngine {

// The data model of one loaded skin (see ISkinModel). A new model is disabled, empty and
// unnamed. Its registration lists (pausable links, disconnectables, proxies) never own; the
// owned list is destroyed first-added-first when the model is cleared. No lock: the model is
// used by the thread of its owner.
class CSkinModel : public virtual ISkinModel {
public:
    // Any argument may be null; none is owned.
    CSkinModel(System::ITimerProvider* timers, System::IThreadInvoker* invoker,
               DataModel::Objects::ICustomPropertyInitFactory* initFactory, Core::IMessageLog* log);
    // A copy would delete the same owned objects a second time, and its commands would be bound to
    // the wrong model.
    CSkinModel(const CSkinModel&) = delete;
    CSkinModel& operator=(const CSkinModel&) = delete;
    ~CSkinModel() override;

    // The log of the objects dictionary (duplicate ids, failed lookups); returns the previous one.
    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) { return m_objects.SetMessageLog(log); }

    // Disables the model, stops tracking state objects and disconnects every registered link.
    virtual void Disconnect();
    // Disconnects, empties the dictionaries, destroys the owned objects in the order handed
    // over and forgets the names; the model can be filled again.
    virtual void Clear();

    // Lists, without owning them, the parent model's objects under their names in the parent
    // (the parent model's name and a dot in front when it has one) that the filter accepts
    // (null: all), except the excluded roots and the names below them ("alive" excludes "alive"
    // and "alive.x"). False when a name was taken here.
    bool ExposeParentObjects(const ISkinModel& parent, const ISkinModelExposure* filter,
                             const std::vector<const char*>& excludedRoots);
    // Whether the name is one of the roots or a name below one ("alive" holds "alive" and
    // "alive.x", not "alive2").
    static bool IsNameBelowAnyRoot(const char* name, const std::vector<const char*>& roots);

    // Writes the values of the state objects as one entry, "state", which DeSerializeFrom reads
    // back under the same name.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // Returns whether the entry was read. The state is applied to the model in either case.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;
    bool IsEnabled() const override { return m_enabled; }
    Core::IEventProvider* GetEnableChangedEvent() override { return &m_enableChanged; }
    // Does nothing when the model is already in the state asked for, so listeners hear real
    // changes only.
    void Enable(bool enable) override;

    const char* GetName() const override { return m_name.GetString(); }
    void SetName(const char* name) override { m_name = name; }
    System::ITimerProvider* GetTimerProvider() override { return m_timers; }
    System::IThreadInvoker* GetThreadInvoker() override { return m_invoker; }
    DataModel::Objects::ICustomPropertyInitFactory* GetCustomPropertyInitFactory() override;
    // Returns the factory used until now, so that a caller can put it back after a temporary
    // change.
    DataModel::Objects::ICustomPropertyInitFactory* SetCustomPropertyInitFactory(
        DataModel::Objects::ICustomPropertyInitFactory* factory) override;
    // Returns the previous factory. An engine that already exists stays in use; the new factory
    // counts for the next one made, which after Clear is a fresh start.
    IAppScriptEngineFactory* SetScriptEngineFactory(IAppScriptEngineFactory* factory) override;
    IAppScriptEngine* GetScriptEngine() override;
    // Never makes an engine, unlike GetScriptEngine: null means that none has been asked for
    // successfully since the last Clear.
    IAppScriptEngine* FindScriptEngine() override { return m_scriptEngine; }
    // Covers the objects listed by AddStateObject; what is merely published is not part of the
    // saved state.
    bool StoreState(CModelState& state, const Containers::IConstNamedAttributes* context, bool incremental) override;
    // Pauses a running model for the duration and enables it again afterwards, so listeners of the
    // enable event hear two changes.
    bool RestoreState(CModelState& state) override;

    bool AddCaptureParam(const char* name, DataModel::Objects::CCaptureParam* object, Filter filter, bool owned) override;
    bool AddParam(const char* name, ICaptureParam* object, Filter filter, bool owned) override;
    bool AddConnectedParam(const char* name, TConnected<double, IConstParamInfo>* object, Filter filter, bool owned) override;
    bool AddParamProxy(const char* name, TProxy<IConstCaptureParam, ICaptureParam>* object, Filter filter, bool owned) override;
    bool AddParamTimerProxy(const char* name, TTimerProxy<IConstCaptureParam, ICaptureParam>* object, Filter filter,
                            bool owned) override;
    bool AddConstParam(const char* name, IConstCaptureParam* object, Filter filter, bool owned) override;
    bool AddConnectedConstParam(const char* name, TConstConnected<double, IConstParamInfo>* object, Filter filter,
                                bool owned) override;
    bool AddConstParamProxy(const char* name, TConstProxy<IConstCaptureParam>* object, Filter filter, bool owned) override;
    bool AddConstParamTimerProxy(const char* name, TConstTimerProxy<IConstCaptureParam>* object, Filter filter,
                                 bool owned) override;
    bool AddCurve(const char* name, ICaptureCurve* object, Filter filter, bool owned) override;
    bool AddCurveProxy(const char* name, TProxy<IConstCaptureCurve, ICaptureCurve>* object, Filter filter, bool owned) override;
    bool AddCurveTimerProxy(const char* name, TTimerProxy<IConstCaptureCurve, ICaptureCurve>* object, Filter filter,
                            bool owned) override;
    bool AddConstCurve(const char* name, IConstCaptureCurve* object, Filter filter, bool owned) override;
    bool AddConnectedConstCurve(const char* name, TConstConnected<const Math::IFunction&, IConstCurveInfo>* object,
                                Filter filter, bool owned) override;
    bool AddConstCurveProxy(const char* name, TConstProxy<IConstCaptureCurve>* object, Filter filter, bool owned) override;
    bool AddConstCurveTimerProxy(const char* name, TConstTimerProxy<IConstCaptureCurve>* object, Filter filter,
                                 bool owned) override;
    bool AddString(const char* name, ICaptureString* object, Filter filter, bool owned) override;
    bool AddConnectedString(const char* name, TConnected<const char*, IConstStringInfo>* object, Filter filter,
                            bool owned) override;
    bool AddStringProxy(const char* name, TProxy<IConstCaptureString, ICaptureString>* object, Filter filter,
                        bool owned) override;
    bool AddStringTimerProxy(const char* name, TTimerProxy<IConstCaptureString, ICaptureString>* object, Filter filter,
                             bool owned) override;
    bool AddConstString(const char* name, IConstCaptureString* object, Filter filter, bool owned) override;
    bool AddConnectedConstString(const char* name, TConstConnected<const char*, IConstStringInfo>* object, Filter filter,
                                 bool owned) override;
    bool AddConstStringProxy(const char* name, TConstProxy<IConstCaptureString>* object, Filter filter, bool owned) override;
    bool AddConstStringTimerProxy(const char* name, TConstTimerProxy<IConstCaptureString>* object, Filter filter,
                                  bool owned) override;
    bool AddSurface(const char* name, ICaptureSurface* object, Filter filter, bool owned) override;
    bool AddSurfaceProxy(const char* name, TProxy<IConstCaptureSurface, ICaptureSurface>* object, Filter filter,
                         bool owned) override;
    bool AddSurfaceTimerProxy(const char* name, TTimerProxy<IConstCaptureSurface, ICaptureSurface>* object, Filter filter,
                              bool owned) override;
    bool AddConstSurface(const char* name, IConstCaptureSurface* object, Filter filter, bool owned) override;
    bool AddConnectedConstSurface(const char* name, TConstConnected<const Math::IBinaryFunction&, IConstSurfaceInfo>* object,
                                  Filter filter, bool owned) override;
    bool AddConstSurfaceProxy(const char* name, TConstProxy<IConstCaptureSurface>* object, Filter filter, bool owned) override;
    bool AddConstSurfaceTimerProxy(const char* name, TConstTimerProxy<IConstCaptureSurface>* object, Filter filter,
                                   bool owned) override;
    bool AddCustomProperty(const char* name, ICaptureCustomProperty* object, Filter filter, bool owned) override;
    bool AddCustomPropertyProxy(const char* name, TProxy<IConstCaptureCustomProperty, ICaptureCustomProperty>* object,
                                Filter filter, bool owned) override;
    bool AddCustomPropertyTimerProxy(const char* name,
                                     TTimerProxy<IConstCaptureCustomProperty, ICaptureCustomProperty>* object,
                                     Filter filter, bool owned) override;
    bool AddConstCustomProperty(const char* name, IConstCaptureCustomProperty* object, Filter filter, bool owned) override;
    bool AddConstCustomPropertyProxy(const char* name, TConstProxy<IConstCaptureCustomProperty>* object, Filter filter,
                                     bool owned) override;
    bool AddConstCustomPropertyTimerProxy(const char* name, TConstTimerProxy<IConstCaptureCustomProperty>* object,
                                          Filter filter, bool owned) override;
    bool AddAction(const char* name, DataModel::Objects::IConstAction* object, Filter filter, bool owned) override;
    bool AddConnectedAction(const char* name, DataModel::Objects::IConstAction* object, Filter filter, bool owned) override;
    bool AddConnectedConstCollection(const char* name, DataModel::IConstCollection* object, Filter filter,
                                     bool owned) override;
    bool AddConnectedCollection(const char* name, DataModel::ICollection* object, Filter filter, bool owned) override;
    bool AddEvent(const char* name, Core::IEventProvider* object, Filter filter, bool owned) override;
    bool AddConnectedObjectsGroup(const char* name, DataModel::IObjectsGroup* object, Filter filter, bool owned) override;
    bool AddConnectedConstObjectsGroup(const char* name, DataModel::IConstObjectsGroup* object, Filter filter,
                                       bool owned) override;

    // Null is ignored. A link added to a disabled model is paused at once. Disconnect also reaches
    // these links, so they need no second entry through AddDisconnectable.
    void AddPausable(DataModel::IDisconnectAndPause* link, bool owned) override;
    // Null is ignored. With owned set, the object is also destroyed by Clear; otherwise it must
    // stay alive until it is removed from the list or the model is disconnected.
    void AddDisconnectable(Core::IDisconnect* object, bool owned) override;
    // To be called before an object that the model does not own is destroyed, as Disconnect would
    // otherwise call into it.
    void RemoveDisconnectable(Core::IDisconnect* object) override;
    // Takes over the object and returns true; null is refused with false. The object is deleted
    // through Core::IDestroy by Clear.
    bool AddOwnedObject(Core::IDestroy* object) override;
    ISkinModelExposure* GetUsedNames() override { return &m_usedNames; }
    ISkinModelExposure* GetScriptNames() override { return &m_scriptNames; }
    // Passes the switch on to the proxies registered at this moment. It is not remembered, so a
    // proxy added later is not affected by it.
    void EnableProxyUpdates(bool enable) override;
    // A null object is looked up by name among the published ones. False means that none was found
    // or that the state dictionary refused the name; with track set, its changes raise the tracked
    // event too.
    bool AddStateObject(const char* name, Runtime::IDynamicObject* object, bool track) override;
    // A null object is looked up in the same way as for a state object, and false means that none
    // was found. Script objects are not watched for changes.
    bool AddScriptObject(const char* name, Runtime::IDynamicObject* object) override;
    const IConstAppObjectsDictionary* GetScriptObjects() const override { return &m_scriptObjects; }
    IAppObjectsDictionary* GetScriptObjects() override { return &m_scriptObjects; }
    const IConstAppObjectsDictionary* GetStateObjects() const override { return &m_stateObjects; }
    IAppObjectsDictionary* GetStateObjects() override { return &m_stateObjects; }
    const IConstAppObjectsDictionary* GetObjects() const override { return &m_objects; }
    IAppObjectsDictionary* GetObjects() override { return &m_objects; }
    // Takes the name out of all three dictionaries and stops the tracking. True when the main
    // dictionary held it.
    bool RemoveObject(const char* name) override;
    // Raised when a state object or a saved item of its metadata changes, whether it was added
    // with tracking or not.
    Core::IEventProvider* GetStateChangedEvent() override { return &m_stateChanged; }
    // Raised for the state objects added with track set, so a change of one of these raises both
    // events.
    Core::IEventProvider* GetTrackedStateChangedEvent() override { return &m_trackedStateChanged; }

    // Hands an object of any type to the owned list.
    template <class T> void Own(T* object);
    // Hands over an object made from another one's description (a metadata item): it is
    // destroyed before the owned list, newest first, so it never outlives what it was made from.
    template <class T> void OwnDependent(T* object);
    const DataModel::CModelObjectBuilder& GetObjectBuilder() const { return m_builder; }

private:
    // Defined in the source file only. The map below owns such records through unique_ptr, which
    // needs the full type to delete them, so the model's constructor and destructor have to stay
    // in that file.
    class CMetadataHelper;
    // One exposure: build the dynamic object, own the object when asked, its descriptions and
    // sub-objects, and what to register when the name was accepted and published.
    template <class Build, class OwnObject, class Descriptions, class SubObjects, class Accepted>
    bool Expose(const char* name, Filter filter, bool owned, Build build, OwnObject own, Descriptions descriptions,
                SubObjects subObjects, Accepted accepted);
    template <class IConst, class I> bool ExposeCapture(const char* name, I* object, Filter filter, bool owned,
                                                        Core::IRefreshTime* refresh, DataModel::IProxyValueUpdate* proxy,
                                                        Core::IDisconnect* connection);
    template <class C> bool ExposeCollection(const char* name, C* object, Filter filter, bool owned);
    // A null filter lets all names through; otherwise the name must be in the filter.
    bool Accepts(Filter filter, const char* name) const { return filter == nullptr || filter->HasName(name); }
    using HelperMap = boost::unordered_map<const Runtime::IDynamicObject*, std::unique_ptr<CMetadataHelper>>;

    void Track(Runtime::IDynamicObject& object, bool track);
    void Untrack(Runtime::IDynamicObject& object);
    // Calls itself for metadata that has metadata of its own, so it relies on the descriptions not
    // leading back to themselves.
    std::unique_ptr<CMetadataHelper> BuildHelperChain(const DataModel::IConstObjectInfo& info, bool track);
    bool NotifyStateChanged();
    bool NotifyTrackedStateChanged();

    // Paused and resumed by Enable, and disconnected after the plain disconnectables.
    std::vector<DataModel::IDisconnectAndPause*> m_pausables;
    std::vector<Core::IDisconnect*> m_disconnectables;
    // Asked for a fresh value each time the model is enabled, before the links resume.
    std::vector<DataModel::IProxyValueUpdate*> m_proxies;
    std::vector<Core::IDestroy*> m_owned;
    // Destroyed from the back: with A added before B, B goes first, then A, then the objects in
    // m_owned.
    std::vector<Core::IDestroy*> m_dependents;
    // Keyed by the object's address. An entry must be gone before its object is destroyed, or a
    // new object at the same address would pass for one already tracked.
    HelperMap m_metadataHelpers;
    System::ITimerProvider* m_timers;
    System::IThreadInvoker* m_invoker;
    // Starts without a log, as the script dictionary does; the log given to the model goes to
    // m_objects.
    CAppObjectsDictionary m_stateObjects{nullptr};
    CAppObjectsDictionary m_scriptObjects{nullptr};
    CAppObjectsDictionary m_objects;
    Core::CCharString m_name;
    Core::CEventProvider m_trackedStateChanged;
    Core::CEventProvider m_stateChanged;
    Core::CEventProvider m_enableChanged;
    // Bound to this model and added as a listener to foreign events. Track adds it and Untrack
    // must take it off again before the model goes, or an object that outlives the model would
    // call into it.
    Core::TCommand<CSkinModel> m_stateChange;
    Core::TCommand<CSkinModel> m_trackedStateChange;
    // Starts false, so that links registered during filling wait until the first Enable(true).
    bool m_enabled = false;
    CSkinModelExposure m_usedNames;
    CSkinModelExposure m_scriptNames;
    // Not owned and kept through Clear, so it must remain valid for as long as the model may be
    // asked for an engine.
    IAppScriptEngineFactory* m_scriptEngineFactory = nullptr;
    // Null until first asked for. Its lifetime is held by m_owned, so this pointer is never
    // deleted directly.
    IAppScriptEngine* m_scriptEngine = nullptr;
    DataModel::CModelObjectBuilder m_builder;
};

} // namespace Zorvik::AppEngine

#include "Zorvik/CoreUtilities/TDestroyAdapter.h"

namespace Zorvik::AppEngine {

template <class T> void CSkinModel::Own(T* object)
{
    // The owned list holds Core::IDestroy pointers, and the adapter lets a type without that base
    // join it. Each object is to be handed over once: a second call would make a second adapter
    // for the same pointer. The adapter itself is never null, so the null check in AddOwnedObject
    // does not cover the object; callers such as AddPausable test it beforehand.
    AddOwnedObject(new CoreUtilities::TDestroyAdapter<T>(object));
}

template <class T> void CSkinModel::OwnDependent(T* object)
{
    // Kept apart from m_owned because that list is destroyed oldest first, which would take a
    // description away before the object made from it.
    m_dependents.push_back(new CoreUtilities::TDestroyAdapter<T>(object));
}

} // namespace Zorvik::AppEngine
