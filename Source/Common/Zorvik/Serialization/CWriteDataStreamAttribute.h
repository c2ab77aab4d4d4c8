#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Serialization/IWriteDataHolder.h"

namespace Zorvik::Serialization {

class IWriteDataStream;
class IValueSerialize;

// One named entry of a stream seen as an unnamed holder, made on the stack for one write.
// With an empty name an object writes its entries straight into the stream.
class CWriteDataStreamAttribute : public virtual IWriteDataHolder {
public:
    CWriteDataStreamAttribute(IWriteDataStream& stream, const char* name);

    bool WriteObject(const ISerialize& object) override;
    bool WriteData(const void* data, std::size_t size) override;
    bool WriteString(const char* text) override;
    bool WriteDouble(const double& value) override;
    bool WriteFloat(const float& value) override;
    bool WriteInt64(const std::int64_t& value) override;
    bool WriteInt32(const int& value) override;
    bool WriteBool(const bool& value) override;

private:
    Core::CCharString m_name;
    IWriteDataStream* m_stream;
};

// Writes a value object as the entry name of the stream.
bool WriteNamedValue(IWriteDataStream& stream, const char* name, IValueSerialize& value);

} // namespace Zorvik::Serialization
