#pragma once

#include "Zorvik/DataModel/CObjectInfo.h"
#include "Zorvik/DataModel/Objects/IConstCustomPropertyInfo.h"

#include <memory>

namespace Zorvik::DataModel::Objects {

// A custom property description whose default starts as the empty value.
class CCustomPropertyInfo : public CObjectInfo, public virtual IConstCustomPropertyInfo {
public:
    explicit CCustomPropertyInfo(const char* name = nullptr, const char* comment = nullptr,
                                 const IMetadata* metadata = nullptr);
    explicit CCustomPropertyInfo(const IConstCustomPropertyInfo& other);
    CCustomPropertyInfo(const CCustomPropertyInfo& other)
        : CCustomPropertyInfo(static_cast<const IConstCustomPropertyInfo&>(other))
    {
    }
    CCustomPropertyInfo& operator=(const CCustomPropertyInfo&) = delete;
    ~CCustomPropertyInfo() override;

    using CObjectInfo::CopyFrom;
    using CObjectInfo::Assign;

    const IDynamicPropertyValue& GetDefaultValue() const override { return *m_defaultValue; }

    // Object info with a metadata clone and a clone of the other's default, notified once.
    void CopyFrom(const IConstCustomPropertyInfo& other);
    CCustomPropertyInfo& Assign(const CCustomPropertyInfo& other);

private:
    std::unique_ptr<IDynamicPropertyValue> m_defaultValue;
};

} // namespace Zorvik::DataModel::Objects
