/*
 * Keeps one value as a kind code plus either a raw byte block or a nested data object. Writes
 * replace the value and set the kind; typed reads and comparisons first check that kind and answer
 * false on a mismatch. Numbers and bools share the fixed-size helpers, while strings, byte blocks
 * and objects have their own paths. Saving puts the kind's name under "type" and then the value
 * under "value"; loading first settles the kind, then reads the value with the matching stream
 * operation. On an incremental stream, missing parts can leave the held value as it is.
 */
#include "Zorvik/Serialization/CDataBuffer.h"

#include "Zorvik/Runtime/TStaticFactory.h"
#include "Zorvik/Serialization/CMemDataObject.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

#include <climits>
#include <cstring>

namespace Zorvik::Serialization {

namespace {

// Type names of the serialized form, indexed by type code.
constexpr const char* kTypeNames[] = {"None", "Object", "Bool", "Int32", "Float32", "Float64", "String", "Bytes", "Int64"};

// Gives the exact payload size of the fixed-size kinds. The 0 for None, Object, String and Bytes
// means that the length is not set by the kind.
std::size_t FixedSize(CDataBuffer::ValueType type)
{
    switch (type) {
    case CDataBuffer::Bool: return 1;
    case CDataBuffer::Int32:
    case CDataBuffer::Float32: return 4;
    case CDataBuffer::Float64:
    case CDataBuffer::Int64: return 8;
    default: return 0;
    }
}

// The caller owns the returned block and must free it with delete[] as unsigned char.
unsigned char* CopyBlock(const void* data, std::size_t size)
{
    auto* block = new unsigned char[size];
    std::memcpy(block, data, size);
    return block;
}

} // namespace

// The kind stays None even with an initial size, so GetSize reports that size while typed reads
// fail until something is written. The bytes of the block are not initialised.
CDataBuffer::CDataBuffer(std::size_t initialSize, void* context) : m_context(context)
{
    if (initialSize > 0) {
        m_bytes.reset(new unsigned char[initialSize]);
        m_size = initialSize;
    }
}

// Defined here because the header only forward-declares CMemDataObject, and unique_ptr needs the
// complete type to delete it.
CDataBuffer::~CDataBuffer() = default;

// Returns the buffer to kind None with size 0. The context is left alone, so objects created later
// still receive it.
void CDataBuffer::ReleasePayload()
{
    m_bytes.reset();
    m_object.reset();
    m_size = 0;
    m_type = None;
}

// Checks kind, size and block together, so that a fixed-size read cannot copy from a missing block
// or one of another length.
bool CDataBuffer::HasFixedPayload(ValueType type) const
{
    return m_type == type && m_size == FixedSize(type) && m_bytes != nullptr;
}

// T must be as large as FixedSize(type), because the check covers the stored size and the copy
// uses sizeof(T). On failure the caller's value is left untouched.
template <typename T> bool CDataBuffer::ReadFixed(ValueType type, T* value) const
{
    if (!HasFixedPayload(type)) {
        return false;
    }
    std::memcpy(value, m_bytes.get(), sizeof(T));
    return true;
}

template <typename T> bool CDataBuffer::WriteFixed(ValueType type, const T& value)
{
    static_assert(sizeof(T) == 1 || sizeof(T) == 4 || sizeof(T) == 8);
    // Rewriting the same kind reuses the block: a second Int32 write finds size 4 and kind Int32
    // and just overwrites the 4 bytes. A Float32 written over an Int32 has the same size but
    // another kind, so the old payload is released first.
    if (m_size != sizeof(T) || m_type != type) {
        ReleasePayload();
    }
    m_size = sizeof(T);
    if (!m_bytes) {
        m_bytes.reset(new unsigned char[sizeof(T)]);
    }
    std::memcpy(m_bytes.get(), &value, sizeof(T));
    m_type = type;
    return true;
}

// Compares with ==, so 0.0 equals -0.0 and a NaN equals nothing, not even itself.
template <typename T> bool CDataBuffer::IsEqualFixed(ValueType type, const T& value) const
{
    T stored;
    return ReadFixed(type, &stored) && stored == value;
}

// Takes ownership of a block made with new unsigned char[]. A null block with size 0 is valid and
// stands for an empty value.
void CDataBuffer::TakeBlock(ValueType type, unsigned char* block, std::size_t size)
{
    ReleasePayload();
    m_bytes.reset(block);
    m_size = size;
    m_type = type;
}

// Reuses a nested object that is already held, so an incremental load can update it in place.
// Otherwise any other payload is dropped and a new object is made with this buffer's context. The
// flag tells the caller which of the two happened.
CMemDataObject& CDataBuffer::KeepOrMakeObject(bool* kept)
{
    *kept = m_type == Object && m_object != nullptr;
    if (!*kept) {
        ReleasePayload();
        m_object = std::make_unique<CMemDataObject>(m_context);
        m_type = Object;
    }
    return *m_object;
}

bool CDataBuffer::ReadDataTo(void* buffer, std::size_t* size) const
{
    if (m_type != Bytes) {
        return false;
    }
    const std::size_t count = m_bytes ? m_size : 0;
    // A null buffer is a size query. For the copying call, *size must hold the capacity on entry.
    if (buffer == nullptr) {
        *size = count;
        return true;
    }
    // With 10 bytes stored and a capacity of 4, nothing is copied, *size becomes 10 and the answer
    // is false, so the caller can retry with enough room.
    if (*size < count) {
        *size = count;
        return false;
    }
    if (count > 0) {
        std::memcpy(buffer, m_bytes.get(), count);
    }
    *size = count;
    return true;
}

bool CDataBuffer::IsEqualData(const void* data, std::size_t size) const
{
    if (m_type != Bytes) {
        return false;
    }
    // Null data matches a value without a block whatever size says, just as WriteData stores null
    // data as an empty value.
    if (data == nullptr && !m_bytes) {
        return true;
    }
    return size == m_size && data != nullptr && m_bytes && std::memcmp(data, m_bytes.get(), size) == 0;
}

bool CDataBuffer::IsEqualString(const char* text) const
{
    if (m_type != String) {
        return false;
    }
    // A null string and an empty one differ: WriteString keeps no block for null, but a single
    // terminator byte for "".
    if (text == nullptr && !m_bytes) {
        return true;
    }
    if (m_size == 0 || text == nullptr || !m_bytes) {
        return false;
    }
    return std::strcmp(text, reinterpret_cast<const char*>(m_bytes.get())) == 0;
}

bool CDataBuffer::IsEqualDouble(const double& value) const { return IsEqualFixed(Float64, value); }
bool CDataBuffer::IsEqualFloat(const float& value) const { return IsEqualFixed(Float32, value); }
bool CDataBuffer::IsEqualInt64(const std::int64_t& value) const { return IsEqualFixed(Int64, value); }
bool CDataBuffer::IsEqualInt32(const int& value) const { return IsEqualFixed(Int32, value); }

bool CDataBuffer::IsEqualBool(const bool& value) const
{
    // Goes through ReadBool because the payload is an unsigned char of 0 or 1, not a bool.
    bool stored = false;
    return ReadBool(&stored) && stored == value;
}

const char* CDataBuffer::GetTypeGUID() const
{
    return ClassGUID;
}

// Unlike SerializeValueTo, this writes the bare value without a type name beside it, and answers
// false for a buffer of kind None or a null string.
bool CDataBuffer::WriteValueTo(IWriteDataStream& stream, const char* name) const
{
    const char* text = reinterpret_cast<const char*>(m_bytes.get());
    switch (m_type) {
    case Object: return m_object && stream.WriteObject(name, CMemDataObjectWriter(*m_object));
    case Bool: return HasFixedPayload(Bool) && stream.WriteBool(name, m_bytes[0] != 0);
    case Int32: { int v; return ReadFixed(Int32, &v) && stream.WriteInt32(name, v); }
    case Float32: { float v; return ReadFixed(Float32, &v) && stream.WriteFloat(name, v); }
    case Float64: { double v; return ReadFixed(Float64, &v) && stream.WriteDouble(name, v); }
    case Int64: { std::int64_t v; return ReadFixed(Int64, &v) && stream.WriteInt64(name, v); }
    case String: return text != nullptr && stream.WriteString(name, text);
    case Bytes: return stream.WriteData(name, m_bytes.get(), m_bytes ? m_size : 0);
    default: return false;
    }
}

bool CDataBuffer::IsIncremental() const
{
    return m_incremental;
}

bool CDataBuffer::ReadObject(IDeSerialize& object) const
{
    return m_type == Object && m_object && object.DeSerializeFrom(*m_object);
}

bool CDataBuffer::ReadData(void** data, std::size_t* size) const
{
    if (m_type != Bytes) {
        return false;
    }
    // An empty value succeeds with a null pointer and size 0; otherwise the caller gets its own
    // copy to free with delete[].
    const bool hasBlock = m_bytes && m_size > 0;
    *data = hasBlock ? CopyBlock(m_bytes.get(), m_size) : nullptr;
    *size = hasBlock ? m_size : 0;
    return true;
}

bool CDataBuffer::ReadData(void** data, int* size) const
{
    std::size_t count = 0;
    // The size limit is tested before the copy is made, so a value too large for int fails without
    // allocating anything the caller would have to free.
    if (m_type != Bytes || m_size > static_cast<std::size_t>(INT_MAX) || !ReadData(data, &count)) {
        return false;
    }
    *size = static_cast<int>(count);
    return true;
}

// A stored null string answers true with a null result, so callers must check the pointer as well
// as the return value. A non-null copy belongs to the caller, who frees it with delete[].
bool CDataBuffer::ReadString(char** text) const
{
    if (m_type != String) {
        return false;
    }
    char* copy = nullptr;
    if (m_bytes && m_size > 0) {
        // The stored size already counts the terminator: "abc" takes 4 bytes, and index 3 is set
        // to zero again in the copy.
        copy = new char[m_size];
        std::memcpy(copy, m_bytes.get(), m_size);
        copy[m_size - 1] = '\0';
    }
    *text = copy;
    return true;
}

bool CDataBuffer::ReadDouble(double* value) const { return ReadFixed(Float64, value); }
bool CDataBuffer::ReadFloat(float* value) const { return ReadFixed(Float32, value); }
bool CDataBuffer::ReadInt64(std::int64_t* value) const { return ReadFixed(Int64, value); }
bool CDataBuffer::ReadInt32(int* value) const { return ReadFixed(Int32, value); }

bool CDataBuffer::ReadBool(bool* value) const
{
    if (!HasFixedPayload(Bool)) {
        return false;
    }
    *value = m_bytes[0] != 0;
    return true;
}

void* CDataBuffer::GetContext() const
{
    return m_context;
}

bool CDataBuffer::WriteObject(const ISerialize& object)
{
    bool kept = false;
    // The object writes itself into the nested object already held, if there is one, rather than
    // into a fresh one.
    object.SerializeTo(KeepOrMakeObject(&kept));
    return true;
}

bool CDataBuffer::WriteData(const void* data, std::size_t size)
{
    if (data == nullptr) {
        size = 0;
    }
    // A Bytes value of the same size keeps its block and is overwritten in place. An empty value
    // ends up with kind Bytes and no block.
    if (m_size != size || m_type != Bytes) {
        ReleasePayload();
    }
    m_size = size;
    if (size > 0) {
        if (!m_bytes) {
            m_bytes.reset(new unsigned char[size]);
        }
        std::memcpy(m_bytes.get(), data, size);
    }
    m_type = Bytes;
    return true;
}

bool CDataBuffer::WriteString(const char* text)
{
    // The old payload goes before text is copied, so text must not point into this buffer's own
    // block.
    ReleasePayload();
    if (text != nullptr) {
        m_size = std::strlen(text) + 1;
        m_bytes.reset(CopyBlock(text, m_size));
    }
    m_type = String;
    return true;
}

bool CDataBuffer::WriteDouble(const double& value) { return WriteFixed(Float64, value); }
bool CDataBuffer::WriteFloat(const float& value) { return WriteFixed(Float32, value); }
bool CDataBuffer::WriteInt64(const std::int64_t& value) { return WriteFixed(Int64, value); }
bool CDataBuffer::WriteInt32(const int& value) { return WriteFixed(Int32, value); }

bool CDataBuffer::WriteBool(const bool& value)
{
    // Stored as one byte of 0 or 1, which matches FixedSize(Bool) whatever size the platform gives
    // bool.
    return WriteFixed(Bool, static_cast<unsigned char>(value ? 1 : 0));
}

bool CDataBuffer::SerializeTo(IWriteDataStream& stream) const
{
    // The range check protects the table index, since the kind code is used directly as the
    // position of its name.
    if (m_type < None || m_type > Int64 || !stream.WriteString("type", kTypeNames[m_type])) {
        return false;
    }
    return SerializeValueTo(stream);
}

// A None value writes nothing beyond its type name. A null string is passed on to the stream as
// null instead of being refused.
bool CDataBuffer::SerializeValueTo(IWriteDataStream& stream) const
{
    switch (m_type) {
    case Object: return !m_object || stream.WriteObject("value", *m_object);
    case String: return stream.WriteString("value", reinterpret_cast<const char*>(m_bytes.get()));
    case Bytes: return stream.WriteData("value", m_bytes.get(), m_bytes ? m_size : 0);
    case None: return true;
    default: return WriteValueTo(stream, "value");
    }
}

bool CDataBuffer::DeSerializeFrom(const IReadDataStream& stream)
{
    // Starts from the kind already held, which stays in force when an incremental stream carries
    // no known type name.
    ValueType type = m_type;
    bool recognised = false;
    char* typeName = nullptr;
    if (stream.ReadString("type", &typeName) && typeName != nullptr) {
        for (std::int32_t code = None; code <= Int64; ++code) {
            if (std::strcmp(typeName, kTypeNames[code]) == 0) {
                type = static_cast<ValueType>(code);
                recognised = true;
                break;
            }
        }
    }
    delete[] typeName;
    // A complete stream must name a known kind. Failing here leaves the held value untouched,
    // because nothing has been released yet.
    if (!recognised && !stream.IsIncremental()) {
        return false;
    }
    return DeSerializeValueFrom(stream, type, recognised);
}

namespace {

// Spells out the exact member pointer type, so each fixed-size case can hand its read operation to
// the shared lambda.
template <typename T> using ReadOperation = bool (IReadDataStream::*)(const char*, T*) const;

} // namespace

bool CDataBuffer::DeSerializeValueFrom(const IReadDataStream& stream, ValueType type, bool recognised)
{
    const bool incremental = stream.IsIncremental();
    // A fixed-size kind: a failed read keeps the value only on an incremental stream that
    // already holds this kind.
    auto readFixed = [&](auto read, auto value) {
        if ((stream.*read)("value", &value)) {
            // Bool takes its own path so that it is stored as the 0 or 1 byte ReadBool expects.
            if (type == Bool) {
                return WriteBool(value != 0);
            }
            return WriteFixed(type, value);
        }
        if (!(incremental && m_type == type)) {
            ReleasePayload();
        }
        return false;
    };
    switch (type) {
    case None:
        ReleasePayload();
        return true;
    case Bool: return readFixed(ReadOperation<bool>(&IReadDataStream::ReadBool), false);
    case Int32: return readFixed(ReadOperation<int>(&IReadDataStream::ReadInt32), 0);
    case Float32: return readFixed(ReadOperation<float>(&IReadDataStream::ReadFloat), 0.0f);
    case Float64: return readFixed(ReadOperation<double>(&IReadDataStream::ReadDouble), 0.0);
    case Int64: return readFixed(ReadOperation<std::int64_t>(&IReadDataStream::ReadInt64), std::int64_t{0});
    case String: {
        char* text = nullptr;
        if (stream.ReadString("value", &text)) {
            // WriteString makes its own copy, so the text received from the stream still has to be
            // freed here.
            WriteString(text);
            delete[] text;
            return recognised;
        }
        break;
    }
    case Bytes: {
        void* data = nullptr;
        int size = 0;
        if (stream.ReadData("value", &data, &size)) {
            if (size > 0 && data != nullptr) {
                // The block from the stream is adopted without another copy; the buffer frees it
                // from now on.
                TakeBlock(Bytes, static_cast<unsigned char*>(data), static_cast<std::size_t>(size));
            } else {
                delete[] static_cast<unsigned char*>(data);
                TakeBlock(Bytes, nullptr, 0);
            }
            return recognised;
        }
        break;
    }
    case Object: {
        bool kept = false;
        if (stream.ReadObject("value", KeepOrMakeObject(&kept))) {
            return recognised;
        }
        // The stream had no usable value, but the object was there before the call, so an
        // incremental load keeps it. An object made just for this read is released below instead.
        if (incremental && kept) {
            return recognised;
        }
        ReleasePayload();
        return false;
    }
    }
    // Reached when a String or Bytes read failed. An incremental stream keeps a held value of the
    // same kind; a held Int32 is dropped if the stream announced a String.
    if (incremental && m_type == type) {
        return recognised;
    }
    ReleasePayload();
    return false;
}

} // namespace Zorvik::Serialization

// Buffers are re-created by type from stored data; the buffer is its own interface.
template struct Zorvik::Runtime::TStaticFactory<Zorvik::Serialization::CDataBuffer, Zorvik::Serialization::CDataBuffer>;
