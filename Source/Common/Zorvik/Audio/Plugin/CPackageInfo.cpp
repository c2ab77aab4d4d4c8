/*
 * Stores the three package texts; CopyFrom replaces them through the interface getters, so any
 * IPackageInfo can be the source.
 */
#include "Zorvik/Audio/Plugin/CPackageInfo.h"

namespace Zorvik::Audio::Plugin {

CPackageInfo::CPackageInfo(const char* manufacturer, const char* name, const char* componentName)
    : m_manufacturer(manufacturer), m_name(name), m_componentName(componentName)
{
}

void CPackageInfo::CopyFrom(const IPackageInfo& other)
{
    m_manufacturer = other.GetManufacturer();
    m_name = other.GetName();
    m_componentName = other.GetComponentName();
}

} // namespace Zorvik::Audio::Plugin
