#pragma once

#include "Zorvik/GUI/CWin32NativeEvent.h"

namespace Zorvik::GUI::Private {

// An event that comes from no message: focus notifications the input manager sends itself.
// Its native event is an empty message of no window.
class CDummyEvent : public IEvent {
public:
    INativeEvent& GetNativeEvent() const override { return m_native; }

private:
    mutable CWin32NativeEvent m_native{nullptr, 0, 0, 0};
};

} // namespace Zorvik::GUI::Private
