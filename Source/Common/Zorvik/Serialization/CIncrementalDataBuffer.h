#pragma once

#include "Zorvik/Serialization/CDataBuffer.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Zorvik::Serialization {

class CIncrementalMemDataObject;
class IDeSerialize;
class ISerialize;

// One typed value of an incremental memory data object: a plain value or a nested object.
// It gives the value back only as the kind it was stored as, and compares itself with a
// candidate value, which decides whether a snapshot can share the value with its base.
class CIncrementalDataBuffer {
public:
    // The kinds are those of the plain data buffer; an object reports this size as a mark.
    static constexpr std::size_t ObjectSizeMark = 128;

    explicit CIncrementalDataBuffer(std::size_t size = 0, void* context = nullptr);
    CIncrementalDataBuffer(const CIncrementalDataBuffer&) = delete;
    CIncrementalDataBuffer& operator=(const CIncrementalDataBuffer&) = delete;
    virtual ~CIncrementalDataBuffer();

    CDataBuffer::ValueType GetKind() const;
    std::size_t GetSize() const;
    void* GetContext() const { return m_value.GetContext(); }
    // The nested object of an object value, else null.
    CIncrementalMemDataObject* GetObject() const { return m_object.get(); }
    // Takes over an object built elsewhere (a difference) as this buffer's value.
    void InitObject(std::unique_ptr<CIncrementalMemDataObject> object);

    bool ReadObjectFrom(IDeSerialize& object) const;
    bool GetData(void** data, std::size_t* size) const { return m_value.ReadData(data, size); }
    bool GetData(void** data, int* size) const { return m_value.ReadData(data, size); }
    bool GetString(char** text) const { return m_value.ReadString(text); }
    bool GetDouble(double* value) const { return m_value.ReadDouble(value); }
    bool GetFloat(float* value) const { return m_value.ReadFloat(value); }
    bool GetInt64(std::int64_t* value) const { return m_value.ReadInt64(value); }
    bool GetInt32(int* value) const { return m_value.ReadInt32(value); }
    bool GetBool(bool* value) const { return m_value.ReadBool(value); }
    bool GetDataInto(void* buffer, std::size_t* size) const { return m_value.ReadDataTo(buffer, size); }

    // Builds a nested object over the base buffer's nested object (when it holds one), lets
    // the object write itself into it and reports whether it came out equal to that base.
    // Answers the object's own write result.
    bool SetObject(const ISerialize& object, const CIncrementalDataBuffer* base, bool* unchanged);
    bool SetData(const void* data, std::size_t size);
    bool SetString(const char* text);
    bool SetDouble(const double& value);
    bool SetFloat(const float& value);
    bool SetInt64(const std::int64_t& value);
    bool SetInt32(const int& value);
    bool SetBool(const bool& value);

    bool EqualsData(const void* data, std::size_t size) const { return m_value.IsEqualData(data, size); }
    bool EqualsString(const char* text) const { return m_value.IsEqualString(text); }
    // Floating values are equal when their bits are: a zero keeps its sign and a NaN its
    // payload, so a shared value reads back exactly as it was written.
    bool EqualsDouble(const double& value) const;
    bool EqualsFloat(const float& value) const;
    bool EqualsInt64(const std::int64_t& value) const { return m_value.IsEqualInt64(value); }
    bool EqualsInt32(const int& value) const { return m_value.IsEqualInt32(value); }
    bool EqualsBool(const bool& value) const { return m_value.IsEqualBool(value); }

private:
    void ReleaseObject();

    // Plain values live in a data buffer; an object value in the nested object.
    CDataBuffer m_value;
    std::unique_ptr<CIncrementalMemDataObject> m_object;
};

} // namespace Zorvik::Serialization
