/*
 * Lets tests write and inspect streams without a class for each case: serialization becomes a
 * function, and a stream can be shown as incremental without changing its data. Nested objects are
 * handled in callbacks, which run while the outer read or write call is in progress. The text
 * helper turns a missing entry or a null text into a marker string, so that tests can compare
 * results directly.
 */
#pragma once

#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/ISerializable.h"

#include <functional>
#include <memory>
#include <string>

namespace ZorvikTest {

using namespace Zorvik::Serialization;

// An object whose serialization is a function, for writing and inspecting nested entries.
struct FnWriter : public virtual ISerialize {
    std::function<bool(IWriteDataStream&)> write;
    explicit FnWriter(std::function<bool(IWriteDataStream&)> f) : write(std::move(f)) {}
    // Passes the function's result on, so a lambda that returns false reports a failed write to
    // the stream.
    bool SerializeTo(IWriteDataStream& stream) const override { return write(stream); }
};

// The counterpart for reading. Results leave through what the function captures, so captured
// locals must outlive the read.
struct FnReader : public virtual IDeSerialize {
    std::function<bool(const IReadDataStream&)> read;
    explicit FnReader(std::function<bool(const IReadDataStream&)> f) : read(std::move(f)) {}
    bool DeSerializeFrom(const IReadDataStream& stream) override { return read(stream); }
};

// The same values seen through a stream that says it is incremental; nested objects too.
class IncrementalView : public IReadDataStream {
public:
    // Keeps a reference, not a copy, so the inner stream must outlive the view.
    explicit IncrementalView(const IReadDataStream& inner) : m_inner(inner) {}
    bool IsIncremental() const override { return true; }
    bool ReadObject(const char* name, IDeSerialize& object) const override
    {
        // The inner stream would hand out nested streams with its own incremental flag, so each
        // one is wrapped again before the object sees it. That wrapper lasts only for this call.
        FnReader wrap([&](const IReadDataStream& nested) { return object.DeSerializeFrom(IncrementalView(nested)); });
        return m_inner.ReadObject(name, wrap);
    }
    bool ReadData(const char* n, void** d, std::size_t* s) const override { return m_inner.ReadData(n, d, s); }
    bool ReadData(const char* n, void** d, int* s) const override { return m_inner.ReadData(n, d, s); }
    bool ReadString(const char* n, char** t) const override { return m_inner.ReadString(n, t); }
    bool ReadDouble(const char* n, double* v) const override { return m_inner.ReadDouble(n, v); }
    bool ReadFloat(const char* n, float* v) const override { return m_inner.ReadFloat(n, v); }
    bool ReadInt64(const char* n, std::int64_t* v) const override { return m_inner.ReadInt64(n, v); }
    bool ReadInt32(const char* n, int* v) const override { return m_inner.ReadInt32(n, v); }
    bool ReadBool(const char* n, bool* v) const override { return m_inner.ReadBool(n, v); }
    bool ReadDataTo(const char* n, void* b, std::size_t* s) const override { return m_inner.ReadDataTo(n, b, s); }
    void* GetContext() const override { return m_inner.GetContext(); }

private:
    const IReadDataStream& m_inner;
};

// A text read from a stream, or "<absent>" / "<null>".
inline std::string ReadText(const IReadDataStream& stream, const char* name)
{
    char* text = nullptr;
    if (!stream.ReadString(name, &text)) {
        return "<absent>";
    }
    std::unique_ptr<char[]> owned(text);
    // The result is copied before owned frees the array.
    return text ? std::string(text) : std::string("<null>");
}

} // namespace ZorvikTest
