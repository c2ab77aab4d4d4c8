#pragma once

#include <cstddef>
#include <cstdint>

namespace Zorvik::Serialization {

class ISerialize;

// A set of named values to write; writing a name replaces whatever value it held.
class IWriteDataStream {
public:
    virtual bool WriteObject(const char* name, const ISerialize& object) = 0;
    virtual bool WriteData(const char* name, const void* data, std::size_t size) = 0;
    virtual bool WriteString(const char* name, const char* text) = 0;
    virtual bool WriteDouble(const char* name, const double& value) = 0;
    virtual bool WriteFloat(const char* name, const float& value) = 0;
    virtual bool WriteInt64(const char* name, const std::int64_t& value) = 0;
    virtual bool WriteInt32(const char* name, const int& value) = 0;
    virtual bool WriteBool(const char* name, const bool& value) = 0;
    virtual void* GetContext() const = 0;
    virtual ~IWriteDataStream() = default;
};

} // namespace Zorvik::Serialization
