#pragma once

#include <cstddef>
#include <cstdint>

namespace Zorvik::Serialization {

class IDeSerialize;

// One value without a name, read with the meanings of the stream reads of the same names.
class IReadDataHolder {
public:
    virtual bool IsIncremental() const = 0;
    virtual bool ReadObject(IDeSerialize& object) const = 0;
    virtual bool ReadData(void** data, std::size_t* size) const = 0;
    virtual bool ReadData(void** data, int* size) const = 0;
    virtual bool ReadString(char** text) const = 0;
    virtual bool ReadDouble(double* value) const = 0;
    virtual bool ReadFloat(float* value) const = 0;
    virtual bool ReadInt64(std::int64_t* value) const = 0;
    virtual bool ReadInt32(int* value) const = 0;
    virtual bool ReadBool(bool* value) const = 0;
    virtual void* GetContext() const = 0;
    virtual ~IReadDataHolder() = default;
};

} // namespace Zorvik::Serialization
