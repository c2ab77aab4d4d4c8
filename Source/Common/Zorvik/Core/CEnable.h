#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/IEnable.h"

namespace Zorvik::Core {

// An enable state that notifies when it changes.
class CEnable : public virtual IEnable {
public:
    explicit CEnable(bool enabled = true) : m_enabled(enabled) {}

    bool IsEnabled() const override { return m_enabled; }
    IEventProvider* GetEnableChangedEvent() override { return &m_enableChanged; }
    void Enable(bool enable) override;

private:
    bool m_enabled;
    CEventProvider m_enableChanged;
};

} // namespace Zorvik::Core
