/*
 * Stores named values in reference-counted buffers and reuses the base object's buffer wherever a
 * written value equals it. Plain writes go through WritePlain and nested objects through
 * WriteObject; both end in Store and clear the unchanged mark at a difference. The base is a raw
 * pointer that this object does not own, so it has to be alive whenever a value is written or
 * IsUnchanged is asked. BuildDifference relies on the sharing: a value is the same when its buffer
 * is the same one.
 */
#include "Zorvik/Serialization/CIncrementalMemDataObject.h"

#include "Zorvik/Serialization/CIncrementalDataBuffer.h"

namespace Zorvik::Serialization {

// With a base the object starts as unchanged, and the writes have to disprove it. The base's value
// count is only a size hint that spares the map from growing step by step.
CIncrementalMemDataObject::CIncrementalMemDataObject(CIncrementalMemDataObject* base, bool incremental, void* context)
    : m_base(base), m_unchanged(base != nullptr), m_incremental(incremental), m_context(context)
{
    if (base != nullptr) {
        m_values.reserve(base->m_values.size());
    }
}

CIncrementalMemDataObject::CIncrementalMemDataObject(void* context) : CIncrementalMemDataObject(nullptr, false, context) {}

CIncrementalMemDataObject::~CIncrementalMemDataObject() = default;

// The result points into the map: it stays valid while other entries come and go, but not once its
// own entry is erased.
const CIncrementalMemDataObject::Holder* CIncrementalMemDataObject::FindHolder(const char* name) const
{
    if (name == nullptr) {
        return nullptr;
    }
    const auto found = m_values.find(name);
    return found != m_values.end() ? &found->second : nullptr;
}

bool CIncrementalMemDataObject::HasValue(const char* name) const
{
    return FindHolder(name) != nullptr;
}

void CIncrementalMemDataObject::RemoveAllValues()
{
    m_values.clear();
    m_unchanged = false;
}

// The unchanged mark is left alone here; IsUnchanged notices the loss by the lower count.
bool CIncrementalMemDataObject::RemoveValue(const char* name)
{
    if (name != nullptr) {
        const auto found = m_values.find(name);
        if (found != m_values.end()) {
            m_values.erase(found);
        }
    }
    return true;
}

void CIncrementalMemDataObject::SetBase(CIncrementalMemDataObject* base)
{
    m_base = base;
    m_unchanged = false;
}

void CIncrementalMemDataObject::ResetUnchanged()
{
    m_unchanged = m_base != nullptr;
}

// The mark alone misses omissions: with a, b and c in the base and only a and b written with equal
// values it is still true, but the counts are 2 and 3. A name the base lacks clears the mark
// during the write, so equal counts mean equal names.
bool CIncrementalMemDataObject::IsUnchanged() const
{
    return m_unchanged && m_base != nullptr && m_values.size() == m_base->m_values.size();
}

void CIncrementalMemDataObject::Store(const char* name, Holder holder)
{
    // try_emplace leaves an existing entry as it is, so the assignment is what makes a second
    // write under one name replace the first.
    const auto [entry, inserted] = m_values.try_emplace(name);
    entry->second = std::move(holder);
}

// With x = 5 and y = 7 in the base, writing x = 5 stores the base's own buffer, while y = 8 gets a
// new one and clears the mark. A name the base does not hold counts as a difference too. Only a
// new buffer is passed to set, because a shared one belongs to other objects as well.
template <typename Equals, typename Set> bool CIncrementalMemDataObject::WritePlain(const char* name, Equals equals, Set set)
{
    if (name == nullptr) {
        return false;
    }
    const Holder* shared = m_base != nullptr ? m_base->FindHolder(name) : nullptr;
    if (shared != nullptr && equals(**shared)) {
        Store(name, *shared);
        return true;
    }
    m_unchanged = false;
    auto holder = std::make_shared<CIncrementalDataBuffer>(0, m_context);
    set(*holder);
    Store(name, std::move(holder));
    return true;
}

bool CIncrementalMemDataObject::WriteObject(const char* name, const ISerialize& object)
{
    if (name == nullptr) {
        return false;
    }
    const Holder* baseHolder = m_base != nullptr ? m_base->FindHolder(name) : nullptr;
    // The object has to be written out before it can be compared, so a buffer is built in any case
    // and dropped again if its content equals the base's.
    auto holder = std::make_shared<CIncrementalDataBuffer>(0, m_context);
    bool nestedUnchanged = false;
    const bool written = holder->SetObject(object, baseHolder != nullptr ? baseHolder->get() : nullptr, &nestedUnchanged);
    m_unchanged = m_unchanged && nestedUnchanged;
    // Dereferencing baseHolder relies on SetObject reporting unchanged only when it was given a
    // base buffer. The value is stored even if the write failed.
    Store(name, nestedUnchanged ? *baseHolder : std::move(holder));
    return written;
}

bool CIncrementalMemDataObject::WriteData(const char* name, const void* data, std::size_t size)
{
    // A null block is stored as an empty one: compare it as such.
    const std::size_t stored = data != nullptr ? size : 0;
    return WritePlain(name, [&](const CIncrementalDataBuffer& b) { return b.EqualsData(data, stored); },
                      [&](CIncrementalDataBuffer& b) { b.SetData(data, stored); });
}

bool CIncrementalMemDataObject::WriteString(const char* name, const char* text)
{
    return WritePlain(name, [&](const CIncrementalDataBuffer& b) { return b.EqualsString(text); },
                      [&](CIncrementalDataBuffer& b) { b.SetString(text); });
}

bool CIncrementalMemDataObject::WriteDouble(const char* name, const double& value)
{
    return WritePlain(name, [&](const CIncrementalDataBuffer& b) { return b.EqualsDouble(value); },
                      [&](CIncrementalDataBuffer& b) { b.SetDouble(value); });
}

bool CIncrementalMemDataObject::WriteFloat(const char* name, const float& value)
{
    return WritePlain(name, [&](const CIncrementalDataBuffer& b) { return b.EqualsFloat(value); },
                      [&](CIncrementalDataBuffer& b) { b.SetFloat(value); });
}

bool CIncrementalMemDataObject::WriteInt64(const char* name, const std::int64_t& value)
{
    return WritePlain(name, [&](const CIncrementalDataBuffer& b) { return b.EqualsInt64(value); },
                      [&](CIncrementalDataBuffer& b) { b.SetInt64(value); });
}

bool CIncrementalMemDataObject::WriteInt32(const char* name, const int& value)
{
    return WritePlain(name, [&](const CIncrementalDataBuffer& b) { return b.EqualsInt32(value); },
                      [&](CIncrementalDataBuffer& b) { b.SetInt32(value); });
}

bool CIncrementalMemDataObject::WriteBool(const char* name, const bool& value)
{
    return WritePlain(name, [&](const CIncrementalDataBuffer& b) { return b.EqualsBool(value); },
                      [&](CIncrementalDataBuffer& b) { b.SetBool(value); });
}

// A name that is null or not held fails before read is called, so the caller's output is left
// untouched.
template <typename Read> bool CIncrementalMemDataObject::ReadPlain(const char* name, Read read) const
{
    const Holder* holder = FindHolder(name);
    return holder != nullptr && read(**holder);
}

bool CIncrementalMemDataObject::ReadObject(const char* name, IDeSerialize& object) const
{
    return ReadPlain(name, [&](const CIncrementalDataBuffer& b) { return b.ReadObjectFrom(object); });
}

bool CIncrementalMemDataObject::ReadData(const char* name, void** data, std::size_t* size) const
{
    return ReadPlain(name, [&](const CIncrementalDataBuffer& b) { return b.GetData(data, size); });
}

bool CIncrementalMemDataObject::ReadData(const char* name, void** data, int* size) const
{
    return ReadPlain(name, [&](const CIncrementalDataBuffer& b) { return b.GetData(data, size); });
}

bool CIncrementalMemDataObject::ReadString(const char* name, char** text) const
{
    return ReadPlain(name, [&](const CIncrementalDataBuffer& b) { return b.GetString(text); });
}

bool CIncrementalMemDataObject::ReadDouble(const char* name, double* value) const
{
    return ReadPlain(name, [&](const CIncrementalDataBuffer& b) { return b.GetDouble(value); });
}

bool CIncrementalMemDataObject::ReadFloat(const char* name, float* value) const
{
    return ReadPlain(name, [&](const CIncrementalDataBuffer& b) { return b.GetFloat(value); });
}

bool CIncrementalMemDataObject::ReadInt64(const char* name, std::int64_t* value) const
{
    return ReadPlain(name, [&](const CIncrementalDataBuffer& b) { return b.GetInt64(value); });
}

bool CIncrementalMemDataObject::ReadInt32(const char* name, int* value) const
{
    return ReadPlain(name, [&](const CIncrementalDataBuffer& b) { return b.GetInt32(value); });
}

bool CIncrementalMemDataObject::ReadBool(const char* name, bool* value) const
{
    return ReadPlain(name, [&](const CIncrementalDataBuffer& b) { return b.GetBool(value); });
}

bool CIncrementalMemDataObject::ReadDataTo(const char* name, void* buffer, std::size_t* size) const
{
    return ReadPlain(name, [&](const CIncrementalDataBuffer& b) { return b.GetDataInto(buffer, size); });
}

bool CIncrementalMemDataObject::BuildDifference(const CIncrementalMemDataObject& from, const CIncrementalMemDataObject& to,
                                                CIncrementalMemDataObject& out)
{
    // Undo goes to the older snapshot, which is the base of from; redo goes to the newer one,
    // whose base is from. If neither holds, out is left as it came.
    if (to.m_base != &from && from.m_base != &to) {
        return false;
    }
    AddDifference(from, to, out);
    return true;
}

// Shared holders are unchanged values: identity, not bytes, tells them apart. Nested objects
// no longer know their bases, so they are compared whoever their bases were.
void CIncrementalMemDataObject::AddDifference(const CIncrementalMemDataObject& from, const CIncrementalMemDataObject& to,
                                              CIncrementalMemDataObject& out)
{
    // If from holds x = 5, y = 7 and an object o with a = 1 and b = 2, and to changes y to 8 and
    // o's b to 3, out gets y = 8 and an o holding only b = 3.
    bool leftOut = false;
    for (const auto& [name, holder] : to.m_values) {
        const Holder* before = from.FindHolder(name.c_str());
        if (before != nullptr && *before == holder) {
            leftOut = true;
            continue;
        }
        if (before != nullptr && (*before)->GetObject() != nullptr && holder->GetObject() != nullptr) {
            auto nested = std::make_unique<CIncrementalMemDataObject>(nullptr, false, out.m_context);
            AddDifference(*(*before)->GetObject(), *holder->GetObject(), *nested);
            // The nested object started as not incremental, so its mark now tells whether
            // something was left out inside, which makes the outer one incremental too. It has to
            // be read before nested is moved away.
            leftOut = leftOut || nested->m_incremental;
            auto difference = std::make_shared<CIncrementalDataBuffer>(0, out.m_context);
            difference->InitObject(std::move(nested));
            out.Store(name.c_str(), std::move(difference));
            continue;
        }
        out.Store(name.c_str(), holder);
    }
    if (leftOut) {
        out.m_incremental = true;
    }
}

} // namespace Zorvik::Serialization
