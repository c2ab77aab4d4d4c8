#pragma once

#include <cstddef>
#include <cstdint>

namespace Zorvik::Serialization {

class IDeSerialize;

// A set of named values to read. Every read reports success; texts and blocks that a read
// returns are new arrays that belong to the caller (array delete).
class IReadDataStream {
public:
    virtual bool IsIncremental() const = 0;
    virtual bool ReadObject(const char* name, IDeSerialize& object) const = 0;
    virtual bool ReadData(const char* name, void** data, std::size_t* size) const = 0;
    virtual bool ReadData(const char* name, void** data, int* size) const = 0;
    virtual bool ReadString(const char* name, char** text) const = 0;
    virtual bool ReadDouble(const char* name, double* value) const = 0;
    virtual bool ReadFloat(const char* name, float* value) const = 0;
    virtual bool ReadInt64(const char* name, std::int64_t* value) const = 0;
    virtual bool ReadInt32(const char* name, int* value) const = 0;
    virtual bool ReadBool(const char* name, bool* value) const = 0;
    // With a null buffer stores the byte count; with a buffer smaller than *size stores the
    // byte count and fails; otherwise copies the bytes and stores their count.
    virtual bool ReadDataTo(const char* name, void* buffer, std::size_t* size) const = 0;
    virtual void* GetContext() const = 0;
    virtual ~IReadDataStream() = default;
};

} // namespace Zorvik::Serialization
