#pragma once

#include "Zorvik/Audio/Plugin/IMIDICCMessage.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/IRefreshTime.h"
#include "Zorvik/Core/TCommand.h"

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
    void OnSourceReceived() { m_receivedPending.store(true, std::memory_order_release); }
    void OnSourceChanged() { m_changedPending.store(true, std::memory_order_release); }
    void AddTick();
    void RemoveTick();

    IConstMIDICCMessage* m_source;
    System::ITimerProvider* m_timerProvider;
    Core::CEventProvider m_changed;
    Core::CEventProvider m_received;
    // Written on the MIDI thread and taken on the timer's, hence atomic.
    std::atomic<bool> m_receivedPending = false;
    std::atomic<bool> m_changedPending = false;
    Core::TCommand<CConstMIDICCMessageTimerProxy, void> m_receivedListener;
    Core::TCommand<CConstMIDICCMessageTimerProxy, void> m_changedListener;
    Core::ICommand* m_tickCommand = nullptr;
    int m_refreshTime = 50;
};

} // namespace Zorvik::Audio::Plugin
