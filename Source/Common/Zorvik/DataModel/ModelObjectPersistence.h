#pragma once

namespace Zorvik::Runtime {
class IConstDynamicObjectsDictionary;
class IDynamicObject;
} // namespace Zorvik::Runtime

namespace Zorvik::Serialization {
class IReadDataStream;
class IWriteDataStream;
} // namespace Zorvik::Serialization

namespace Zorvik::DataModel {

class IConstObjectInfo;
class IConstObjectsGroup;
class IDataModelPersistencyPolicy;
class IObjectsGroup;

// Saving and loading model objects (dynamic objects answering IValueSerialize or
// IValueDeSerialize) with their metadata. The metadata values of an object named N go into a
// sibling entry N + ".meta", written before N, one value per metadata name, each itself saved
// with its own metadata. The policy (null allows everything) sees the stream's context, which
// must be null or point to an IConstNamedAttributes.

// Writes N + ".meta", then N. False only when the object has no value serializer; an object
// the policy refuses is skipped and counts as written.
bool WriteModelObject(Serialization::IWriteDataStream& stream, const char* name, Runtime::IDynamicObject& object,
                      const IDataModelPersistencyPolicy* policy);
// Reads N + ".meta" (a full stream without it resets the metadata values to their defaults),
// then N. False only when the object has no value deserializer or the value's read fails.
bool ReadModelObject(const Serialization::IReadDataStream& stream, const char* name, Runtime::IDynamicObject& object,
                     const IDataModelPersistencyPolicy* policy);

// Write or read only N + ".meta"; the answer is whether the object itself may then be written
// or read, whatever became of the ".meta" entry. A read first reads the metadata, then judges
// the object on the metadata it now has; which metadata items it reads is settled before it
// reads any, so an item read early (a "lock_context") cannot change what the same read lets
// through later.
bool WriteObjectMetadata(Serialization::IWriteDataStream& stream, const char* name, const IConstObjectInfo* info,
                         const IDataModelPersistencyPolicy* policy);
bool ReadObjectMetadata(const Serialization::IReadDataStream& stream, const char* name, const IConstObjectInfo* info,
                        const IDataModelPersistencyPolicy* policy);

// Every object of a dictionary under its name, as WriteModelObject (ReadModelObject) does;
// the walk never stops early. True when every object was written (read).
bool SerializeObjectsDictionary(Serialization::IWriteDataStream& stream,
                                const Runtime::IConstDynamicObjectsDictionary& dictionary,
                                const IDataModelPersistencyPolicy* policy);
bool DeSerializeObjectsDictionary(const Serialization::IReadDataStream& stream,
                                  const Runtime::IConstDynamicObjectsDictionary& dictionary,
                                  const IDataModelPersistencyPolicy* policy);
// The members of a group under their ids in the group.
bool WriteModelObjects(Serialization::IWriteDataStream& stream, const IConstObjectsGroup& group,
                       const IDataModelPersistencyPolicy* policy);
bool ReadModelObjects(const Serialization::IReadDataStream& stream, IObjectsGroup& group,
                      const IDataModelPersistencyPolicy* policy);

// The metadata of the description holds "read_only" (or "is_reference") above 0.
bool IsReadOnlyObject(const IConstObjectInfo* info);
bool IsReferenceObject(const IConstObjectInfo* info);

// Sets a writable parameter to its default, a writable text to "" and a writable custom
// property to the empty value; false when the object is none of them. A writable group resets
// every member and answers true.
bool ResetModelObject(Runtime::IDynamicObject& object);

} // namespace Zorvik::DataModel

namespace Zorvik::Runtime {

// The interface GUID of the first read-only capture interface the object answers, in the
// order parameter, text, curve, surface, custom property, objects group; null for none.
const char* GetObjectDataTypeGUID(const IDynamicObject& object);

} // namespace Zorvik::Runtime
