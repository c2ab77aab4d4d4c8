/*
 * Reads and writes a product's identification as one child object of a project stream.
 * ReadIdentifiers and WriteIdentifiers wrap the caller's struct in a small adapter, which is
 * handed the child's stream and does the work key by key. On reading, texts are parsed into the
 * fields and missing or malformed ones are noted in the problem; on writing, the same five keys
 * are produced from the fields. Neither direction stops at the first failure: the results are
 * combined into one answer.
 */
#include "PluginsFilters/CQvyIdentification.h"

#include "PluginsFilters/QvyProjectCodes.h"
#include "PluginsFilters/QvyProjectProblems.h"
#include "Zorvik/Core/IntToText.h"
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
    // The caller owns the text from here on, and it is released with delete[].
    return std::unique_ptr<char[]>(text);
}

constexpr char kFourCharacters[] = "exactly four characters";
constexpr char kGuidDigits[] = "32 hexadecimal digits";

// The problem with a value that is there but malformed, its length told when that is what is
// wrong.
void NoteMalformed(CCharString* problem, const char* element, const char* key, const char* text,
                   std::size_t expectedLength, const char* allowed)
{
    const std::size_t length = std::strlen(text);
    CCharString detail;
    // Five characters given for a four-character code make the detail "5 characters"; a text of
    // the right length with a wrong character in it passes null instead, so that only the allowed
    // form is told.
    if (length != expectedLength) {
        // A project file holds at most 16 MB: the length fits.
        Zorvik::Core::IntToText(static_cast<int>(length), detail);
        detail.Append(length == 1 ? " character" : " characters");
    }
    NoteWrongAttribute(problem, element, key, text, length != expectedLength ? detail.GetString() : nullptr, allowed);
}

// A text value of the element, or null (the problem noted) when it is missing.
std::unique_ptr<char[]> ReadRequiredText(const IReadDataStream& stream, const char* element, const char* key,
                                         const char* allowed, CCharString* problem)
{
    std::unique_ptr<char[]> text = ReadIdentifierText(stream, key);
    if (text == nullptr)
        NoteMissingAttribute(problem, element, key, allowed);
    return text;
}

// Each failure is noted once: a missing key by ReadRequiredText, a text that does not parse by
// NoteMalformed.
bool ReadFourCharCode(const IReadDataStream& stream, const char* element, const char* key, std::uint32_t& code,
                      CCharString* problem)
{
    const std::unique_ptr<char[]> text = ReadRequiredText(stream, element, key, kFourCharacters, problem);
    if (text == nullptr)
        return false;
    if (ParseFourCharCode(text.get(), code))
        return true;
    NoteMalformed(problem, element, key, text.get(), 4, kFourCharacters);
    return false;
}

// Holds a reference and bare pointers to what the caller passed, so an instance must not outlive
// the ReadIdentifiers call that makes it.
class CIdentifiersDeSerializer : public Zorvik::Serialization::IDeSerialize {
public:
    CIdentifiersDeSerializer(CQvyIdentification& identification, const char* element, CCharString* problem)
        : m_identification(identification), m_element(element), m_problem(problem)
    {
    }

    bool DeSerializeFrom(const IReadDataStream& stream) override
    {
        bool read = ReadFourCharCode(stream, m_element, "identifier", m_identification.identifier, m_problem);
        const std::unique_ptr<char[]> guid = ReadRequiredText(stream, m_element, "guid", kGuidDigits, m_problem);
        if (guid != nullptr && !ParseGuidText(guid.get(), m_identification.guid)) {
            NoteMalformed(m_problem, m_element, "guid", guid.get(), 32, kGuidDigits);
            read = false;
        }
        // A missing guid skipped the branch above without touching read, so it is counted as a
        // failure here.
        read = guid != nullptr && read;
        // The call stands left of && on purpose: the other way round, an earlier failure would
        // skip it and leave this key untried.
        read = ReadFourCharCode(stream, m_element, "manufacturer_appleID", m_identification.appleId, m_problem) && read;
        read = ReadFourCharCode(stream, m_element, "manufacturer_avidID", m_identification.avidId, m_problem) && read;
        const std::unique_ptr<char[]> reverseId =
            ReadRequiredText(stream, m_element, "manufacturer_reverse_id", "any text", m_problem);
        // No form is checked for this key, so whatever text is there is taken over.
        if (reverseId != nullptr)
            m_identification.reverseId = reverseId.get();
        return reverseId != nullptr && read;
    }

private:
    CQvyIdentification& m_identification;
    const char* m_element;
    CCharString* m_problem;
};

class CIdentifiersSerializer : public Zorvik::Serialization::ISerialize {
public:
    explicit CIdentifiersSerializer(const CQvyIdentification& identification) : m_identification(identification) {}

    bool SerializeTo(IWriteDataStream& stream) const override
    {
        // One text serves all the formatted values, so each has to be written before the next is
        // formatted into it.
        CCharString text;
        FormatFourCharCode(m_identification.identifier, text);
        bool written = stream.WriteString("identifier", text.GetString());
        FormatGuidText(m_identification.guid, text);
        // As in reading, the call comes before written, so a failed key does not keep the later
        // ones from being written.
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

// guid{} zeroes the sixteen bytes, which would otherwise start out indeterminate, as would the
// three codes without their defaults.
CQvyIdentification::CQvyIdentification()
    : identifier(kDefaultFourCharCode), guid{}, appleId(kDefaultFourCharCode), avidId(kDefaultFourCharCode)
{
}

bool ReadIdentifiers(const IReadDataStream& stream, const char* name, CQvyIdentification& identification,
                     CCharString* problem)
{
    // The name serves twice: it selects the child object, and it is the element that the noted
    // problems refer to.
    CIdentifiersDeSerializer reader(identification, name, problem);
    return ReadProjectElement(stream, name, reader, problem);
}

bool WriteIdentifiers(IWriteDataStream& stream, const char* name, const CQvyIdentification& identification)
{
    const CIdentifiersSerializer writer(identification);
    // Reading the object back takes the same name, as ReadIdentifiers looks the child up by it.
    return stream.WriteObject(name, writer);
}

} // namespace PluginsFilters
