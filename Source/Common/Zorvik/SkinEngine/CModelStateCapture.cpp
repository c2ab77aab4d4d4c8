// Capture and Apply of the model state: between a dictionary of model objects and the lists.
#include "Zorvik/SkinEngine/CModelState.h"

#include "Zorvik/Containers/IConstIterator.h"
#include "Zorvik/Containers/IConstValueIterator.h"
#include "Zorvik/DataModel/CDataModelPersistencyPolicy.h"
#include "Zorvik/DataModel/ICollection.h"
#include "Zorvik/DataModel/IObjectsGroup.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/Objects/ICustomPropertyInit.h"
#include "Zorvik/DataModel/Objects/ICustomPropertyInitFactory.h"
#include "Zorvik/Runtime/CDynamicObjectsDictionary.h"
#include "Zorvik/Runtime/IClonableNamedObjectsFactory.h"
#include "Zorvik/Runtime/InterfaceOf.h"
#include "Zorvik/Serialization/IValueSerializable.h"
#include "Zorvik/SkinEngine/CMetadataItemPersistentProxy.h"

#include <memory>
#include <string>
#include <unordered_set>

namespace Zorvik::AppEngine {

namespace {

using namespace DataModel::Objects;
using Containers::IConstNamedAttributes;
using DataModel::ICollection;
using DataModel::IConstObjectInfo;
using DataModel::IObjectsGroup;
using Runtime::IConstDynamicObjectsDictionary;
using Runtime::IDynamicObject;
using Runtime::InterfaceOf;

// Entry names are the object's name plus an ending, such as "Bands.count" or "Bands.meta". Apply
// cuts the ending off by sizeof - 1, which leaves out the terminating zero: 6 characters for the
// first, 5 for the second.
constexpr char CountSuffix[] = ".count";
constexpr char MetaSuffix[] = ".meta";

const DataModel::IDataModelPersistencyPolicy& Policy() { return *DataModel::CDataModelPersistencyPolicy::GetInstance(); }

// The object's name with a suffix removed by length; empty when it is shorter.
std::string WithoutSuffix(const char* name, std::size_t suffixLength)
{
    const std::string text(name);
    // "Bands.count" has 11 characters, so a length of 6 gives "Bands". The ending's text is not
    // compared, so pass only names from the list that uses that suffix.
    return text.size() >= suffixLength ? text.substr(0, text.size() - suffixLength) : std::string();
}

// Metadata items of an object as model objects: those the policy lets a save (a load) take that
// can be written (read), each a proxy owned by the dictionary. True when any was added.
bool CollectMetadataItems(const Runtime::INamedObjectsFactory& metadata, Runtime::CDynamicObjectsDictionary& items,
                          const IConstNamedAttributes* context, bool saving)
{
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(metadata.BuildNamesIterator());
    if (!names)
        return false;
    bool added = false;
    for (names->MoveToBegin(); !names->IsAtEnd(); names->MoveNext()) {
        const char* name = names->GetValue();
        const bool allowed = saving ? Policy().ShouldSaveMetadataItem(context, &metadata, name)
                                    : Policy().ShouldLoadMetadataItem(context, &metadata, name);
        if (!allowed)
            continue;
        auto proxy = std::make_unique<CMetadataItemPersistentProxy>(name, metadata);
        // A save also asks the object policy about the proxy here. A load only needs a readable
        // item, because the nested state's Apply asks the load policy again for each value it
        // sets.
        const bool kept = saving ? InterfaceOf<Serialization::IValueSerializable>(*proxy) != nullptr
                                       && Policy().ShouldSaveObject(context, InterfaceOf<IConstObjectInfo>(*proxy))
                                 : InterfaceOf<Serialization::IValueDeSerialize>(*proxy) != nullptr;
        // AddObject stands on the left of || so that it runs for every kept proxy. With the
        // operands swapped, nothing would be added after the first success.
        if (kept)
            added = items.AddObject(name, proxy.release(), true) || added;
    }
    return added;
}

const Runtime::INamedObjectsFactory* MetadataOf(const IDynamicObject& object)
{
    // Null covers both an object without a description and a description without metadata, so
    // callers need a single test.
    const auto* info = InterfaceOf<IConstObjectInfo>(object);
    return info != nullptr ? info->GetMetadata() : nullptr;
}

// The object's capture interface I, when the policy lets the state's context save it.
template <class I>
const I* SavedInterface(const IDynamicObject& object, const IConstNamedAttributes* context)
{
    // The policy sees the description of this very interface, so an object that offers several can
    // have one saved and another left out.
    const I* capture = InterfaceOf<I>(object);
    return capture != nullptr && Policy().ShouldSaveObject(context, &capture->GetInfo()) ? capture : nullptr;
}

// The same for a load.
template <class I>
I* LoadedInterface(IDynamicObject* object, const IConstNamedAttributes* context)
{
    I* capture = InterfaceOf<I>(object);
    return capture != nullptr && Policy().ShouldLoadObject(context, &capture->GetInfo()) ? capture : nullptr;
}

template <class Item, class V>
void Append(std::list<Item>& list, const char* name, V value)
{
    // The item is made in the list first and filled there, so no item is copied or moved.
    list.emplace_back();
    list.back().SetName(name);
    list.back().GetValue() = value;
}

template <class Item, class I>
Item& AppendClone(std::list<Item>& list, const char* name, const I& value)
{
    // The state keeps a clone, so later changes to the model's own object do not reach the
    // snapshot. The returned reference stays valid while the list grows, as std::list never moves
    // its elements.
    list.emplace_back();
    list.back().SetName(name);
    list.back().SetObject(value.Clone());
    return list.back();
}

// Sets every capture interface the object offers to its description's default.
void ResetToDefaults(IDynamicObject& object)
{
    // The tests are independent, not a chain of else branches: an object that is both a parameter
    // and a string gets both defaults.
    if (auto* param = InterfaceOf<ICaptureParam>(object))
        param->SetValue(param->GetInfo().GetDefaultValue());
    if (auto* curve = InterfaceOf<ICaptureCurve>(object))
        curve->SetValue(curve->GetInfo().GetDefaultValue());
    if (auto* surface = InterfaceOf<ICaptureSurface>(object))
        surface->SetValue(surface->GetInfo().GetDefaultValue());
    if (auto* text = InterfaceOf<ICaptureString>(object))
        text->SetValue(text->GetInfo().GetDefaultValue());
    if (auto* property = InterfaceOf<ICaptureCustomProperty>(object))
        property->SetValue(property->GetInfo().GetDefaultValue());
}

template <class Item, class I>
void ApplyFunctions(const std::list<Item>& list, const IConstDynamicObjectsDictionary& dictionary,
                    const IConstNamedAttributes* context)
{
    for (const Item& item : list) {
        // An entry without a value object leaves the model's function as it is. Its name still
        // counts as stored in ResetAbsentObjects, so it is not set to the default either.
        if (item.GetObject() == nullptr)
            continue;
        if (I* capture = LoadedInterface<I>(dictionary.GetObject(item.GetName()), context))
            capture->SetValue(*item.GetObject());
    }
}

} // namespace

bool CModelState::Capture(const IConstDynamicObjectsDictionary& dictionary, const IConstNamedAttributes* context,
                          bool incremental)
{
    Clear();
    // The context has to be in m_context before the walk, because CaptureObject and the nested
    // captures read it from there, and a later Apply tests the policy with it.
    if (context != nullptr)
        m_context = *context;
    m_incremental = incremental;
    const std::unique_ptr<Containers::IConstIterator<IDynamicObject>> objects(dictionary.BuildConstIterator());
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(dictionary.BuildNamesIterator());
    // Objects and names come from two iterators and are paired by position alone, so both must
    // walk the dictionary in the same order and move together. The walk ends as soon as either one
    // does.
    if (objects && names) {
        // One walk: each list is sorted afterwards, so the counts need no pass of their own.
        for (objects->MoveToBegin(), names->MoveToBegin(); !objects->IsAtEnd() && !names->IsAtEnd();
             objects->MoveNext(), names->MoveNext())
            CaptureObject(names->GetValue(), *objects->GetItem());
    }
    SortByName();
    // CaptureObject has already connected the initialisers that the factory made, so the flag lets
    // the next Apply skip that step.
    m_customPropertyInitsBound = m_factory != nullptr;
    return m_customPropertyInitsBound;
}

// Files one object under every list it fits; a single object can give a count, a metadata state
// and several values. Groups and metadata recurse through Capture on a nested state.
void CModelState::CaptureObject(const char* name, const IDynamicObject& object)
{
    const IConstNamedAttributes* context = &m_context;
    // The count is taken without asking the policy, and ApplyCollectionCounts sets it without
    // asking as well.
    if (const auto* collection = InterfaceOf<ICollection>(object))
        Append(m_collectionCounts, (std::string(name) + CountSuffix).c_str(), collection->GetCount());
    if (const Runtime::INamedObjectsFactory* metadata = MetadataOf(object)) {
        Runtime::CDynamicObjectsDictionary items;
        // A nested state is added only when at least one item was kept, so objects without
        // persistent metadata leave no empty entry.
        if (CollectMetadataItems(*metadata, items, context, true)) {
            m_meta.emplace_back();
            m_meta.back().SetName((std::string(name) + MetaSuffix).c_str());
            CModelState& nested = m_meta.back().GetValue();
            // The factory must be set before the nested Capture, which makes its initialisers
            // during its own walk. Passing on the context and the incremental flag makes the
            // nested state apply by the same rules as this one.
            nested.SetCustomPropertyInitFactory(m_factory);
            nested.Capture(items, context, m_incremental);
        }
    }
    if (const auto* param = SavedInterface<ICaptureParam>(object, context))
        Append(m_params, name, param->GetValue());
    if (const auto* curve = SavedInterface<ICaptureCurve>(object, context))
        AppendClone(m_curves, name, curve->GetValue());
    if (const auto* surface = SavedInterface<ICaptureSurface>(object, context))
        AppendClone(m_surfaces, name, surface->GetValue());
    if (const auto* text = SavedInterface<ICaptureString>(object, context))
        Append(m_strings, name, text->GetValue());
    if (const auto* property = SavedInterface<ICaptureCustomProperty>(object, context)) {
        PropertyItem& item = AppendClone(m_properties, name, property->GetValue());
        // The initialiser is connected to the live property's description and handed to the item,
        // but not run: the clone was taken from a value already in use. ApplyProperties does run
        // the ones it makes.
        if (ICustomPropertyInit* init = m_factory != nullptr ? m_factory->Create() : nullptr) {
            init->Connect(&property->GetInfo());
            item.SetPostCreateCommand(init);
        }
    }
    if (const auto* group = InterfaceOf<IObjectsGroup>(object)) {
        // The policy's answer for the group covers its whole content; when it refuses, no object
        // inside is visited.
        if (Policy().ShouldSaveObject(context, &group->GetInfo())) {
            m_groups.emplace_back();
            m_groups.back().SetName(name);
            CModelState& nested = m_groups.back().GetValue();
            nested.SetCustomPropertyInitFactory(m_factory);
            nested.Capture(group->GetObjects(), context, m_incremental);
        }
    }
}

// Works from the structure inwards: counts, then nested metadata and group states, then defaults
// for absent objects, then the values of this level. Each name is looked up afresh, so objects
// made by the count pass are found.
bool CModelState::Apply(const IConstDynamicObjectsDictionary& dictionary)
{
    const IConstNamedAttributes* context = &m_context;
    ApplyCollectionCounts(dictionary);
    for (StateItem& item : m_meta) {
        IDynamicObject* object = dictionary.GetObject(WithoutSuffix(item.GetName(), sizeof(MetaSuffix) - 1).c_str());
        const Runtime::INamedObjectsFactory* metadata = object != nullptr ? MetadataOf(*object) : nullptr;
        Runtime::CDynamicObjectsDictionary items;
        // The proxies are built anew for each Apply and live only for this round of the loop. When
        // the load policy keeps none, the nested state is not applied, so it resets nothing
        // either.
        if (metadata != nullptr && CollectMetadataItems(*metadata, items, context, false))
            item.GetValue().Apply(items);
    }
    for (StateItem& item : m_groups) {
        if (auto* group = LoadedInterface<IObjectsGroup>(dictionary.GetObject(item.GetName()), context))
            item.GetValue().Apply(group->GetObjects());
    }
    // Defaults go in before the stored values. If setting a default changes another object, that
    // object's stored value is still written last.
    if (!m_incremental)
        ResetAbsentObjects(dictionary);
    for (const ParamItem& item : m_params) {
        if (auto* param = LoadedInterface<ICaptureParam>(dictionary.GetObject(item.GetName()), context))
            param->SetValue(item.GetValue());
    }
    ApplyFunctions<CurveItem, ICaptureCurve>(m_curves, dictionary, context);
    ApplyFunctions<SurfaceItem, ICaptureSurface>(m_surfaces, dictionary, context);
    for (const StringItem& item : m_strings) {
        if (auto* text = LoadedInterface<ICaptureString>(dictionary.GetObject(item.GetName()), context))
            text->SetValue(item.GetValue().GetString());
    }
    ApplyProperties(dictionary);
    m_customPropertyInitsBound = m_factory != nullptr;
    return m_customPropertyInitsBound;
}

// True when a pass ends without moving a count, false when all 65 passes (the first and 64
// restarts) moved one. Example: A=4 and B=2 are stored, and setting A pushes B to 4. The second
// pass sets B back to 2, the third moves nothing and returns true.
bool CModelState::ApplyCollectionCounts(const IConstDynamicObjectsDictionary& dictionary) const
{
    // A count change can change the counts of other collections, so the pass starts again after
    // each change; counts that keep feeding each other stop it after a bounded number of rounds.
    for (int restarts = 0; restarts <= MaxCountPassRestarts; ++restarts) {
        bool changed = false;
        for (const CountItem& item : m_collectionCounts) {
            const std::string name = WithoutSuffix(item.GetName(), sizeof(CountSuffix) - 1);
            auto* collection = InterfaceOf<ICollection>(dictionary.GetObject(name.c_str()));
            if (collection == nullptr || collection->GetCount() == item.GetValue())
                continue;
            // A collection may hold the count in its range: only a count that moved restarts the
            // pass, so that one held count does not keep the later ones from being applied.
            const int before = collection->GetCount();
            // With 12 stored and a collection that stops at 8, a count already at 8 stays there.
            // It does not count as a change, and the loop goes on to the next entry.
            collection->SetCount(item.GetValue());
            if (collection->GetCount() != before) {
                changed = true;
                // The next pass starts from the first entry again, since this change may have
                // disturbed a count that was already right.
                break;
            }
        }
        if (!changed)
            return true;
    }
    return false;
}

void CModelState::ResetAbsentObjects(const IConstDynamicObjectsDictionary& dictionary) const
{
    std::unordered_set<std::string> stored;
    // Works for every list because each item type has GetName. The set holds std::string copies,
    // so the later lookup compares text and not pointers, and a name found in two lists is kept
    // once.
    const auto keep = [&stored](const auto& list) {
        for (const auto& item : list)
            stored.insert(item.GetName());
    };
    keep(m_params);
    keep(m_curves);
    keep(m_surfaces);
    keep(m_strings);
    keep(m_properties);
    keep(m_collectionCounts);
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(dictionary.BuildNamesIterator());
    if (!names)
        return;
    for (names->MoveToBegin(); !names->IsAtEnd(); names->MoveNext()) {
        // One stored value of any kind protects the whole object: its other capture interfaces are
        // not reset either.
        if (stored.count(names->GetValue()) != 0)
            continue;
        IDynamicObject* object = dictionary.GetObject(names->GetValue());
        if (object != nullptr && Policy().ShouldLoadObject(&m_context, InterfaceOf<IConstObjectInfo>(*object)))
            ResetToDefaults(*object);
    }
}

void CModelState::ApplyProperties(const IConstDynamicObjectsDictionary& dictionary)
{
    for (PropertyItem& item : m_properties) {
        // The policy is asked only at the end, not through LoadedInterface, so that a value this
        // context may not load still gets its initialiser connected. Apply marks the whole state
        // as bound afterwards.
        auto* property = InterfaceOf<ICaptureCustomProperty>(dictionary.GetObject(item.GetName()));
        if (property == nullptr)
            continue;
        // Skipped after a Capture with a factory, which did the connecting itself; it runs again
        // once the initialisers have been renewed unconnected.
        if (!m_customPropertyInitsBound && m_factory != nullptr) {
            if (ICustomPropertyInit* init = m_factory->Create()) {
                init->Connect(&property->GetInfo());
                item.SetPostCreateCommand(init);
                // The order matters: the initialiser needs the description before it runs, and it
                // must run before SetValue below passes the value to the property.
                init->Execute(item.GetObject());
            }
        }
        if (item.GetObject() != nullptr && Policy().ShouldLoadObject(&m_context, &property->GetInfo()))
            property->SetValue(*item.GetObject());
    }
}

} // namespace Zorvik::AppEngine
