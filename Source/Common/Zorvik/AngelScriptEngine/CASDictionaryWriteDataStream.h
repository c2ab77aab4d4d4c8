#pragma once

#include "Zorvik/Serialization/IWriteDataStream.h"

#include <angelscript.h>

namespace AngelScript {
class CScriptDictionary;
}

namespace Zorvik::AngelScriptEngine {

// Writes named values into a script dictionary: texts as "string", numbers as double or int64,
// booleans as bool, raw data as its Base64 text, and each child object as a nested dictionary
// under its name. The caller keeps the dictionary alive while the stream lives.
class CASDictionaryWriteDataStream : public virtual Serialization::IWriteDataStream {
public:
    CASDictionaryWriteDataStream(AngelScript::asIScriptEngine* engine, AngelScript::CScriptDictionary* dictionary);

    // A child that fails to write leaves nothing under its name.
    bool WriteObject(const char* name, const Serialization::ISerialize& object) override;
    bool WriteData(const char* name, const void* data, std::size_t size) override;
    bool WriteString(const char* name, const char* text) override;
    bool WriteDouble(const char* name, const double& value) override;
    bool WriteFloat(const char* name, const float& value) override;
    bool WriteInt64(const char* name, const std::int64_t& value) override;
    bool WriteInt32(const char* name, const int& value) override;
    bool WriteBool(const char* name, const bool& value) override;
    void* GetContext() const override { return nullptr; }

private:
    AngelScript::asIScriptEngine* m_engine;
    AngelScript::CScriptDictionary* m_dictionary;
    int m_stringTypeId;
    int m_dictionaryHandleTypeId;
};

} // namespace Zorvik::AngelScriptEngine
