/*
 * Keeps its own strings for a package's manufacturer, name and component name and answers them as
 * C strings.
 */
#pragma once

#include "Zorvik/Audio/Plugin/IPackageInfo.h"
#include "Zorvik/Core/CCharString.h"

namespace Zorvik::Audio::Plugin {

class CPackageInfo : public virtual IPackageInfo {
public:
    // Null texts are empty.
    explicit CPackageInfo(const char* manufacturer = nullptr, const char* name = nullptr,
                          const char* componentName = nullptr);

    // The text belongs to the member string, so do not keep the pointer past a CopyFrom or the
    // life of this object.
    const char* GetManufacturer() const override { return m_manufacturer.GetString(); }
    const char* GetName() const override { return m_name.GetString(); }
    const char* GetComponentName() const override { return m_componentName.GetString(); }

    void CopyFrom(const IPackageInfo& other);

private:
    Core::CCharString m_manufacturer;
    Core::CCharString m_name;
    Core::CCharString m_componentName;
};

} // namespace Zorvik::Audio::Plugin
