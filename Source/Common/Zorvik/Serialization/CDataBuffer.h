#pragma once

#include "Zorvik/Serialization/IReadWriteDataHolder.h"
#include "Zorvik/Serialization/ISerializable.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Zorvik::Serialization {

class CMemDataObject;
class IWriteDataStream;

// One typed value in memory: the element of the memory data object. Reads need the exact
// kind that was written; there is no conversion between kinds.
class CDataBuffer : public virtual IReadWriteDataHolder, public virtual ISerializable {
public:
    enum ValueType : std::int32_t {
        None = 0,
        Object = 1,
        Bool = 2,
        Int32 = 3,
        Float32 = 4,
        Float64 = 5,
        String = 6,
        Bytes = 7,
        Int64 = 8,
    };

    // The buffer is registered as its own interface: one text for both.
    static constexpr char ClassGUID[] = "{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}";
    static constexpr char InterfaceGUID[] = "{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}";

    explicit CDataBuffer(std::size_t initialSize = 0, void* context = nullptr);
    CDataBuffer(const CDataBuffer&) = delete;
    CDataBuffer& operator=(const CDataBuffer&) = delete;
    ~CDataBuffer() override;

    ValueType GetType() const { return m_type; }
    // Lets go of the held value: nothing is stored afterwards.
    void Clear() { ReleasePayload(); }
    std::size_t GetSize() const { return m_size; }

    // Bytes only, with the size protocol of IReadDataStream::ReadDataTo.
    bool ReadDataTo(void* buffer, std::size_t* size) const;
    bool IsEqualData(const void* data, std::size_t size) const;
    bool IsEqualString(const char* text) const;
    bool IsEqualDouble(const double& value) const;
    bool IsEqualFloat(const float& value) const;
    bool IsEqualInt64(const std::int64_t& value) const;
    bool IsEqualInt32(const int& value) const;
    bool IsEqualBool(const bool& value) const;
    const char* GetTypeGUID() const;
    // Writes the held value under name with the stream operation of its kind; an Object value
    // becomes a nested object holding the same values in their own kinds.
    bool WriteValueTo(IWriteDataStream& stream, const char* name) const;

    // IReadDataHolder
    bool IsIncremental() const override;
    bool ReadObject(IDeSerialize& object) const override;
    bool ReadData(void** data, std::size_t* size) const override;
    bool ReadData(void** data, int* size) const override;
    bool ReadString(char** text) const override;
    bool ReadDouble(double* value) const override;
    bool ReadFloat(float* value) const override;
    bool ReadInt64(std::int64_t* value) const override;
    bool ReadInt32(int* value) const override;
    bool ReadBool(bool* value) const override;
    void* GetContext() const override;

    // IWriteDataHolder
    bool WriteObject(const ISerialize& object) override;
    bool WriteData(const void* data, std::size_t size) override;
    bool WriteString(const char* text) override;
    bool WriteDouble(const double& value) override;
    bool WriteFloat(const float& value) override;
    bool WriteInt64(const std::int64_t& value) override;
    bool WriteInt32(const int& value) override;
    bool WriteBool(const bool& value) override;

    // ISerializable: the nested object { "type": type name, "value": the value }.
    bool SerializeTo(IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const IReadDataStream& stream) override;

private:
    void ReleasePayload();
    template <typename T> bool ReadFixed(ValueType type, T* value) const;
    template <typename T> bool WriteFixed(ValueType type, const T& value);
    template <typename T> bool IsEqualFixed(ValueType type, const T& value) const;
    bool HasFixedPayload(ValueType type) const;
    void TakeBlock(ValueType type, unsigned char* block, std::size_t size);
    CMemDataObject& KeepOrMakeObject(bool* kept);
    bool SerializeValueTo(IWriteDataStream& stream) const;
    bool DeSerializeValueFrom(const IReadDataStream& stream, ValueType type, bool recognised);

    bool m_incremental = false;
    std::size_t m_size = 0;
    ValueType m_type = None;
    std::unique_ptr<unsigned char[]> m_bytes;
    std::unique_ptr<CMemDataObject> m_object;
    void* m_context = nullptr;
};

} // namespace Zorvik::Serialization
