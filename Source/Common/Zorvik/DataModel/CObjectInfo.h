#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/DataModel/IObjectInfo.h"

namespace Zorvik::DataModel {

// A description with its texts, optional metadata (owned as a clone unless attached) and the
// change event that every setter notifies.
class CObjectInfo : public virtual IObjectInfo {
public:
    using IMetadata = Runtime::IClonableNamedObjectsFactory;

    explicit CObjectInfo(const char* name = nullptr, const char* comment = nullptr, const IMetadata* metadata = nullptr);
    CObjectInfo(const CObjectInfo& other);
    explicit CObjectInfo(const IConstObjectInfo& other);
    CObjectInfo& operator=(const CObjectInfo&) = delete;
    ~CObjectInfo() override;

    const char* GetName() const override { return m_name.GetString(); }
    const char* GetComment() const override { return m_comment.GetString(); }
    const IMetadata* GetMetadata() const override { return m_metadata.Get(); }
    Core::IEventProvider* GetChangedEvent() override { return &m_changed; }

    void SetName(const char* name) override;
    void SetComment(const char* comment) override;
    void SetMetadata(const IMetadata* metadata) override;
    void CopyFrom(const IConstObjectInfo& other) override;

    // Name and comment only, with one notification.
    virtual void SetTexts(const IConstObjectInfo& other);
    virtual CObjectInfo& Assign(const CObjectInfo& other);
    // Same name and comment, byte by byte; metadata is not compared.
    virtual bool Equals(const IConstObjectInfo& other) const;

    // Keeps the pointer itself; owned 1 makes this record destroy it.
    void AttachMetadata(const IMetadata* metadata, int owned);

protected:
    // Name, comment and a metadata clone, without notification: the first step of every copy.
    void CopyObjectInfo(const IConstObjectInfo& other);
    void CopyTexts(const IConstObjectInfo& other);
    void NotifyChanged() { m_changed.Notify(); }

private:
    Core::CEventProvider m_changed;
    Core::CCharString m_name;
    Core::CCharString m_comment;
    Core::TOwnership<const IMetadata> m_metadata;
};

} // namespace Zorvik::DataModel
