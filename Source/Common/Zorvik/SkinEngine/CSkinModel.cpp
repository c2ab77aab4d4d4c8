/*
 * Runs the life of a filled skin model: switching its links on and off, watching its state
 * objects, saving and restoring their values, and taking everything down. Track hangs the model's
 * two commands on a state object and on its persistent metadata, and the changes come out through
 * the two state events. Restoring and disconnecting both go through Enable, so that links are
 * paused while values move or connections end. Clear leads back to an empty model in a fixed
 * order: links, dictionaries, dependents, then owned objects.
 */
#include "Zorvik/SkinEngine/CSkinModel.h"

#include "Zorvik/Core/IDisconnect.h"
#include "Zorvik/CoreUtilities/CCallbackHelper.h"
#include "Zorvik/DataModel/CDataModelPersistencyPolicy.h"
#include "Zorvik/DataModel/ICollection.h"
#include "Zorvik/DataModel/IConstObjectInfo.h"
#include "Zorvik/DataModel/IDisconnectAndPause.h"
#include "Zorvik/DataModel/IProxyValueUpdate.h"
#include "Zorvik/DataModel/TMetadataItem.h"
#include "Zorvik/Runtime/IClonableNamedObjectsFactory.h"
#include "Zorvik/Runtime/InterfaceOf.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IValueSerializable.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/SkinEngine/CModelState.h"
#include "Zorvik/SkinEngine/IAppScriptEngine.h"

#include <algorithm>
#include <cstring>

namespace Zorvik::AppEngine {

using Runtime::IDynamicObject;
using Runtime::InterfaceOf;

// One persistent metadata item of a state object: the model hears its changes for as long as
// the record lives. Destroying a record removes the listeners, then the item, then the records
// of the item's own metadata, then the next record.
class CSkinModel::CMetadataHelper {
public:
    CMetadataHelper(const Runtime::INamedObjectsFactory* metadata, const char* name) : item(metadata, name) {}
    // The callbacks refer to the item's event, so they are dropped while the item still exists.
    // After this body the members go in reverse order of declaration, so next and nested are
    // destroyed before item.
    ~CMetadataHelper()
    {
        trackedChange.reset();
        change.reset();
    }

    DataModel::TMetadataItem<Core::IValueChangedEventProvider> item;
    std::unique_ptr<CoreUtilities::CCallbackHelper> trackedChange;
    std::unique_ptr<CoreUtilities::CCallbackHelper> change;
    // The records form a tree: nested leads to the metadata of this item, next to the following
    // item of the same owner.
    std::unique_ptr<CMetadataHelper> nested;
    std::unique_ptr<CMetadataHelper> next;
};

CSkinModel::CSkinModel(System::ITimerProvider* timers, System::IThreadInvoker* invoker,
                       DataModel::Objects::ICustomPropertyInitFactory* initFactory, Core::IMessageLog* log)
    : m_metadataHelpers(16),
      m_timers(timers),
      m_invoker(invoker),
      m_objects(log),
      m_stateChange(this, &CSkinModel::NotifyStateChanged),
      m_trackedStateChange(this, &CSkinModel::NotifyTrackedStateChanged),
      m_builder(DataModel::CDataModelPersistencyPolicy::GetInstance(), initFactory)
{
    m_metadataHelpers.max_load_factor(1.0f);
}

CSkinModel::~CSkinModel()
{
    // Virtual calls from a destructor reach this class's versions, not those of a derived class.
    // Clear disconnects once more and then finds the registration lists empty.
    Disconnect();
    Clear();
}

bool CSkinModel::NotifyStateChanged()
{
    m_stateChanged.Notify();
    return true;
}

bool CSkinModel::NotifyTrackedStateChanged()
{
    m_trackedStateChanged.Notify();
    return true;
}

DataModel::Objects::ICustomPropertyInitFactory* CSkinModel::GetCustomPropertyInitFactory()
{
    return m_builder.GetContextProvider();
}

DataModel::Objects::ICustomPropertyInitFactory* CSkinModel::SetCustomPropertyInitFactory(
    DataModel::Objects::ICustomPropertyInitFactory* factory)
{
    DataModel::Objects::ICustomPropertyInitFactory* previous = m_builder.GetContextProvider();
    // The builder is replaced as a whole with its policy carried over, so the new factory serves
    // what is built from now on.
    m_builder = DataModel::CModelObjectBuilder(m_builder.GetPolicy(), factory);
    return previous;
}

IAppScriptEngineFactory* CSkinModel::SetScriptEngineFactory(IAppScriptEngineFactory* factory)
{
    IAppScriptEngineFactory* previous = m_scriptEngineFactory;
    m_scriptEngineFactory = factory;
    return previous;
}

IAppScriptEngine* CSkinModel::GetScriptEngine()
{
    // The engine is made at the first request that finds a factory. If the factory returns null
    // nothing is remembered, and the next request tries again.
    if (m_scriptEngine != nullptr || m_scriptEngineFactory == nullptr)
        return m_scriptEngine;
    m_scriptEngine = m_scriptEngineFactory->CreateScriptEngine();
    // Registered as owned, the engine is disconnected with the other links and destroyed by Clear,
    // which also resets the pointer.
    if (m_scriptEngine != nullptr)
        AddDisconnectable(m_scriptEngine, true);
    return m_scriptEngine;
}

void CSkinModel::Enable(bool enable)
{
    if (enable == m_enabled)
        return;
    if (enable) {
        // Proxies fetch their values before the links resume, and the flag and event come last, so
        // listeners find a model that is already running. Disabling goes the other way: listeners
        // are told first, then the links are paused.
        for (DataModel::IProxyValueUpdate* proxy : m_proxies)
            proxy->UpdateValue();
        for (DataModel::IDisconnectAndPause* link : m_pausables)
            link->Pause(false);
        m_enabled = true;
        m_enableChanged.Notify();
        return;
    }
    m_enabled = false;
    m_enableChanged.Notify();
    for (DataModel::IDisconnectAndPause* link : m_pausables)
        link->Pause(true);
}

void CSkinModel::AddPausable(DataModel::IDisconnectAndPause* link, bool owned)
{
    if (link == nullptr)
        return;
    // A model is normally filled while disabled. Its links then start paused and are released
    // together by Enable(true), not one by one against a half-filled model.
    if (!m_enabled)
        link->Pause(true);
    m_pausables.push_back(link);
    if (owned)
        Own(link);
}

void CSkinModel::AddDisconnectable(Core::IDisconnect* object, bool owned)
{
    if (object == nullptr)
        return;
    m_disconnectables.push_back(object);
    if (owned)
        Own(object);
}

void CSkinModel::RemoveDisconnectable(Core::IDisconnect* object)
{
    // Takes out each entry for the object, but only from this list: an object handed over as owned
    // is still destroyed by Clear.
    m_disconnectables.erase(std::remove(m_disconnectables.begin(), m_disconnectables.end(), object), m_disconnectables.end());
}

bool CSkinModel::AddOwnedObject(Core::IDestroy* object)
{
    if (object == nullptr)
        return false;
    m_owned.push_back(object);
    return true;
}

void CSkinModel::EnableProxyUpdates(bool enable)
{
    for (DataModel::IProxyValueUpdate* proxy : m_proxies)
        proxy->EnableUpdate(enable);
}

bool CSkinModel::StoreState(CModelState& state, const Containers::IConstNamedAttributes* context, bool incremental)
{
    return state.Capture(m_stateObjects, context, incremental);
}

bool CSkinModel::RestoreState(CModelState& state)
{
    // The model is disabled while the values are applied, so that paused links do not act on a
    // half-restored state. Enabling it again refreshes the proxies; a model that was disabled
    // before stays so.
    const bool wasEnabled = m_enabled;
    if (wasEnabled)
        Enable(false);
    const bool result = state.Apply(m_stateObjects);
    if (wasEnabled)
        Enable(true);
    return result;
}

bool CSkinModel::AddStateObject(const char* name, IDynamicObject* object, bool track)
{
    // A null object means the one already published under this name.
    if (object == nullptr)
        object = m_objects.GetObject(name);
    // Tracking starts only once the state dictionary has accepted the name, so a refused object
    // gets no listeners from this call.
    if (object == nullptr || !m_stateObjects.AddObject(name, object, false))
        return false;
    Track(*object, track);
    return true;
}

bool CSkinModel::AddScriptObject(const char* name, IDynamicObject* object)
{
    if (object == nullptr)
        object = m_objects.GetObject(name);
    if (object == nullptr)
        return false;
    m_scriptObjects.AddObject(name, object, false);
    return true;
}

// The event whose changes alter the object's saved value: its value-changed event, else the
// changed event of a collection.
static Core::IEventProvider* StateEventOf(IDynamicObject& object)
{
    if (auto* value = InterfaceOf<Core::IValueChangedEventProvider>(object))
        return value->GetValueChangedEvent();
    if (auto* collection = InterfaceOf<DataModel::ICollection>(object))
        return collection->GetChangedEvent();
    return nullptr;
}

// Listens to the object's own event and to those of its persistent metadata. The plain state event
// hears both in any case; the tracked one is added only on request.
void CSkinModel::Track(IDynamicObject& object, bool track)
{
    if (Core::IEventProvider* event = StateEventOf(object)) {
        event->AddListener(&m_stateChange);
        if (track)
            event->AddListener(&m_trackedStateChange);
    }
    const auto* info = InterfaceOf<DataModel::IConstObjectInfo>(object);
    // An object listed under a second name already has its records, and they are not built again.
    if (info == nullptr || m_metadataHelpers.find(&object) != m_metadataHelpers.end())
        return;
    if (std::unique_ptr<CMetadataHelper> chain = BuildHelperChain(*info, track))
        m_metadataHelpers.emplace(&object, std::move(chain));
}

// Builds one record for each metadata item that can be saved and that either reports changes or
// has such items below it. Of three items, one with an event, one that is not serializable and one
// with neither event nor nested records, only the first is kept. Returns null when nothing
// qualifies, and Track then stores no entry.
std::unique_ptr<CSkinModel::CMetadataHelper> CSkinModel::BuildHelperChain(const DataModel::IConstObjectInfo& info, bool track)
{
    const Runtime::INamedObjectsFactory* metadata = info.GetMetadata();
    if (metadata == nullptr)
        return nullptr;
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(metadata->BuildNamesIterator());
    if (names == nullptr)
        return nullptr;
    std::unique_ptr<CMetadataHelper> head;
    CMetadataHelper* last = nullptr;
    for (names->MoveToBegin(); !names->IsAtEnd(); names->MoveNext()) {
        const char* name = names->GetValue();
        // An item that is not serializable is left out together with any metadata below it.
        if (!DataModel::TMetadataItem<Serialization::IValueSerializable>(metadata, name))
            continue;
        auto record = std::make_unique<CMetadataHelper>(metadata, name);
        if (record->item) {
            record->change = std::make_unique<CoreUtilities::CCallbackHelper>(record->item->GetValueChangedEvent(), &m_stateChange);
            if (track)
                record->trackedChange = std::make_unique<CoreUtilities::CCallbackHelper>(record->item->GetValueChangedEvent(),
                                                                                         &m_trackedStateChange);
        }
        if (DataModel::TMetadataItem<DataModel::IConstObjectInfo> description{metadata, name})
            record->nested = BuildHelperChain(*description.Get(), track);
        // An item without an event of its own is still kept when it has nested records, since they
        // hang from it.
        if (!record->item && record->nested == nullptr)
            continue;
        // The plain pointer is taken before the move, which leaves record empty; it is the place
        // where the next record is attached.
        CMetadataHelper* added = record.get();
        if (last == nullptr)
            head = std::move(record);
        else
            last->next = std::move(record);
        last = added;
    }
    return head;
}

void CSkinModel::Untrack(IDynamicObject& object)
{
    if (Core::IEventProvider* event = StateEventOf(object)) {
        // Both commands are taken off, whether or not the object was added with tracking.
        event->RemoveListener(&m_stateChange);
        event->RemoveListener(&m_trackedStateChange);
    }
    m_metadataHelpers.erase(&object);
}

bool CSkinModel::RemoveObject(const char* name)
{
    // Untracking needs the object itself, so it comes before the name leaves the main dictionary.
    if (IDynamicObject* object = m_objects.GetObject(name))
        Untrack(*object);
    m_scriptObjects.RemoveObject(name);
    m_stateObjects.RemoveObject(name);
    // The answer is whether the name was held before this call. The owned list is not touched, so
    // an owned object lives on until Clear.
    const bool held = m_objects.GetObject(name) != nullptr;
    m_objects.RemoveObject(name);
    return held;
}

bool CSkinModel::IsNameBelowAnyRoot(const char* name, const std::vector<const char*>& roots)
{
    return std::any_of(roots.begin(), roots.end(), [name](const char* root) {
        const std::size_t length = std::strlen(root);
        // Equal first characters mean that the name is at least as long as the root, so reading
        // name[length] stays within the string. An empty root matches only an empty name or one
        // that starts with a dot.
        return std::strncmp(name, root, length) == 0 && (name[length] == '\0' || name[length] == '.');
    });
}

bool CSkinModel::ExposeParentObjects(const ISkinModel& parent, const ISkinModelExposure* filter,
                                     const std::vector<const char*>& excludedRoots)
{
    const IConstAppObjectsDictionary* objects = parent.GetObjects();
    if (objects == nullptr)
        return true;
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(objects->BuildNamesIterator());
    if (names == nullptr)
        return true;
    // An object "gain" of a parent named "Main" is listed as "Main.gain". The filter and the
    // excluded roots are compared with that full name, while the lookup in the parent uses the
    // bare one.
    Core::CCharString prefix(parent.GetName());
    if (prefix.GetLength() > 0)
        prefix.Append(".");
    bool result = true;
    for (names->MoveToBegin(); !names->IsAtEnd(); names->MoveNext()) {
        Core::CCharString name(prefix);
        name.Append(names->GetValue());
        if (filter != nullptr && !filter->HasName(name.GetString()))
            continue;
        if (IsNameBelowAnyRoot(name.GetString(), excludedRoots))
            continue;
        IDynamicObject* object = objects->GetObject(names->GetValue());
        // The result comes last in the chain, so after one failure the remaining names are still
        // added while the answer stays false.
        result = object != nullptr && m_objects.AddObject(name.GetString(), object, false) && result;
    }
    return result;
}

bool CSkinModel::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    CModelState state(m_builder.GetContextProvider());
    // The cast of the stream's context is unchecked: whoever sets a context must supply named
    // attributes. The state captured here is a full one, not an incremental one.
    const_cast<CSkinModel*>(this)->StoreState(state, static_cast<const Containers::IConstNamedAttributes*>(stream.GetContext()), false);
    return stream.WriteObject("state", state);
}

bool CSkinModel::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    CModelState state(m_builder.GetContextProvider());
    // An incremental read starts from the model's present state, captured before the stream is
    // read into it.
    if (stream.IsIncremental())
        StoreState(state, static_cast<const Containers::IConstNamedAttributes*>(stream.GetContext()), true);
    const bool read = stream.ReadObject("state", state);
    // After a failed full read the state is emptied, so that no partly read values are applied. An
    // incremental one keeps what it holds, and in both cases the state is still restored.
    if (!read && !stream.IsIncremental())
        state.Clear();
    RestoreState(state);
    return read;
}

void CSkinModel::Disconnect()
{
    // Comes first, while the pausable links are still listed, so that they are paused before
    // anything is taken apart.
    Enable(false);
    std::unique_ptr<Containers::IIterator<IDynamicObject>> states(m_stateObjects.BuildIterator());
    if (states != nullptr) {
        // The listeners come off while the state dictionary still names its objects; Clear empties
        // it only afterwards.
        for (states->MoveToBegin(); !states->IsAtEnd(); states->MoveNext())
            Untrack(*states->GetItem());
    }
    m_metadataHelpers.clear();
    // The lists are walked directly, so a Disconnect called here must not register or remove
    // entries in them: that would invalidate the iteration.
    for (Core::IDisconnect* object : m_disconnectables)
        object->Disconnect();
    for (DataModel::IDisconnectAndPause* link : m_pausables)
        link->Disconnect();
    // With the lists empty a second call finds no links left, so Disconnect may be repeated.
    m_pausables.clear();
    m_disconnectables.clear();
    m_proxies.clear();
}

void CSkinModel::Clear()
{
    Disconnect();
    // The dictionaries are emptied before the objects they name are destroyed, so that no lookup
    // can reach a deleted object.
    m_scriptObjects.RemoveAllObjects();
    m_stateObjects.RemoveAllObjects();
    m_objects.RemoveAllObjects();
    // Objects made from the descriptions of owned objects go first, newest first.
    std::vector<Core::IDestroy*> dependents;
    dependents.swap(m_dependents);
    for (auto object = dependents.rbegin(); object != dependents.rend(); ++object)
        delete *object;
    // Taken out first: a destroyed object may hand the model further objects.
    std::vector<Core::IDestroy*> owned;
    owned.swap(m_owned);
    for (Core::IDestroy* object : owned)
        delete object;
    m_usedNames.Clear();
    m_scriptNames.Clear();
    // The engine went with the owned objects. A null pointer lets GetScriptEngine make a new one,
    // as the factory is kept.
    m_scriptEngine = nullptr;
}

} // namespace Zorvik::AppEngine
