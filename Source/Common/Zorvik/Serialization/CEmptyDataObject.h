#pragma once

#include "Zorvik/Serialization/IReadWriteDataStream.h"

namespace Zorvik::Serialization {

// A stream that holds nothing: it stands in for a missing entry so that readers fall back to
// what they do on missing values, with the context and incremental flag of the real stream.
// Every read and write answers false.
class CEmptyDataObject : public virtual IReadWriteDataStream {
public:
    CEmptyDataObject(void* context, bool incremental) : m_incremental(incremental), m_context(context) {}

    bool IsIncremental() const override { return m_incremental; }
    void* GetContext() const override { return m_context; }

    bool ReadObject(const char*, IDeSerialize&) const override { return false; }
    bool ReadData(const char*, void**, std::size_t*) const override { return false; }
    bool ReadData(const char*, void**, int*) const override { return false; }
    bool ReadString(const char*, char**) const override { return false; }
    bool ReadDouble(const char*, double*) const override { return false; }
    bool ReadFloat(const char*, float*) const override { return false; }
    bool ReadInt64(const char*, std::int64_t*) const override { return false; }
    bool ReadInt32(const char*, int*) const override { return false; }
    bool ReadBool(const char*, bool*) const override { return false; }
    bool ReadDataTo(const char*, void*, std::size_t*) const override { return false; }

    bool WriteObject(const char*, const ISerialize&) override { return false; }
    bool WriteData(const char*, const void*, std::size_t) override { return false; }
    bool WriteString(const char*, const char*) override { return false; }
    bool WriteDouble(const char*, const double&) override { return false; }
    bool WriteFloat(const char*, const float&) override { return false; }
    bool WriteInt64(const char*, const std::int64_t&) override { return false; }
    bool WriteInt32(const char*, const int&) override { return false; }
    bool WriteBool(const char*, const bool&) override { return false; }

private:
    bool m_incremental;
    void* m_context;
};

} // namespace Zorvik::Serialization
