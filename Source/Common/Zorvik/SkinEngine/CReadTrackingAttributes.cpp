#include "Zorvik/SkinEngine/CReadTrackingAttributes.h"

namespace Zorvik::AppEngine {

const char* CReadTrackingAttributes::GetAttribute(const char* name) const
{
    if (name != nullptr)
        m_read.insert(name);
    return m_attributes.GetAttribute(name);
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
    return m_walked || m_read.count(name) > 0;
}

} // namespace Zorvik::AppEngine
