/*
 * Serves the named values of a script dictionary to objects that deserialise themselves. Text and
 * number reads fetch into a local and assign the caller's output only once the dictionary has
 * answered. The binary reads build on GetText and decode its Base64, while the narrower number
 * reads go through the wider ones. Nested objects recurse, with a new stream over each child
 * dictionary.
 */
#include "Zorvik/AngelScriptEngine/CASDictionaryReadDataStream.h"

#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/Serialization/TextEncoders.h"

#include <angelscript/scriptdictionary.h>

#include <cstring>

using namespace AngelScript;

namespace Zorvik::AngelScriptEngine {

CASDictionaryReadDataStream::CASDictionaryReadDataStream(asIScriptEngine* engine, const CScriptDictionary* dictionary)
    : m_engine(engine),
      m_dictionary(dictionary),
      m_stringTypeId(engine->GetTypeIdByDecl("string")),
      m_dictionaryHandleTypeId(engine->GetTypeIdByDecl("dictionary@"))
{
}

bool CASDictionaryReadDataStream::GetText(const char* name, std::string& text) const
{
    return name != nullptr && m_dictionary->Get(name, &text, m_stringTypeId);
}

bool CASDictionaryReadDataStream::ReadObject(const char* name, Serialization::IDeSerialize& object) const
{
    // Get adds a reference to the handle it gives out, so this method owns one. The child stream
    // keeps only the bare pointer, so the release has to wait until DeSerializeFrom has returned.
    CScriptDictionary* child = nullptr;
    if (name == nullptr || !m_dictionary->Get(name, &child, m_dictionaryHandleTypeId) || child == nullptr)
        return false;
    const CASDictionaryReadDataStream childStream(m_engine, child);
    const bool read = object.DeSerializeFrom(childStream);
    child->Release();
    return read;
}

bool CASDictionaryReadDataStream::ReadData(const char* name, void** data, std::size_t* size) const
{
    std::string text;
    if (!GetText(name, text))
        return false;
    *data = Serialization::DecodeBase64(text.c_str(), size);
    return true;
}

bool CASDictionaryReadDataStream::ReadData(const char* name, void** data, int* size) const
{
    std::string text;
    if (!GetText(name, text))
        return false;
    *data = Serialization::DecodeBase64(text.c_str(), size);
    return true;
}

bool CASDictionaryReadDataStream::ReadString(const char* name, char** text) const
{
    std::string value;
    if (!GetText(name, value))
        return false;
    *text = new char[value.size() + 1];
    // The terminator is copied too, four bytes for "abc". The caller owns the array and frees it
    // with delete[].
    std::memcpy(*text, value.c_str(), value.size() + 1);
    return true;
}

bool CASDictionaryReadDataStream::ReadDouble(const char* name, double* value) const
{
    double read = 0.0;
    if (name == nullptr || !m_dictionary->Get(name, read))
        return false;
    *value = read;
    return true;
}

bool CASDictionaryReadDataStream::ReadFloat(const char* name, float* value) const
{
    double read = 0.0;
    if (!ReadDouble(name, &read))
        return false;
    *value = static_cast<float>(read);
    return true;
}

bool CASDictionaryReadDataStream::ReadInt64(const char* name, std::int64_t* value) const
{
    // A stored double loses its fraction here: 2.7 reads as 2.
    asINT64 read = 0;
    if (name == nullptr || !m_dictionary->Get(name, read))
        return false;
    *value = read;
    return true;
}

bool CASDictionaryReadDataStream::ReadInt32(const char* name, int* value) const
{
    // No value is refused for its range: the low 32 bits are kept, so 4294967295 reads as -1 and
    // 4294967296 as 0.
    std::int64_t read = 0;
    if (!ReadInt64(name, &read))
        return false;
    *value = static_cast<int>(static_cast<std::uint32_t>(read));
    return true;
}

bool CASDictionaryReadDataStream::ReadBool(const char* name, bool* value) const
{
    bool read = false;
    if (name == nullptr || !m_dictionary->Get(name, &read, asTYPEID_BOOL))
        return false;
    *value = read;
    return true;
}

// Supports a first call for the size and a second for the bytes. If 3 bytes are needed, a null
// buffer sets the size to 3 and succeeds, a size of 2 becomes 3 and fails, and a size of 8 becomes
// the count decoded.
bool CASDictionaryReadDataStream::ReadDataTo(const char* name, void* buffer, std::size_t* size) const
{
    std::string text;
    if (!GetText(name, text))
        return false;
    const std::size_t needed = Serialization::GetDecodedBase64Size(text.c_str(), text.size());
    if (buffer == nullptr)
    {
        *size = needed;
        return true;
    }
    if (*size < needed)
    {
        *size = needed;
        return false;
    }
    *size = Serialization::DecodeBase64To(buffer, text.c_str());
    return true;
}

} // namespace Zorvik::AngelScriptEngine
