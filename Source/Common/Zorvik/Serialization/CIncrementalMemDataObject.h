#pragma once

#include "Zorvik/CoreUtilities/HashCString.h"
#include "Zorvik/Serialization/IReadWriteDataStream.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace Zorvik::Serialization {

class CIncrementalDataBuffer;

// A data stream in memory whose values may be shared with an earlier object, its base: a
// value written equal to the base's is the base's value, counted once more. So a snapshot of
// a large state that changed in one place stores one new value, the object knows whether
// anything changed since its base, and two neighbouring objects yield their difference.
// Values are shared by a plain count: all objects of one history stay on one thread.
class CIncrementalMemDataObject : public virtual IReadWriteDataStream {
public:
    // Unchanged until a write differs from the base; without a base it counts as changed.
    CIncrementalMemDataObject(CIncrementalMemDataObject* base, bool incremental, void* context);
    explicit CIncrementalMemDataObject(void* context = nullptr);
    CIncrementalMemDataObject(const CIncrementalMemDataObject&) = delete;
    CIncrementalMemDataObject& operator=(const CIncrementalMemDataObject&) = delete;
    ~CIncrementalMemDataObject() override;

    bool HasValue(const char* name) const;
    // Also marks the object changed.
    void RemoveAllValues();
    // True whether or not the name was held.
    bool RemoveValue(const char* name);
    std::size_t GetCount() const { return m_values.size(); }

    // A new base marks the object changed; null makes it stand alone.
    void SetBase(CIncrementalMemDataObject* base);
    const CIncrementalMemDataObject* GetBase() const { return m_base; }
    // Forgets the base and keeps the unchanged mark: for an object that is written and done.
    void DropBase() { m_base = nullptr; }
    void ResetUnchanged();
    // Every value written equals the base's and the object holds no fewer values than its
    // base: an omitted value is a change too.
    bool IsUnchanged() const;

    // Builds into out the values of to that differ from from; the two must be neighbours (one
    // the base of the other). Unchanged values are left out, and out is marked incremental
    // when something was. Nested objects held by both are compared value by value.
    static bool BuildDifference(const CIncrementalMemDataObject& from, const CIncrementalMemDataObject& to, CIncrementalMemDataObject& out);

    // IReadDataStream: a value reads only as the kind it was written as.
    bool IsIncremental() const override { return m_incremental; }
    bool ReadObject(const char* name, IDeSerialize& object) const override;
    bool ReadData(const char* name, void** data, std::size_t* size) const override;
    bool ReadData(const char* name, void** data, int* size) const override;
    bool ReadString(const char* name, char** text) const override;
    bool ReadDouble(const char* name, double* value) const override;
    bool ReadFloat(const char* name, float* value) const override;
    bool ReadInt64(const char* name, std::int64_t* value) const override;
    bool ReadInt32(const char* name, int* value) const override;
    bool ReadBool(const char* name, bool* value) const override;
    bool ReadDataTo(const char* name, void* buffer, std::size_t* size) const override;
    void* GetContext() const override { return m_context; }

    // IWriteDataStream: a null name stores nothing and fails.
    bool WriteObject(const char* name, const ISerialize& object) override;
    bool WriteData(const char* name, const void* data, std::size_t size) override;
    bool WriteString(const char* name, const char* text) override;
    bool WriteDouble(const char* name, const double& value) override;
    bool WriteFloat(const char* name, const float& value) override;
    bool WriteInt64(const char* name, const std::int64_t& value) override;
    bool WriteInt32(const char* name, const int& value) override;
    bool WriteBool(const char* name, const bool& value) override;

private:
    using Holder = std::shared_ptr<CIncrementalDataBuffer>;
    using ValueMap = std::unordered_map<std::string, Holder, CoreUtilities::TextKeyHash, std::equal_to<>>;

    const Holder* FindHolder(const char* name) const;
    void Store(const char* name, Holder holder);
    template <typename Equals, typename Set> bool WritePlain(const char* name, Equals equals, Set set);
    template <typename Read> bool ReadPlain(const char* name, Read read) const;
    static void AddDifference(const CIncrementalMemDataObject& from, const CIncrementalMemDataObject& to, CIncrementalMemDataObject& out);

    CIncrementalMemDataObject* m_base;
    ValueMap m_values;
    bool m_unchanged;
    bool m_incremental;
    void* m_context;
};

} // namespace Zorvik::Serialization
