#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Serialization/IReadDataHolder.h"

namespace Zorvik::Serialization {

class IReadDataStream;
class IValueDeSerialize;

// One named entry of a stream seen as an unnamed holder, made on the stack for one read.
// With an empty name an object reads itself from the whole stream.
class CReadDataStreamAttribute : public virtual IReadDataHolder {
public:
    CReadDataStreamAttribute(const IReadDataStream& stream, const char* name);

    bool IsIncremental() const override;
    bool ReadObject(IDeSerialize& object) const override;
    bool ReadData(void** data, std::size_t* size) const override;
    bool ReadData(void** data, int* size) const override;
    bool ReadString(char** text) const override;
    bool ReadDouble(double* value) const override;
    bool ReadFloat(float* value) const override;
    bool ReadInt64(std::int64_t* value) const override;
    bool ReadInt32(int* value) const override;
    bool ReadBool(bool* value) const override;
    void* GetContext() const override;

private:
    Core::CCharString m_name;
    const IReadDataStream* m_stream;
};

// Reads the entry name of the stream into a value object.
bool ReadNamedValue(const IReadDataStream& stream, const char* name, IValueDeSerialize& value);

} // namespace Zorvik::Serialization
