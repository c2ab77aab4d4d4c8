#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/ICapture.h"

namespace Zorvik::Core {

// An edit gesture state: a begin while captured or an end while not captured does nothing.
class CCapture : public virtual ICapture {
public:
    CCapture() = default;

    IEventProvider* GetBeginCaptureEvent() override { return &m_beginCapture; }
    IEventProvider* GetEndCaptureEvent() override { return &m_endCapture; }
    bool IsCaptured() const override { return m_captured; }
    void BeginCapture() override;
    void EndCapture() override;

private:
    CEventProvider m_beginCapture;
    CEventProvider m_endCapture;
    bool m_captured = false;
};

} // namespace Zorvik::Core
