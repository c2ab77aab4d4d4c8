#pragma once

#include "Zorvik/Serialization/ISerializable.h"

namespace Zorvik::DataModel {

class IConstObjectsGroup;
class IDataModelPersistencyPolicy;
class IObjectsGroup;

// The values of a group's members, each under its id with its metadata, as the policy (null
// allows everything) lets them through in the stream's context.
class CObjectsGroupContentSerializer : public virtual Serialization::ISerialize {
public:
    CObjectsGroupContentSerializer(const IConstObjectsGroup& group, const IDataModelPersistencyPolicy* policy)
        : m_group(group), m_policy(policy)
    {
    }

    // False when a member cannot be written; the other members are written all the same.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;

private:
    const IConstObjectsGroup& m_group;
    const IDataModelPersistencyPolicy* m_policy;
};

// Reads every member of the group from its entry; a member whose entry is missing takes its
// missing-value path. Remembers whether it ran, so that a caller can tell an absent group entry.
class CObjectsGroupContentDeSerializer : public virtual Serialization::IDeSerialize {
public:
    CObjectsGroupContentDeSerializer(IObjectsGroup& group, const IDataModelPersistencyPolicy* policy)
        : m_group(group), m_policy(policy)
    {
    }

    bool HasRun() const { return m_ran; }
    // Always true: each member answers for itself.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    bool m_ran = false;
    IObjectsGroup& m_group;
    const IDataModelPersistencyPolicy* m_policy;
};

} // namespace Zorvik::DataModel
