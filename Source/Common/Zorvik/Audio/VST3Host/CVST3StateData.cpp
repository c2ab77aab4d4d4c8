/*
 * Copies a plug-in's stored state key by key between streams and an in-memory object, without
 * interpreting it. Reading merges into what is already held: a key that is present replaces the
 * old value, and an absent one is removed only when the stream is full. Writing puts out all the
 * values held.
 */
#include "Zorvik/Audio/VST3Host/CVST3StateData.h"

#include "Zorvik/Audio/VST3Host/CVST3ParamValues.h"

#include <memory>

namespace Zorvik::Audio::VST3Host {

namespace {

// Whether the key was read; its value copied, or removed when a full stream lacks it.
template <class T, class Read, class Write>
bool CopyValue(const Serialization::IReadDataStream& stream, Serialization::CMemDataObject& data, const char* name,
               Read read, Write write)
{
    // The reader and writer come in as member pointers, so the same rule for absent keys serves
    // both int and bool.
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
        // The stream hands over a block allocated for the caller; it is released here on leaving,
        // after WriteData has used it.
        std::unique_ptr<char[]> owned(static_cast<char*>(block));
        data.WriteData(name, block, size);
        return true;
    }
    if (!stream.IsIncremental())
        data.RemoveValue(name);
    return false;
}

// The parameter values beside the states; more than a plug-in has are damage.
void CopyParamValues(const Serialization::IReadDataStream& stream, Serialization::CMemDataObject& data)
{
    // At most 1048576 values are accepted. The reader fills the vector behind it, and a second
    // object over the same values writes them out; a failed read is treated like an absent key.
    constexpr int maxCount = 1 << 20;
    CVST3ParamValues::Values values;
    CVST3ParamValues reader(values, maxCount);
    if (stream.ReadObject("params", reader))
        data.WriteObject("params", CVST3ParamValues(values, maxCount));
    else if (!stream.IsIncremental())
        data.RemoveValue("params");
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
    // The results go into variables first, so all five keys are handled even if "version" is
    // missing; joined directly by &&, the later copies would be skipped.
    const bool version = CopyValue<int>(stream, m_data, "version", &Stream::ReadInt32, &Data::WriteInt32);
    const bool bypassed = CopyValue<bool>(stream, m_data, "bypassed", &Stream::ReadBool, &Data::WriteBool);
    const bool chunk = CopyData(stream, m_data, "chunk");
    CopyData(stream, m_data, "controllerChunk");
    CopyParamValues(stream, m_data);
    // "controllerChunk" and "params" may be absent without making a full record fail.
    return (version && bypassed && chunk) || stream.IsIncremental();
}

} // namespace Zorvik::Audio::VST3Host
