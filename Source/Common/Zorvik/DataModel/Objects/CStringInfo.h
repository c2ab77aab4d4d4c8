/*
 * Declares a description whose default value is a text, stored as a copy of its own and handed out
 * as a pointer into that storage. State passes between instances through CopyFrom and Assign,
 * since copy construction and assignment are deleted.
 */
#pragma once

#include "Zorvik/DataModel/CObjectInfo.h"
#include "Zorvik/DataModel/Objects/IStringInfo.h"

namespace Zorvik::DataModel::Objects {

class CStringInfo : public CObjectInfo, public virtual IStringInfo {
public:
    explicit CStringInfo(const char* name = nullptr, const char* comment = nullptr, const char* defaultValue = nullptr);
    CStringInfo(const CStringInfo&) = delete;
    CStringInfo& operator=(const CStringInfo&) = delete;

    using CObjectInfo::CopyFrom;
    using CObjectInfo::Assign;

    const char* GetDefaultValue() const override { return m_defaultValue.GetString(); }
    // Always stores and notifies.
    void SetDefaultValue(const char* text) override;
    void CopyFrom(const IConstStringInfo& other) override;

    // An exact match for the class itself, so overload resolution need not choose between its base
    // classes.
    CStringInfo& Assign(const CStringInfo& other);
    CStringInfo& Assign(const IConstStringInfo& other);

private:
    Core::CCharString m_defaultValue;
};

} // namespace Zorvik::DataModel::Objects
