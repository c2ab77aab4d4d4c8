#pragma once

#include "Zorvik/Serialization/IValueSerializable.h"

namespace Zorvik::DataModel {

class IConstObjectsGroup;
class IDataModelPersistencyPolicy;
class IObjectsGroup;

// A group's value: the content of its members as one object entry.
class CObjectsGroupContentValueSerializer : public virtual Serialization::IValueSerialize {
public:
    CObjectsGroupContentValueSerializer(const IConstObjectsGroup& group, const IDataModelPersistencyPolicy* policy)
        : m_constGroup(group), m_policy(policy)
    {
    }

    bool SerializeValueTo(Serialization::IWriteDataHolder& holder) override;

protected:
    const IDataModelPersistencyPolicy* GetPolicy() const { return m_policy; }

private:
    const IConstObjectsGroup& m_constGroup;
    const IDataModelPersistencyPolicy* m_policy;
};

// Reads the members back. Without an entry the members still read, from an empty stream with
// the holder's incremental flag and context, so each takes its missing-value path (a complete
// state resets them, an incremental one leaves them). True when the entry was read, or on an
// incremental holder.
class CObjectsGroupContentValueDeSerializer : public CObjectsGroupContentValueSerializer,
                                              public virtual Serialization::IValueSerializable {
public:
    CObjectsGroupContentValueDeSerializer(IObjectsGroup& group, const IDataModelPersistencyPolicy* policy);

    bool DeSerializeValueFrom(const Serialization::IReadDataHolder& holder) override;

private:
    IObjectsGroup& m_group;
};

} // namespace Zorvik::DataModel
