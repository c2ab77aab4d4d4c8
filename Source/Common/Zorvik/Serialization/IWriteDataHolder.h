#pragma once

#include <cstddef>
#include <cstdint>

namespace Zorvik::Serialization {

class ISerialize;

// One value without a name, written with the meanings of the stream writes of the same names.
class IWriteDataHolder {
public:
    virtual bool WriteObject(const ISerialize& object) = 0;
    virtual bool WriteData(const void* data, std::size_t size) = 0;
    virtual bool WriteString(const char* text) = 0;
    virtual bool WriteDouble(const double& value) = 0;
    virtual bool WriteFloat(const float& value) = 0;
    virtual bool WriteInt64(const std::int64_t& value) = 0;
    virtual bool WriteInt32(const int& value) = 0;
    virtual bool WriteBool(const bool& value) = 0;
    virtual ~IWriteDataHolder() = default;
};

} // namespace Zorvik::Serialization
