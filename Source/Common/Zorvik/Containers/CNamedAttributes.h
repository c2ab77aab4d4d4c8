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

private:
    using Map = CoreUtilities::TStringKeyedMap<Core::CCharString>;

    void CopyAttributes(const IConstNamedAttributes& source);

    Map m_attributes;
};

} // namespace Zorvik::Containers
