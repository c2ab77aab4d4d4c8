#include "Zorvik/SkinEngine/CReadTrackingAttributes.h"

#include <algorithm>

namespace Zorvik::AppEngine {

// Commands ask for many names an element does not have (layout, style, state pictures): only
// the names found are noted, and an element has few.
const char* CReadTrackingAttributes::GetAttribute(const char* name) const
{
    const char* value = m_attributes.GetAttribute(name);
    if (value != nullptr && !IsNoted(name))
        m_read.emplace_back(name);
    return value;
}

bool CReadTrackingAttributes::IsNoted(const char* name) const
{
    return std::find(m_read.begin(), m_read.end(), name) != m_read.end();
}

// A walk of the names alone looks for a kind of name (a suffix) and reads the ones it wants;
// a walk of the values takes them all along.
Containers::IConstValueIterator<const char*>* CReadTrackingAttributes::BuildNamesIterator() const
{
    return m_attributes.BuildNamesIterator();
}

Containers::IConstValueIterator<const char*>* CReadTrackingAttributes::BuildValuesIterator() const
{
    m_walked = true;
    return m_attributes.BuildValuesIterator();
}

bool CReadTrackingAttributes::WasRead(const char* name) const
{
    return m_walked || (name != nullptr && IsNoted(name));
}

} // namespace Zorvik::AppEngine
