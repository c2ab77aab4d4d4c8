#pragma once

#include "Zorvik/Audio/Plugin/IMIDICCMessage.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/IRefreshTime.h"
#include "Zorvik/Core/ICommand.h"

#include "Platform/Win32/Messages.h"

#include <atomic>

namespace Zorvik::System {
class ITimerProvider;
}

namespace Zorvik::Audio::Plugin {

// The user interface's view of the last control change. The source's events come on the
// thread that writes the message (MIDI processing): there the proxy only marks them. Its
// timer, on the user interface's thread, raises at most one received and one changed event
// per period. Values are not copied: the getters read the source when called.
class CConstMIDICCMessageTimerProxy : public virtual IConstMIDICCMessage, public virtual Core::IRefreshTime {
public:
    // Neither the source nor the timer provider is owned; both must outlive the proxy.
    CConstMIDICCMessageTimerProxy(IConstMIDICCMessage* source, System::ITimerProvider* timerProvider);
    CConstMIDICCMessageTimerProxy(const CConstMIDICCMessageTimerProxy&) = delete;
    CConstMIDICCMessageTimerProxy& operator=(const CConstMIDICCMessageTimerProxy&) = delete;
    ~CConstMIDICCMessageTimerProxy() override;

    int GetChannel() const override { return m_source->GetChannel(); }
    int GetNumber() const override { return m_source->GetNumber(); }
    int GetValue() const override { return m_source->GetValue(); }
    Core::IEventProvider* GetChangedEvent() override { return &m_changed; }
    Core::IEventProvider* GetReceivedEvent() override { return &m_received; }

    // Registers the tick anew with the new period.
    void SetRefreshTime(int milliseconds) override;
    int GetRefreshTime() const override { return m_refreshTime; }

    // One timer period: raises each event whose source event came since the last tick. A
    // mark is taken before its event is raised, so a write during the listeners counts for
    // the next tick.
    void Tick();

private:
    // A listener of the source. On the MIDI thread it only raises its flag and rings the
    // polling bell, in one call without further indirection: every control change pays for
    // it. The flag is atomic, as the timer's thread takes it.
    class CPendingMark final : public Core::ICommand {
    public:
        bool Execute() override
        {
            m_pending.store(true, std::memory_order_release);
            Platform::RingPollingBell();
            return true;
        }
        // Lowers the flag; true when it was raised.
        bool Take() { return m_pending.exchange(false, std::memory_order_acq_rel); }

    private:
        std::atomic<bool> m_pending = false;
    };

    void AddTick();
    void RemoveTick();

    IConstMIDICCMessage* m_source;
    System::ITimerProvider* m_timerProvider;
    Core::CEventProvider m_changed;
    Core::CEventProvider m_received;
    CPendingMark m_receivedMark;
    CPendingMark m_changedMark;
    Core::ICommand* m_tickCommand = nullptr;
    int m_refreshTime = 50;
};

} // namespace Zorvik::Audio::Plugin
