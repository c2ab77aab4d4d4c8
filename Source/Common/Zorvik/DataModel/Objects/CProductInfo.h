#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/DataModel/CObjectInfo.h"
#include "Zorvik/DataModel/Objects/IConstProductInfo.h"

#include <memory>

namespace Zorvik::DataModel::Objects {

class CProductInfo : public CObjectInfo, public virtual IConstProductInfo
{
public:
    // No metadata and no short name; version and copyright may be null.
    CProductInfo(const char* manufacturer, const char* name, const char* version, const char* copyright,
                 const char* comment);
    // Keeps the other's short name as its own, so a product without one keeps
    // answering the other's name after its own name changes.
    explicit CProductInfo(const IConstProductInfo& other);
    CProductInfo(const CProductInfo& other);
    CProductInfo& operator=(const CProductInfo&) = delete;
    ~CProductInfo() override = default;

    const char* GetManufacturer() const override { return m_manufacturer.GetString(); }
    const char* GetShortName() const override;
    const char* GetVersion() const override { return m_version.get(); }
    const char* GetCopyright() const override { return m_copyright.get(); }

    // Copies the other step by step, notifying the change event at each step and once more at the end.
    CProductInfo& Assign(const IConstProductInfo& other);
    // Another product is copied whole, as any product is.
    CProductInfo& Assign(const CProductInfo& other) { return Assign(static_cast<const IConstProductInfo&>(other)); }
    // The description's own assignment copies name and comment only.
    using CObjectInfo::Assign;
    // Both store a copy (null clears) and notify, also when nothing changed.
    void SetVersion(const char* version);
    void SetCopyright(const char* copyright);

private:
    Core::CCharString m_manufacturer;
    std::unique_ptr<char[]> m_version;
    std::unique_ptr<char[]> m_copyright;
    Core::CCharString m_shortName;
};

} // namespace Zorvik::DataModel::Objects
