#pragma once

#include "Zorvik/Serialization/ISerializable.h"

namespace Zorvik::Containers {
class IConstNamedAttributes;
class INamedAttributes;
} // namespace Zorvik::Containers

namespace Zorvik::Serialization {

// An attribute set as a record: "namedValues", a list (item prefix "item") of "name" and
// "value" texts sorted by name in byte order.
class CNamedAttributesSerializer : public virtual ISerialize {
public:
    explicit CNamedAttributesSerializer(const Containers::IConstNamedAttributes& attributes) : m_attributes(attributes) {}

    bool SerializeTo(IWriteDataStream& stream) const override;

private:
    const Containers::IConstNamedAttributes& m_attributes;
};

// Reads the record back: the set then holds what the record holds (on an incremental stream,
// the stored entries update the set's entries in name order). A record that cannot be read
// leaves the set as it was and fails, unless the stream is incremental.
class CNamedAttributesDeSerializer : public virtual IDeSerialize {
public:
    explicit CNamedAttributesDeSerializer(Containers::INamedAttributes& attributes) : m_attributes(attributes) {}

    bool DeSerializeFrom(const IReadDataStream& stream) override;

private:
    Containers::INamedAttributes& m_attributes;
};

// Both, over one set.
class CSerializableNamedAttributes : public virtual ISerializable {
public:
    explicit CSerializableNamedAttributes(Containers::INamedAttributes& attributes) : m_attributes(attributes) {}

    bool SerializeTo(IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const IReadDataStream& stream) override;

private:
    Containers::INamedAttributes& m_attributes;
};

} // namespace Zorvik::Serialization
