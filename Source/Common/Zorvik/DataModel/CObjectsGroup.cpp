/*
 * Combines the value and capture events of its members into events of its own. The dictionary's
 * added and removed events drive OnMemberAdded and OnMemberRemoved, which hook and unhook the
 * shared listeners. Member captures then move m_capturedCount, whose steps between 0 and 1 fire
 * the group's begin and end events.
 */
#include "Zorvik/DataModel/CObjectsGroup.h"

#include "Zorvik/Containers/IIterator.h"
#include "Zorvik/Runtime/InterfaceOf.h"

#include <memory>

namespace Zorvik::DataModel {

using Runtime::InterfaceOf;

CObjectsGroup::CObjectsGroup()
{
    m_members.GetObjectAddedEvent()->AddListener(&m_addedListener);
    m_members.GetObjectRemovedEvent()->AddListener(&m_removedListener);
}

CObjectsGroup::~CObjectsGroup()
{
    // Members are removed while m_removedListener is still connected, so each is unhooked; they
    // outlive the group and would otherwise call listeners that no longer exist.
    m_members.RemoveAllObjects();
    m_members.GetObjectAddedEvent()->RemoveListener(&m_addedListener);
    m_members.GetObjectRemovedEvent()->RemoveListener(&m_removedListener);
}

bool CObjectsGroup::AddObject(const char* id, Runtime::IDynamicObject* object)
{
    return m_members.AddObject(id, object, false);
}

void CObjectsGroup::Disconnect() { m_members.RemoveAllObjects(); }

void CObjectsGroup::BeginCapture() { CaptureMembers(&Core::ICapture::BeginCapture); }

void CObjectsGroup::EndCapture() { CaptureMembers(&Core::ICapture::EndCapture); }

// Leaves m_capturedCount alone: it changes only when the members' own begin and end events come
// back through the listeners.
void CObjectsGroup::CaptureMembers(void (Core::ICapture::*operation)())
{
    const std::unique_ptr<Containers::IIterator<Runtime::IDynamicObject>> members(m_members.BuildIterator());
    for (members->MoveToBegin(); !members->IsAtEnd(); members->MoveNext()) {
        if (auto* capture = InterfaceOf<Core::ICapture>(members->GetItem()))
            (capture->*operation)();
    }
}

void CObjectsGroup::OnMemberAdded(const Entry& entry)
{
    if (auto* value = InterfaceOf<Core::IValueChangedEventProvider>(entry.object))
        value->GetValueChangedEvent()->AddListener(&m_valueListener);
    if (auto* capture = InterfaceOf<Core::IConstCapture>(entry.object)) {
        capture->GetBeginCaptureEvent()->AddListener(&m_beginListener);
        capture->GetEndCaptureEvent()->AddListener(&m_endListener);
        // The begin event of such a member has already passed, so it is counted here; its later
        // end event would otherwise be unmatched.
        if (capture->IsCaptured())
            OnMemberBeginCapture();
    }
}

void CObjectsGroup::OnMemberRemoved(const Entry& entry)
{
    if (auto* value = InterfaceOf<Core::IValueChangedEventProvider>(entry.object))
        value->GetValueChangedEvent()->RemoveListener(&m_valueListener);
    if (auto* capture = InterfaceOf<Core::IConstCapture>(entry.object)) {
        capture->GetBeginCaptureEvent()->RemoveListener(&m_beginListener);
        capture->GetEndCaptureEvent()->RemoveListener(&m_endListener);
        // Its end event will no longer be heard, so its share of the count is given back now.
        if (capture->IsCaptured())
            OnMemberEndCapture();
    }
}

void CObjectsGroup::OnMemberValueChanged() { m_valueChanged.Notify(); }

void CObjectsGroup::OnMemberBeginCapture()
{
    // Two overlapping captures take the count 0, 1, 2, 1, 0: only the first step notifies the
    // begin, and only the last notifies the end.
    if (m_capturedCount++ == 0)
        m_beginCapture.Notify();
}

void CObjectsGroup::OnMemberEndCapture()
{
    if (m_capturedCount-- == 1)
        m_endCapture.Notify();
}

} // namespace Zorvik::DataModel
