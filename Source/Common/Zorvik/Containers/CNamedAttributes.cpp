/*
 * Keeps named texts in a hash map whose keys are character arrays allocated here. SetAttribute
 * duplicates a new name, and removal has to release that copy apart from the map entry. Copying
 * and assignment both go through SetAttributes, which walks another CNamedAttributes directly and
 * reads other sources through a pair of iterators.
 */
#include "Zorvik/Containers/CNamedAttributes.h"

#include "Zorvik/Containers/PairConverters.h"
#include "Zorvik/Containers/TStdConstValueIterator.h"
#include "Zorvik/CoreUtilities/TextFunctions.h"

#include <memory>

namespace Zorvik::Containers {

namespace {

// Shows a map entry as the text of its value.
struct CValueTextAdapt
{
    template <class TPair>
    static const char* Convert(const TPair& entry)
    {
        return entry.second.GetString();
    }
};

} // namespace

// The cast picks the interface overload; without it this constructor would delegate to itself.
CNamedAttributes::CNamedAttributes(const CNamedAttributes& other)
    : CNamedAttributes(static_cast<const IConstNamedAttributes&>(other))
{
}

// Delegating to the default constructor makes the object complete before copying starts, so the
// destructor still runs and releases the copied names if SetAttributes throws.
CNamedAttributes::CNamedAttributes(const IConstNamedAttributes& other)
    : CNamedAttributes()
{
    SetAttributes(other);
}

CNamedAttributes& CNamedAttributes::operator=(const CNamedAttributes& other)
{
    return *this = static_cast<const IConstNamedAttributes&>(other);
}

CNamedAttributes& CNamedAttributes::operator=(const IConstNamedAttributes& other)
{
    // Emptying first would leave nothing to copy from ourselves.
    if (&other == static_cast<const IConstNamedAttributes*>(this))
        return *this;
    RemoveAllAttributes();
    SetAttributes(other);
    return *this;
}

CNamedAttributes::~CNamedAttributes()
{
    CoreUtilities::DestroyStringKeyedMap(m_attributes);
}

const char* CNamedAttributes::GetAttribute(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    const auto found = m_attributes.find(name);
    return found == m_attributes.end() ? nullptr : found->second.GetString();
}

// The iterator is handed over at its end, as is the one for values, so a caller sees nothing until
// it calls MoveToBegin.
IConstValueIterator<const char*>* CNamedAttributes::BuildNamesIterator() const
{
    auto* iterator = new TStdConstValueIterator<const char*, Map, TStdPairFirstValueAccess<const char*>>(m_attributes);
    iterator->MoveToEnd();
    return iterator;
}

IConstValueIterator<const char*>* CNamedAttributes::BuildValuesIterator() const
{
    auto* iterator = new TStdConstValueIterator<const char*, Map, CValueTextAdapt>(m_attributes);
    iterator->MoveToEnd();
    return iterator;
}

void CNamedAttributes::SetAttribute(const char* name, const char* value)
{
    if (name == nullptr)
        return;
    const auto found = m_attributes.find(name);
    // A present name keeps its key and entry and only its text changes, which is why iterators
    // survive a replacement.
    if (found != m_attributes.end())
    {
        if (value == nullptr)
            found->second.Clear(false);
        else
            found->second.Assign(value, false);
        return;
    }
    // The map stores only a pointer as its key, so it needs its own copy of the caller's name.
    if (*name != '\0')
        m_attributes.emplace(CoreUtilities::StrDuplicate(name), Core::CCharString(value));
}

void CNamedAttributes::RemoveAttribute(const char* name)
{
    if (name == nullptr)
        return;
    const auto found = m_attributes.find(name);
    if (found == m_attributes.end())
        return;
    // The key is freed only after its entry is gone, since the map may still read it while
    // erasing.
    const char* key = found->first;
    m_attributes.erase(found);
    delete[] key;
}

void CNamedAttributes::RemoveAllAttributes()
{
    CoreUtilities::ClearStringKeyedMap(m_attributes);
}

void CNamedAttributes::SetAttributes(const IConstNamedAttributes& source)
{
    // Another set of ours is walked directly: no iterators to allocate.
    if (const auto* named = dynamic_cast<const CNamedAttributes*>(&source)) {
        if (named != this)
            named->ForEachAttribute([this](const char* name, const char* value) { SetAttribute(name, value); });
        return;
    }
    const std::unique_ptr<IConstValueIterator<const char*>> names(source.BuildNamesIterator());
    const std::unique_ptr<IConstValueIterator<const char*>> values(source.BuildValuesIterator());
    if (!names || !values)
        return;
    // Names and values are paired by position alone, so both iterators must walk in the same
    // order; the walk ends with the shorter one.
    for (names->MoveToBegin(), values->MoveToBegin(); !names->IsAtEnd() && !values->IsAtEnd();
         names->MoveNext(), values->MoveNext())
        SetAttribute(names->GetValue(), values->GetValue());
}

} // namespace Zorvik::Containers
