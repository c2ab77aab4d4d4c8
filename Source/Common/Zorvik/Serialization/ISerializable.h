#pragma once

namespace Zorvik::Serialization {

class IReadDataStream;
class IWriteDataStream;

// Writes an object's named values into a stream.
class ISerialize {
public:
    virtual bool SerializeTo(IWriteDataStream& stream) const = 0;
    virtual ~ISerialize() = default;
};

// Reads an object's named values back from a stream.
class IDeSerialize {
public:
    virtual bool DeSerializeFrom(const IReadDataStream& stream) = 0;
    virtual ~IDeSerialize() = default;
};

class ISerializable : public virtual ISerialize, public virtual IDeSerialize {
public:
    ~ISerializable() override = default;
};

} // namespace Zorvik::Serialization
