/*
 * Wraps a read stream so that whatever reads from it takes the incremental path, while the values
 * still come from the wrapped stream. Calls pass straight through, except that IsIncremental
 * answers true and ReadObject slips an adapter in front of the target object. When the stream
 * calls that adapter back with a nested stream, the adapter wraps it in a new view, so the flag
 * carries down level by level.
 */
#pragma once

#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/ISerializable.h"

#include <cstddef>
#include <cstdint>

namespace Zorvik::Math::Testing {

// A read stream that answers the same values as another but calls itself incremental, and
// hands the same view to nested objects: an undo step's view of stored data.
class CIncrementalView : public virtual Serialization::IReadDataStream {
public:
    explicit CIncrementalView(const Serialization::IReadDataStream& stream) : m_Stream(stream) {}

    bool IsIncremental() const override { return true; }
    bool ReadObject(const char* name, Serialization::IDeSerialize& object) const override
    {
        // The adapter lives on the stack, so the wrapped stream has to finish with it before
        // ReadObject returns.
        CNested nested(object);
        return m_Stream.ReadObject(name, nested);
    }
    bool ReadData(const char* name, void** data, std::size_t* size) const override
    {
        return m_Stream.ReadData(name, data, size);
    }
    bool ReadData(const char* name, void** data, int* size) const override
    {
        return m_Stream.ReadData(name, data, size);
    }
    bool ReadString(const char* name, char** text) const override { return m_Stream.ReadString(name, text); }
    bool ReadDouble(const char* name, double* value) const override { return m_Stream.ReadDouble(name, value); }
    bool ReadFloat(const char* name, float* value) const override { return m_Stream.ReadFloat(name, value); }
    bool ReadInt64(const char* name, std::int64_t* value) const override { return m_Stream.ReadInt64(name, value); }
    bool ReadInt32(const char* name, int* value) const override { return m_Stream.ReadInt32(name, value); }
    bool ReadBool(const char* name, bool* value) const override { return m_Stream.ReadBool(name, value); }
    bool ReadDataTo(const char* name, void* buffer, std::size_t* size) const override
    {
        return m_Stream.ReadDataTo(name, buffer, size);
    }
    void* GetContext() const override { return m_Stream.GetContext(); }

private:
    class CNested : public virtual Serialization::IDeSerialize {
    public:
        explicit CNested(Serialization::IDeSerialize& object) : m_Object(object) {}
        bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override
        {
            // The view is a temporary that ends with this call, so the object must not keep its
            // address.
            return m_Object.DeSerializeFrom(CIncrementalView(stream));
        }

    private:
        Serialization::IDeSerialize& m_Object;
    };

    // Not owned: the wrapped stream has to outlive the view.
    const Serialization::IReadDataStream& m_Stream;
};

} // namespace Zorvik::Math::Testing
