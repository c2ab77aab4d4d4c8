#include "Zorvik/Audio/VSTHost/CVSTStateData.h"

#include "Zorvik/Serialization/CDataBuffer.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/TVectorSerializer.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorvik::Audio::VSTHost {

namespace {

using Serialization::CMemDataObject;
using Serialization::IReadDataStream;

// Each copies one value when the stream has it; without it, the kept value goes unless the
// stream is incremental.
template <typename T, typename Read, typename Write>
bool CopyValue(const IReadDataStream& stream, CMemDataObject& values, const char* name, Read read, Write write)
{
    T value{};
    if ((stream.*read)(name, &value))
        return (values.*write)(name, value);
    if (!stream.IsIncremental())
        values.RemoveValue(name);
    return false;
}

bool CopyInt(const IReadDataStream& stream, CMemDataObject& values, const char* name, int* read = nullptr)
{
    int value = 0;
    if (!stream.ReadInt32(name, &value)) {
        if (!stream.IsIncremental())
            values.RemoveValue(name);
        return false;
    }
    if (read != nullptr)
        *read = value;
    return values.WriteInt32(name, value);
}

bool CopyString(const IReadDataStream& stream, CMemDataObject& values, const char* name)
{
    char* text = nullptr;
    if (!stream.ReadString(name, &text)) {
        if (!stream.IsIncremental())
            values.RemoveValue(name);
        return false;
    }
    const std::unique_ptr<char[]> owned(text);
    return values.WriteString(name, text != nullptr ? text : "");
}

bool CopyData(const IReadDataStream& stream, CMemDataObject& values, const char* name)
{
    void* data = nullptr;
    std::size_t size = 0;
    if (!stream.ReadData(name, &data, &size)) {
        if (!stream.IsIncremental())
            values.RemoveValue(name);
        return false;
    }
    const std::unique_ptr<char[]> owned(static_cast<char*>(data));
    return values.WriteData(name, data, size);
}

} // namespace

// In the order the plug-in's adapter writes them, so that a kept state is written out again as
// it was read.
bool CVSTStateData::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    std::vector<std::string> names = {"version", "bypassed", "uniqueID", "chunk"};
    for (int i = 0; m_values.HasValue(Serialization::GetListItemName("p", i).c_str()); ++i)
        names.push_back(Serialization::GetListItemName("p", i));
    names.insert(names.end(), {"programNumber", "programName"});
    bool written = true;
    for (const std::string& name : names)
        if (const Serialization::CDataBuffer* value = m_values.GetValue(name.c_str()))
            written = value->WriteValueTo(stream, name.c_str()) && written;
    return written;
}

bool CVSTStateData::DeSerializeFrom(const IReadDataStream& stream)
{
    int version = 2;
    bool read = CopyInt(stream, m_values, "version", &version);
    read = CopyValue<bool>(stream, m_values, "bypassed", &IReadDataStream::ReadBool, &CMemDataObject::WriteBool) && read;
    read = CopyInt(stream, m_values, "uniqueID") && read;
    const bool hasChunk = CopyData(stream, m_values, "chunk");
    if (version > 1) {
        read = CopyInt(stream, m_values, "programNumber") && read;
        read = CopyString(stream, m_values, "programName") && read;
    } else if (!stream.IsIncremental()) {
        m_values.RemoveValue("programNumber");
        m_values.RemoveValue("programName");
    }
    int i = 0;
    if (!hasChunk)
        while (CopyValue<double>(stream, m_values, Serialization::GetListItemName("p", i).c_str(),
                                 &IReadDataStream::ReadDouble, &CMemDataObject::WriteDouble))
            ++i;
    // Parameters beyond the ones read belonged to another state.
    if (!stream.IsIncremental())
        for (int j = i; j == i || m_values.HasValue(Serialization::GetListItemName("p", j).c_str()); ++j)
            m_values.RemoveValue(Serialization::GetListItemName("p", j).c_str());
    return read || stream.IsIncremental();
}

} // namespace Zorvik::Audio::VSTHost
