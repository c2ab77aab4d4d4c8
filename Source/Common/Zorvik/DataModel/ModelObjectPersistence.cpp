/*
 * Saves and loads model objects by name, pairing each value with a sibling entry for its metadata
 * while a policy decides what passes. Dictionary and group walks come down to the same per-object
 * call, which handles the metadata first and lets that step's answer decide whether the value
 * follows. Metadata items take the same metadata step themselves, so the recursion goes as deep as
 * their descriptions nest. No state outlives a call; the policy's context travels with the stream.
 * The remaining functions test marks in the metadata, reset objects and find an object's data
 * kind.
 */
#include "Zorvik/DataModel/ModelObjectPersistence.h"

#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/DataModel/IConstObjectInfo.h"
#include "Zorvik/DataModel/IDataModelPersistencyPolicy.h"
#include "Zorvik/DataModel/IObjectsGroup.h"
#include "Zorvik/DataModel/Objects/CEmptyDynamicPropertyValue.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/DataModel/TMetadataItem.h"
#include "Zorvik/Runtime/IClonableNamedObjectsFactory.h"
#include "Zorvik/Runtime/IConstDynamicObjectsDictionary.h"
#include "Zorvik/Runtime/IDynamicObject.h"
#include "Zorvik/Runtime/InterfaceOf.h"
#include "Zorvik/Serialization/CEmptyDataObject.h"
#include "Zorvik/Serialization/CReadDataStreamAttribute.h"
#include "Zorvik/Serialization/CWriteDataStreamAttribute.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/Serialization/IValueSerializable.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorvik::DataModel {

namespace {

using Containers::IConstNamedAttributes;
using Containers::IConstValueIterator;
using Runtime::INamedObjectsFactory;
using Runtime::TInterfaceGUID;
using Serialization::IReadDataStream;
using Serialization::IValueDeSerialize;
using Serialization::IValueSerializable;
using Serialization::IWriteDataStream;

constexpr char MetadataSuffix[] = ".meta";

// The cast is unchecked, so the stream must have been given exactly an IConstNamedAttributes
// pointer; a null context stays null.
const IConstNamedAttributes* ContextOf(void* context) { return static_cast<const IConstNamedAttributes*>(context); }

using Runtime::InterfaceOf;

// An object "gain" keeps its metadata under "gain.meta".
Core::CCharString MetadataEntryName(const char* name)
{
    Core::CCharString entry(name);
    entry.Append(MetadataSuffix);
    return entry;
}

// Calls visit(name) on every metadata name in the factory's order until it answers true.
template <class F>
bool AnyMetadataName(const INamedObjectsFactory& metadata, F visit)
{
    const std::unique_ptr<IConstValueIterator<const char*>> names(metadata.BuildNamesIterator());
    if (!names)
        return false;
    for (names->MoveToBegin(); !names->IsAtEnd(); names->MoveNext()) {
        // A true answer ends the walk, which makes it a search for HasValueToWrite; visitors that
        // must see every name answer false throughout.
        if (visit(names->GetValue()))
            return true;
    }
    return false;
}

// The metadata values that a save in this context writes: those the policy lets through
// whose value can be written and whose own description the policy saves.
class CMetaDataValueSerializer : public virtual Serialization::ISerialize {
public:
    // Keeps a reference and a plain pointer, so metadata and policy must outlive the serializer;
    // here it lives only for one WriteObjectMetadata call.
    CMetaDataValueSerializer(const INamedObjectsFactory& metadata, const IDataModelPersistencyPolicy* policy)
        : m_metadata(metadata), m_policy(policy)
    {
    }

    // Asked before the entry is opened, so that an object with nothing to save gets no empty
    // ".meta" entry. The search ends at the first item that qualifies.
    bool HasValueToWrite(const IConstNamedAttributes* context) const
    {
        return AnyMetadataName(m_metadata, [&](const char* name) {
            if (m_policy != nullptr && !m_policy->ShouldSaveMetadataItem(context, &m_metadata, name))
                return false;
            const TMetadataItem<IValueSerializable> value(&m_metadata, name);
            if (!value)
                return false;
            if (m_policy == nullptr)
                return true;
            const TMetadataItem<IConstObjectInfo> info(&m_metadata, name);
            // The item's description may be missing, so the policy can be handed a null info here.
            return m_policy->ShouldSaveObject(context, info.Get());
        });
    }

    bool SerializeTo(IWriteDataStream& nested) const override
    {
        // Taken from the nested stream, while HasValueToWrite was given the outer stream's
        // context; the two agree as long as the nested stream carries the same one.
        const IConstNamedAttributes* context = ContextOf(nested.GetContext());
        AnyMetadataName(m_metadata, [&](const char* name) {
            if (m_policy != nullptr && !m_policy->ShouldSaveMetadataItem(context, &m_metadata, name))
                return false;
            const TMetadataItem<IValueSerializable> value(&m_metadata, name);
            if (!value)
                return false;
            const TMetadataItem<IConstObjectInfo> info(&m_metadata, name);
            // Recurses for the item's own metadata: an item "a" of object "N" puts "a.meta" inside
            // "N.meta", ahead of "a". The recursion ends at an item without metadata.
            if (WriteObjectMetadata(nested, name, info.Get(), m_policy))
                Serialization::WriteNamedValue(nested, name, *value.Get());
            return false;
        });
        // Results of single items are not collected, so one failed value neither stops the others
        // nor shows in the answer.
        return true;
    }

private:
    const INamedObjectsFactory& m_metadata;
    const IDataModelPersistencyPolicy* m_policy;
};

// Reads the metadata values the policy lets through from the ".meta" entry; the names come
// from the object's metadata, not from the stream. Which names may be read is settled before
// anything is read, so values read early (a "lock_context") cannot change what the same load
// lets through later. Remembers whether it ran.
class CMetaDataValueDeserializer : public virtual Serialization::IDeSerialize {
public:
    // Takes the list of names once, while the metadata is still as it was before the load;
    // DeSerializeFrom then works from this list and does not ask ShouldLoadMetadataItem again for
    // these names.
    CMetaDataValueDeserializer(const INamedObjectsFactory& metadata, const IDataModelPersistencyPolicy* policy,
                               const IConstNamedAttributes* context)
        : m_metadata(metadata), m_policy(policy)
    {
        AnyMetadataName(m_metadata, [&](const char* name) {
            if ((m_policy == nullptr || m_policy->ShouldLoadMetadataItem(context, &m_metadata, name))
                && TMetadataItem<IValueDeSerialize>(&m_metadata, name))
                m_names.emplace_back(name);
            return false;
        });
    }

    bool HasValueToRead() const { return !m_names.empty(); }

    bool DeSerializeFrom(const IReadDataStream& nested) override
    {
        // Set before any value is read, so an entry that is present but holds none of the names
        // still counts as run and is not replaced by the defaults pass in ReadObjectMetadata.
        m_ran = true;
        for (const std::string& name : m_names) {
            // Looked up afresh by name, since reading an earlier item may have altered the
            // metadata; an item that no longer answers is skipped.
            const TMetadataItem<IValueDeSerialize> value(&m_metadata, name.c_str());
            if (!value)
                continue;
            const TMetadataItem<IConstObjectInfo> info(&m_metadata, name.c_str());
            if (ReadObjectMetadata(nested, name.c_str(), info.Get(), m_policy))
                Serialization::ReadNamedValue(nested, name.c_str(), *value.Get());
        }
        return true;
    }

    bool HasRun() const { return m_ran; }

private:
    const INamedObjectsFactory& m_metadata;
    const IDataModelPersistencyPolicy* m_policy;
    // Own copies of the names, independent of the iterator that supplied them.
    std::vector<std::string> m_names;
    bool m_ran = false;
};

// Calls visit(name, object) on every object of the dictionary; names and objects walk in step.
template <class F>
bool EveryObject(const Runtime::IConstDynamicObjectsDictionary& dictionary, F visit)
{
    const std::unique_ptr<IConstValueIterator<const char*>> names(dictionary.BuildNamesIterator());
    // Without an iterator there is nothing to visit, which counts as success.
    if (!names)
        return true;
    bool all = true;
    for (names->MoveToBegin(); !names->IsAtEnd(); names->MoveNext()) {
        Runtime::IDynamicObject* object = dictionary.GetObject(names->GetValue());
        // The visit stands before "all" so that it still runs after a failure. With three objects
        // of which the second fails, "all" goes true, false, false, yet the third is visited. A
        // name without an object counts as a failure.
        all = object != nullptr && visit(names->GetValue(), *object) && all;
    }
    return all;
}

// True only for a parameter item above zero: 1.0 or 0.5 marks the object, while 0.0, a missing
// item or an item of another kind does not. A null info counts as unmarked.
bool IsMarked(const IConstObjectInfo* info, const char* name)
{
    const TMetadataItem<Objects::IConstCaptureParam> mark(info != nullptr ? info->GetMetadata() : nullptr, name);
    return mark && mark->GetValue() > 0.0;
}

} // namespace

bool WriteObjectMetadata(IWriteDataStream& stream, const char* name, const IConstObjectInfo* info,
                         const IDataModelPersistencyPolicy* policy)
{
    const INamedObjectsFactory* metadata = info != nullptr ? info->GetMetadata() : nullptr;
    // An object without metadata is let through here without asking the policy.
    if (metadata == nullptr)
        return true;
    const IConstNamedAttributes* context = ContextOf(stream.GetContext());
    const CMetaDataValueSerializer serializer(*metadata, policy);
    if (serializer.HasValueToWrite(context))
        stream.WriteObject(MetadataEntryName(name).GetString(), serializer);
    // Judged after the entry is written, so an object whose value is refused can still have its
    // metadata saved.
    return policy == nullptr || policy->ShouldSaveObject(context, info);
}

bool ReadObjectMetadata(const IReadDataStream& stream, const char* name, const IConstObjectInfo* info,
                        const IDataModelPersistencyPolicy* policy)
{
    const INamedObjectsFactory* metadata = info != nullptr ? info->GetMetadata() : nullptr;
    if (metadata == nullptr)
        return true;
    const IConstNamedAttributes* context = ContextOf(stream.GetContext());
    // Must be built before ReadObject, because its constructor asks the policy about the metadata
    // as it stands before the load.
    CMetaDataValueDeserializer deserializer(*metadata, policy, context);
    if (deserializer.HasValueToRead()) {
        stream.ReadObject(MetadataEntryName(name).GetString(), deserializer);
        // The entry was absent from a full stream: the same names are read from an empty object,
        // so each value finds nothing and falls back as it would for a missing entry. In an
        // incremental stream absence means unchanged, so nothing is done.
        if (!deserializer.HasRun() && !stream.IsIncremental())
            deserializer.DeSerializeFrom(Serialization::CEmptyDataObject(stream.GetContext(), false));
    }
    // Judged on the metadata as loaded, so loading the same stream twice gives the same state.
    // A lock that applies in this context guards the value all the same: the policy kept the
    // lock items out of the read above.
    return policy == nullptr || policy->ShouldLoadObject(context, info);
}

bool WriteModelObject(IWriteDataStream& stream, const char* name, Runtime::IDynamicObject& object,
                      const IDataModelPersistencyPolicy* policy)
{
    auto* value = InterfaceOf<Serialization::IValueSerialize>(object);
    // Checked before the metadata step, so an object that cannot be written leaves no stray
    // ".meta" entry.
    if (value == nullptr)
        return false;
    // A refusal is a normal outcome; answering false would make the whole dictionary walk report
    // failure.
    if (!WriteObjectMetadata(stream, name, InterfaceOf<IConstObjectInfo>(object), policy))
        return true;
    return Serialization::WriteNamedValue(stream, name, *value);
}

bool ReadModelObject(const IReadDataStream& stream, const char* name, Runtime::IDynamicObject& object,
                     const IDataModelPersistencyPolicy* policy)
{
    auto* value = InterfaceOf<IValueDeSerialize>(object);
    if (value == nullptr)
        return false;
    // The metadata has to be loaded before the value: ModelTypedValueDeSerializer looks at
    // "is_reference" to decide whether it updates a copy of the current value or makes a new one.
    if (!ReadObjectMetadata(stream, name, InterfaceOf<IConstObjectInfo>(object), policy))
        return true;
    return Serialization::ReadNamedValue(stream, name, *value);
}

bool SerializeObjectsDictionary(IWriteDataStream& stream, const Runtime::IConstDynamicObjectsDictionary& dictionary,
                                const IDataModelPersistencyPolicy* policy)
{
    return EveryObject(dictionary, [&](const char* name, Runtime::IDynamicObject& object) {
        return WriteModelObject(stream, name, object, policy);
    });
}

bool DeSerializeObjectsDictionary(const IReadDataStream& stream, const Runtime::IConstDynamicObjectsDictionary& dictionary,
                                  const IDataModelPersistencyPolicy* policy)
{
    // The dictionary drives the load, not the stream: entries without a matching object are never
    // asked for, and objects missing from the stream are still visited.
    return EveryObject(dictionary, [&](const char* name, Runtime::IDynamicObject& object) {
        return ReadModelObject(stream, name, object, policy);
    });
}

bool WriteModelObjects(IWriteDataStream& stream, const IConstObjectsGroup& group, const IDataModelPersistencyPolicy* policy)
{
    return SerializeObjectsDictionary(stream, group.GetObjects(), policy);
}

bool ReadModelObjects(const IReadDataStream& stream, IObjectsGroup& group, const IDataModelPersistencyPolicy* policy)
{
    return DeSerializeObjectsDictionary(stream, group.GetObjects(), policy);
}

bool IsReadOnlyObject(const IConstObjectInfo* info) { return IsMarked(info, "read_only"); }

// ModelTypedValueDeSerializer asks this to choose how it reads a value.
bool IsReferenceObject(const IConstObjectInfo* info) { return IsMarked(info, "is_reference"); }

// Looks for the writable interfaces only, so an object that offers just the read-only ones is left
// alone. The tests are not exclusive: an object answering several is reset through each. Curves
// and surfaces have no branch here and keep their values.
bool ResetModelObject(Runtime::IDynamicObject& object)
{
    bool reset = false;
    if (auto* param = InterfaceOf<Objects::ICaptureParam>(object)) {
        param->SetValue(param->GetInfo().GetDefaultValue());
        reset = true;
    }
    if (auto* text = InterfaceOf<Objects::ICaptureString>(object)) {
        text->SetValue("");
        reset = true;
    }
    if (auto* property = InterfaceOf<Objects::ICaptureCustomProperty>(object)) {
        property->SetValue(Objects::CEmptyDynamicPropertyValue());
        reset = true;
    }
    if (auto* group = InterfaceOf<IObjectsGroup>(object)) {
        EveryObject(group->GetObjects(), [](const char*, Runtime::IDynamicObject& member) {
            // The member's own answer is dropped, so a group holding a curve still reports success
            // although the curve is unchanged. A nested group is reset through the same call.
            ResetModelObject(member);
            return true;
        });
        return true;
    }
    return reset;
}

} // namespace Zorvik::DataModel

namespace Zorvik::Runtime {

const char* GetObjectDataTypeGUID(const IDynamicObject& object)
{
    using namespace DataModel::Objects;
    const char* const kinds[] = {
        TInterfaceGUID<IConstCaptureParam>::Value,   TInterfaceGUID<IConstCaptureString>::Value,
        TInterfaceGUID<IConstCaptureCurve>::Value,   TInterfaceGUID<IConstCaptureSurface>::Value,
        TInterfaceGUID<IConstCaptureCustomProperty>::Value, TInterfaceGUID<DataModel::IConstObjectsGroup>::Value,
    };
    // The array order is the priority: an object answering both the parameter and the text
    // interface is reported as a parameter. The caller gets the interface's own constant and must
    // not free it.
    for (const char* guid : kinds) {
        if (object.GetInterface(guid) != nullptr)
            return guid;
    }
    return nullptr;
}

} // namespace Zorvik::Runtime
