#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/CObjectInfo.h"
#include "Zorvik/DataModel/IObjectsGroup.h"
#include "Zorvik/Runtime/CDynamicObjectsDictionary.h"

namespace Zorvik::DataModel {

// A group over existing model objects, which it does not own. A value change of any member
// notifies the group's value-changed event; the group is captured from the first member's
// begin to the last member's end, so its begin and end events fire once per span whatever the
// order in which members are captured and released. Members are hooked and unhooked as they
// are added and removed; a member captured at that moment opens or closes its part of the span.
// One thread.
class CObjectsGroup : public virtual IObjectsGroup {
public:
    CObjectsGroup();
    CObjectsGroup(const CObjectsGroup&) = delete;
    CObjectsGroup& operator=(const CObjectsGroup&) = delete;
    ~CObjectsGroup() override;

    const IConstObjectInfo& GetInfo() const override { return m_info; }
    IConstObjectInfo& GetInfo() override { return m_info; }
    CObjectInfo& GetWritableInfo() { return m_info; }
    const Runtime::IConstDynamicObjectsDictionary& GetObjects() const override { return m_members; }
    Runtime::IConstDynamicObjectsDictionary& GetObjects() override { return m_members; }
    bool AddObject(const char* id, Runtime::IDynamicObject* object) override;

    void Disconnect() override;
    Core::IEventProvider* GetValueChangedEvent() override { return &m_valueChanged; }
    Core::IEventProvider* GetBeginCaptureEvent() override { return &m_beginCapture; }
    Core::IEventProvider* GetEndCaptureEvent() override { return &m_endCapture; }
    bool IsCaptured() const override { return m_capturedCount > 0; }
    // Begins (ends) the capture of every member that can be captured.
    void BeginCapture() override;
    void EndCapture() override;

private:
    using Entry = Runtime::IConstDynamicObjectsDictionary::Entry;

    // Calls the operation on every member that can be captured, in the members' order.
    void CaptureMembers(void (Core::ICapture::*operation)());
    void OnMemberAdded(const Entry& entry);
    void OnMemberRemoved(const Entry& entry);
    void OnMemberValueChanged();
    void OnMemberBeginCapture();
    void OnMemberEndCapture();

    CObjectInfo m_info;
    Runtime::CDynamicObjectsDictionary m_members;
    Core::CEventProvider m_valueChanged;
    Core::CEventProvider m_beginCapture;
    Core::CEventProvider m_endCapture;
    Core::TArgCommand<CObjectsGroup, const Entry&, void> m_addedListener{this, &CObjectsGroup::OnMemberAdded};
    Core::TArgCommand<CObjectsGroup, const Entry&, void> m_removedListener{this, &CObjectsGroup::OnMemberRemoved};
    Core::TCommand<CObjectsGroup, void> m_valueListener{this, &CObjectsGroup::OnMemberValueChanged};
    Core::TCommand<CObjectsGroup, void> m_beginListener{this, &CObjectsGroup::OnMemberBeginCapture};
    Core::TCommand<CObjectsGroup, void> m_endListener{this, &CObjectsGroup::OnMemberEndCapture};
    // Members being captured; it can go below 0 when a member ends a capture it never began.
    int m_capturedCount = 0;
};

} // namespace Zorvik::DataModel
