#include "Zorvik/Audio/VST3Host/CVST3StateData.h"

#include <memory>

namespace Zorvik::Audio::VST3Host {

namespace {

// Whether the key was read; its value copied, or removed when a full stream lacks it.
template <class T, class Read, class Write>
bool CopyValue(const Serialization::IReadDataStream& stream, Serialization::CMemDataObject& data, const char* name,
               Read read, Write write)
{
    T value {};
    if ((stream.*read)(name, &value)) {
        (data.*write)(name, value);
        return true;
    }
    if (!stream.IsIncremental())
        data.RemoveValue(name);
    return false;
}

bool CopyData(const Serialization::IReadDataStream& stream, Serialization::CMemDataObject& data, const char* name)
{
    void* block = nullptr;
    std::size_t size = 0;
    if (stream.ReadData(name, &block, &size)) {
        std::unique_ptr<char[]> owned(static_cast<char*>(block));
        data.WriteData(name, block, size);
        return true;
    }
    if (!stream.IsIncremental())
        data.RemoveValue(name);
    return false;
}

} // namespace

bool CVST3StateData::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    Serialization::CMemDataObjectWriter(m_data).SerializeTo(stream);
    return true;
}

bool CVST3StateData::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    using Stream = Serialization::IReadDataStream;
    using Data = Serialization::CMemDataObject;
    const bool version = CopyValue<int>(stream, m_data, "version", &Stream::ReadInt32, &Data::WriteInt32);
    const bool bypassed = CopyValue<bool>(stream, m_data, "bypassed", &Stream::ReadBool, &Data::WriteBool);
    const bool chunk = CopyData(stream, m_data, "chunk");
    CopyData(stream, m_data, "controllerChunk");
    return (version && bypassed && chunk) || stream.IsIncremental();
}

} // namespace Zorvik::Audio::VST3Host
