/*
 * Notes which header values an entry has and leaves its content unread; it succeeds even when both
 * are absent, so callers must look at the flags.
 */
#include "Zorvik/Serialization/CTypeDeSerializerTester.h"

#include "Zorvik/Serialization/IReadDataStream.h"

namespace Zorvik::Serialization {

bool CTypeDeSerializerTester::DeSerializeFrom(const IReadDataStream& stream)
{
    m_read = true;
    m_incremental = stream.IsIncremental();
    m_hasIsNull = stream.ReadBool("isNull", &m_isNull);
    char* type = nullptr;
    m_hasType = stream.ReadString("type", &type) && type != nullptr;
    delete[] type;
    return true;
}

} // namespace Zorvik::Serialization
