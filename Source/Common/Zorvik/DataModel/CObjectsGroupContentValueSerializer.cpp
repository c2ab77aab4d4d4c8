/*
 * Writes a group's members as one object entry and reads them back into the same group, building a
 * temporary content object for each call. The base class holds the read-only reference and the
 * policy; the derived one adds the writable reference.
 */
#include "Zorvik/DataModel/CObjectsGroupContentValueSerializer.h"

#include "Zorvik/DataModel/CObjectsGroupContentSerializer.h"
#include "Zorvik/DataModel/IObjectsGroup.h"
#include "Zorvik/Serialization/CEmptyDataObject.h"
#include "Zorvik/Serialization/IReadDataHolder.h"
#include "Zorvik/Serialization/IWriteDataHolder.h"

namespace Zorvik::DataModel {

bool CObjectsGroupContentValueSerializer::SerializeValueTo(Serialization::IWriteDataHolder& holder)
{
    return holder.WriteObject(CObjectsGroupContentSerializer(m_constGroup, m_policy));
}

CObjectsGroupContentValueDeSerializer::CObjectsGroupContentValueDeSerializer(IObjectsGroup& group,
                                                                             const IDataModelPersistencyPolicy* policy)
    : CObjectsGroupContentValueSerializer(group, policy), m_group(group)
{
}

bool CObjectsGroupContentValueDeSerializer::DeSerializeValueFrom(const Serialization::IReadDataHolder& holder)
{
    CObjectsGroupContentDeSerializer content(m_group, GetPolicy());
    const bool read = holder.ReadObject(content);
    // HasRun decides here, not the result of ReadObject, so members that have already read from an
    // entry are not read a second time from the empty stream.
    if (!content.HasRun())
        content.DeSerializeFrom(Serialization::CEmptyDataObject(holder.GetContext(), holder.IsIncremental()));
    return read || holder.IsIncremental();
}

} // namespace Zorvik::DataModel
