/*
 * Stores the values of a serialising object in a script dictionary under their names. The type ids
 * looked up once in the constructor tell the dictionary what each untyped pointer refers to. Small
 * numbers widen into the larger writers and binary data ends in WriteString, so few kinds are
 * stored; a nested object fills a child dictionary first and is attached afterwards.
 */
#include "Zorvik/AngelScriptEngine/CASDictionaryWriteDataStream.h"

#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/Serialization/TextEncoders.h"

#include <angelscript/scriptdictionary.h>

#include <memory>
#include <string>

using namespace AngelScript;

namespace Zorvik::AngelScriptEngine {

CASDictionaryWriteDataStream::CASDictionaryWriteDataStream(asIScriptEngine* engine, CScriptDictionary* dictionary)
    : m_engine(engine),
      m_dictionary(dictionary),
      m_stringTypeId(engine->GetTypeIdByDecl("string")),
      m_dictionaryHandleTypeId(engine->GetTypeIdByDecl("dictionary@"))
{
}

bool CASDictionaryWriteDataStream::WriteObject(const char* name, const Serialization::ISerialize& object)
{
    // Create gives this method one reference. Setting the handle adds the dictionary's own, so the
    // release below leaves an attached child alive and destroys one that failed. On failure Set is
    // not reached, and a value already under the name stays.
    CScriptDictionary* child = CScriptDictionary::Create(m_engine);
    if (child == nullptr)
        return false;
    CASDictionaryWriteDataStream childStream(m_engine, child);
    const bool written = object.SerializeTo(childStream);
    if (written)
        m_dictionary->Set(name, &child, m_dictionaryHandleTypeId);
    child->Release();
    return written;
}

bool CASDictionaryWriteDataStream::WriteData(const char* name, const void* data, std::size_t size)
{
    // The encoded text is an array owned here; the dictionary keeps its own copy, so it can go on
    // return.
    const std::unique_ptr<char[]> text(Serialization::EncodeBase64(static_cast<const unsigned char*>(data), size));
    return WriteString(name, text.get());
}

bool CASDictionaryWriteDataStream::WriteString(const char* name, const char* text)
{
    // A null text is stored as an empty string, so reading it back succeeds instead of reporting a
    // missing key.
    std::string value = text != nullptr ? text : "";
    m_dictionary->Set(name, &value, m_stringTypeId);
    return true;
}

bool CASDictionaryWriteDataStream::WriteDouble(const char* name, const double& value)
{
    m_dictionary->Set(name, value);
    return true;
}

bool CASDictionaryWriteDataStream::WriteFloat(const char* name, const float& value)
{
    // Each float is exact as a double, so the reader's narrowing gives back the same value.
    return WriteDouble(name, static_cast<double>(value));
}

bool CASDictionaryWriteDataStream::WriteInt64(const char* name, const std::int64_t& value)
{
    const asINT64 stored = value;
    m_dictionary->Set(name, stored);
    return true;
}

bool CASDictionaryWriteDataStream::WriteInt32(const char* name, const int& value)
{
    return WriteInt64(name, static_cast<std::int64_t>(value));
}

bool CASDictionaryWriteDataStream::WriteBool(const char* name, const bool& value)
{
    bool stored = value;
    m_dictionary->Set(name, &stored, asTYPEID_BOOL);
    return true;
}

} // namespace Zorvik::AngelScriptEngine
