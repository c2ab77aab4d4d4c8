#include "PluginsFilters/CQvyIdentification.h"

#include "PluginsFilters/QvyProjectCodes.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

#include <cstring>
#include <memory>

using Zorvik::Core::CCharString;
using Zorvik::Serialization::IReadDataStream;
using Zorvik::Serialization::IWriteDataStream;

namespace PluginsFilters {

namespace {

constexpr std::uint32_t kDefaultFourCharCode = 0x30303030; // "0000"

// A text value of the stream, or null when it is missing.
std::unique_ptr<char[]> ReadIdentifierText(const IReadDataStream& stream, const char* key)
{
    char* text = nullptr;
    if (!stream.ReadString(key, &text))
        return nullptr;
    return std::unique_ptr<char[]>(text);
}

bool ReadFourCharCode(const IReadDataStream& stream, const char* key, std::uint32_t& code)
{
    const std::unique_ptr<char[]> text = ReadIdentifierText(stream, key);
    return text != nullptr && ParseFourCharCode(text.get(), code);
}

class CIdentifiersDeSerializer : public Zorvik::Serialization::IDeSerialize {
public:
    explicit CIdentifiersDeSerializer(CQvyIdentification& identification) : m_identification(identification) {}

    bool DeSerializeFrom(const IReadDataStream& stream) override
    {
        bool read = ReadFourCharCode(stream, "identifier", m_identification.identifier);
        const std::unique_ptr<char[]> guid = ReadIdentifierText(stream, "guid");
        read = guid != nullptr && ParseGuidText(guid.get(), m_identification.guid) && read;
        read = ReadFourCharCode(stream, "manufacturer_appleID", m_identification.appleId) && read;
        read = ReadFourCharCode(stream, "manufacturer_avidID", m_identification.avidId) && read;
        const std::unique_ptr<char[]> reverseId = ReadIdentifierText(stream, "manufacturer_reverse_id");
        if (reverseId != nullptr)
            m_identification.reverseId = reverseId.get();
        return reverseId != nullptr && read;
    }

private:
    CQvyIdentification& m_identification;
};

class CIdentifiersSerializer : public Zorvik::Serialization::ISerialize {
public:
    explicit CIdentifiersSerializer(const CQvyIdentification& identification) : m_identification(identification) {}

    bool SerializeTo(IWriteDataStream& stream) const override
    {
        CCharString text;
        FormatFourCharCode(m_identification.identifier, text);
        bool written = stream.WriteString("identifier", text.GetString());
        FormatGuidText(m_identification.guid, text);
        written = stream.WriteString("guid", text.GetString()) && written;
        FormatFourCharCode(m_identification.appleId, text);
        written = stream.WriteString("manufacturer_appleID", text.GetString()) && written;
        FormatFourCharCode(m_identification.avidId, text);
        written = stream.WriteString("manufacturer_avidID", text.GetString()) && written;
        return stream.WriteString("manufacturer_reverse_id", m_identification.reverseId.GetString()) && written;
    }

private:
    const CQvyIdentification& m_identification;
};

} // namespace

CQvyIdentification::CQvyIdentification()
    : identifier(kDefaultFourCharCode), guid{}, appleId(kDefaultFourCharCode), avidId(kDefaultFourCharCode)
{
}

bool ReadIdentifiers(const IReadDataStream& stream, const char* name, CQvyIdentification& identification)
{
    CIdentifiersDeSerializer reader(identification);
    return stream.ReadObject(name, reader);
}

bool WriteIdentifiers(IWriteDataStream& stream, const char* name, const CQvyIdentification& identification)
{
    const CIdentifiersSerializer writer(identification);
    return stream.WriteObject(name, writer);
}

} // namespace PluginsFilters
