#pragma once

#include "Zorvik/Containers/INamedAttributes.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/CoreUtilities/StringKeyedMap.h"

namespace Zorvik::Containers {

// Hash map from names to texts. A null or empty name is never stored; a null value
// is stored as the empty text. Iterators must not outlive the map nor survive an
// insertion or removal; replacing a value keeps them valid.
class CNamedAttributes : public virtual INamedAttributes
{
public:
    CNamedAttributes() = default;
    CNamedAttributes(const CNamedAttributes& other);
    explicit CNamedAttributes(const IConstNamedAttributes& other);
    CNamedAttributes& operator=(const CNamedAttributes& other);
    // Removes every attribute, then copies the other's.
    CNamedAttributes& operator=(const IConstNamedAttributes& other);
    ~CNamedAttributes() override;

    const char* GetAttribute(const char* name) const override;
    IConstValueIterator<const char*>* BuildNamesIterator() const override;
    IConstValueIterator<const char*>* BuildValuesIterator() const override;

    void SetAttribute(const char* name, const char* value) override;
    void RemoveAttribute(const char* name) override;
    void RemoveAllAttributes() override;

    int GetCount() const { return static_cast<int>(m_attributes.size()); }

    // Sets every pair of the source over this set (present names get the source's value).
    void SetAttributes(const IConstNamedAttributes& source);
    // Calls visit(name, value) for each attribute, in the map's order, without building
    // iterators. visit may replace values (SetAttribute of a present name), nothing else.
    template <class F> void ForEachAttribute(F visit) const
    {
        for (const auto& entry : m_attributes)
            visit(entry.first, entry.second.GetString());
    }

private:
    using Map = CoreUtilities::TStringKeyedMap<Core::CCharString>;

    Map m_attributes;
};

} // namespace Zorvik::Containers
