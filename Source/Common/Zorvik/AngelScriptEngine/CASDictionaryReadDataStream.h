#pragma once

#include "Zorvik/Serialization/IReadDataStream.h"

#include <angelscript.h>

#include <string>

namespace AngelScript {
class CScriptDictionary;
}

namespace Zorvik::AngelScriptEngine {

// Reads named values from a script dictionary written as CASDictionaryWriteDataStream writes
// them. Numbers convert between the dictionary's number kinds; a value of another kind, or a
// missing key, fails and leaves the caller's output untouched. Not incremental.
class CASDictionaryReadDataStream : public virtual Serialization::IReadDataStream {
public:
    CASDictionaryReadDataStream(AngelScript::asIScriptEngine* engine, const AngelScript::CScriptDictionary* dictionary);

    bool IsIncremental() const override { return false; }
    bool ReadObject(const char* name, Serialization::IDeSerialize& object) const override;
    bool ReadData(const char* name, void** data, std::size_t* size) const override;
    bool ReadData(const char* name, void** data, int* size) const override;
    bool ReadString(const char* name, char** text) const override;
    bool ReadDouble(const char* name, double* value) const override;
    bool ReadFloat(const char* name, float* value) const override;
    bool ReadInt64(const char* name, std::int64_t* value) const override;
    bool ReadInt32(const char* name, int* value) const override;
    bool ReadBool(const char* name, bool* value) const override;
    bool ReadDataTo(const char* name, void* buffer, std::size_t* size) const override;
    void* GetContext() const override { return nullptr; }

private:
    bool GetText(const char* name, std::string& text) const;

    AngelScript::asIScriptEngine* m_engine;
    const AngelScript::CScriptDictionary* m_dictionary;
    int m_stringTypeId;
    int m_dictionaryHandleTypeId;
};

} // namespace Zorvik::AngelScriptEngine
