/*
 * Adapts a group's content to the stream interfaces by handing the stream, the group and the
 * policy to the shared model-object write and read functions.
 */
#include "Zorvik/DataModel/CObjectsGroupContentSerializer.h"

#include "Zorvik/DataModel/IObjectsGroup.h"
#include "Zorvik/DataModel/ModelObjectPersistence.h"

namespace Zorvik::DataModel {

bool CObjectsGroupContentSerializer::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    return WriteModelObjects(stream, m_group, m_policy);
}

bool CObjectsGroupContentDeSerializer::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    // Set before the read, so it records the attempt and not its outcome.
    m_ran = true;
    ReadModelObjects(stream, m_group, m_policy);
    return true;
}

} // namespace Zorvik::DataModel
