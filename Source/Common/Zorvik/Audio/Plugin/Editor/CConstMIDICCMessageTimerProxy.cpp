/*
 * Ties two marks to the source's events and empties them from a polling timer. The marks are
 * joined before the tick is registered, and the destructor takes them off before it removes the
 * tick.
 */
#include "Zorvik/Audio/Plugin/Editor/CConstMIDICCMessageTimerProxy.h"

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/System/ITimerProvider.h"

namespace Zorvik::Audio::Plugin {

CConstMIDICCMessageTimerProxy::CConstMIDICCMessageTimerProxy(IConstMIDICCMessage* source,
                                                             System::ITimerProvider* timerProvider)
    : m_source(source), m_timerProvider(timerProvider)
{
    m_source->GetReceivedEvent()->AddListener(&m_receivedMark);
    m_source->GetChangedEvent()->AddListener(&m_changedMark);
    AddTick();
}

CConstMIDICCMessageTimerProxy::~CConstMIDICCMessageTimerProxy()
{
    // The source's provider waits for a notification in progress, so no listener of ours runs
    // once these return.
    m_source->GetReceivedEvent()->RemoveListener(&m_receivedMark);
    m_source->GetChangedEvent()->RemoveListener(&m_changedMark);
    RemoveTick();
}

void CConstMIDICCMessageTimerProxy::SetRefreshTime(int milliseconds)
{
    // The old tick has to go first: AddTick overwrites m_tickCommand, and the earlier command
    // could no longer be removed.
    RemoveTick();
    m_refreshTime = milliseconds;
    AddTick();
}

void CConstMIDICCMessageTimerProxy::Tick()
{
    // Ten messages within one period of 50 ms give one notification here.
    if (m_receivedMark.Take())
        m_received.Notify();
    if (m_changedMark.Take())
        m_changed.Notify();
}

void CConstMIDICCMessageTimerProxy::AddTick()
{
    // Without a provider the marks are still raised, but no timer calls Tick.
    if (m_timerProvider == nullptr)
        return;
    m_tickCommand = new Core::TCommand<CConstMIDICCMessageTimerProxy, void>(this, &CConstMIDICCMessageTimerProxy::Tick);
    m_timerProvider->AddPollingTimer(m_refreshTime, m_tickCommand);
}

void CConstMIDICCMessageTimerProxy::RemoveTick()
{
    if (m_timerProvider == nullptr || m_tickCommand == nullptr)
        return;
    m_timerProvider->RemoveTimer(m_tickCommand, true);
    // Cleared so that a second call returns early.
    m_tickCommand = nullptr;
}

} // namespace Zorvik::Audio::Plugin
