#pragma once

#include "Zorvik/GUI/IEvent.h"

namespace Zorvik::GUI::Private {

// The plain view of a message that needs no decoding (focus, destruction and the like).
class CEvent : public IEvent {
public:
    explicit CEvent(INativeEvent& event) : m_event(event) {}
    INativeEvent& GetNativeEvent() const override { return m_event; }

private:
    INativeEvent& m_event;
};

} // namespace Zorvik::GUI::Private
