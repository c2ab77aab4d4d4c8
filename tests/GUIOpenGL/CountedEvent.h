/*
 * Ties a listener's registration to an object's lifetime: the constructor adds a counter to the
 * event and the destructor removes it, so the event must outlive the object.
 */
#pragma once

#include "NotificationCounter.h"

#include "Zorvik/Core/IEventProvider.h"

// Counts an event's notifications while it lives.
class CCountedEvent {
public:
    explicit CCountedEvent(Zorvik::Core::IEventProvider* event) : m_event(event) { event->AddListener(&m_counter); }
    ~CCountedEvent() { m_event->RemoveListener(&m_counter); }
    CCountedEvent(const CCountedEvent&) = delete;
    CCountedEvent& operator=(const CCountedEvent&) = delete;
    int GetCount() const { return m_counter.count; }

private:
    Zorvik::Core::IEventProvider* m_event;
    CNotificationCounter m_counter;
};
