#pragma once

#include "Zorvik/Serialization/ISerializable.h"

namespace Zorvik::Serialization {

// Reads only the header of an entry in the type-tagged form, to decide how to read it:
// whether the entry was there, whether its stream is incremental, "isNull" and "type".
class CTypeDeSerializerTester : public virtual IDeSerialize {
public:
    bool DeSerializeFrom(const IReadDataStream& stream) override;

    bool WasRead() const { return m_read; }
    bool IsIncremental() const { return m_incremental; }
    bool HasIsNull() const { return m_hasIsNull; }
    bool IsNull() const { return m_isNull; }
    bool HasType() const { return m_hasType; }

private:
    bool m_read = false;
    bool m_incremental = false;
    bool m_hasIsNull = false;
    bool m_isNull = false;
    bool m_hasType = false;
};

} // namespace Zorvik::Serialization
