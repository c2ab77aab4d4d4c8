#include "Zorvik/System/CTimerWithThreadSynchronization.h"

#include "Zorvik/Core/CAutoLock.h"

namespace Zorvik::System {

using CAdapter = CTimerWithThreadSynchronization::CThreadSyncCommandAdapter;

CAdapter::CThreadSyncCommandAdapter(Core::ICommand* command, ITimerProvider* provider, IThreadInvoker* target,
                                    std::shared_ptr<TLiveTarget<CTimerWithThreadSynchronization>> owner)
    : m_command(command), m_provider(provider), m_target(target), m_owner(std::move(owner))
{
}

bool CAdapter::Execute()
{
    {
        Core::CAutoLock guard(m_lock);
        if (m_retired)
            return true; // its remover takes it out of the provider
        if (!m_ready && m_skippedTicks < MaxSkippedTicks) {
            ++m_skippedTicks;
            return true;
        }
        m_ready = false;
        m_skippedTicks = 0;
        m_handingOver = true;
    }
    auto* handOver = new TLiveTargetCommand<CTimerWithThreadSynchronization>(
        m_owner, [command = m_command](CTimerWithThreadSynchronization& owner) { owner.Dispatch(command); });
    const bool handedOver = m_target->InvokeAsync(handOver, true);
    bool retired = false;
    {
        Core::CAutoLock guard(m_lock);
        m_handingOver = false;
        retired = m_retired;
    }
    // Retired meanwhile: its remover left it to this tick. Nothing of it is touched afterwards.
    if (retired)
        m_provider->RemoveTimer(this, true);
    return handedOver;
}

bool CAdapter::Retire()
{
    Core::CAutoLock guard(m_lock);
    m_retired = true;
    return !m_handingOver;
}

void CAdapter::MarkReady()
{
    Core::CAutoLock guard(m_lock);
    m_ready = true;
}

CTimerWithThreadSynchronization::CTimerWithThreadSynchronization(ITimerProvider* provider, IThreadInvoker* target)
    : m_provider(provider),
      m_target(target),
      m_alive(std::make_shared<TLiveTarget<CTimerWithThreadSynchronization>>(this))
{
}

CTimerWithThreadSynchronization::~CTimerWithThreadSynchronization()
{
    m_alive->Revoke();
    for (const auto& [command, adapter] : m_adapters)
        Retire(adapter);
}

bool CTimerWithThreadSynchronization::AddTimer(std::int32_t periodMilliseconds, Core::ICommand* command)
{
    if (command == nullptr)
        return false;
    auto found = m_adapters.find(command);
    if (found == m_adapters.end())
        found = m_adapters.emplace(command, new CAdapter(command, m_provider, m_target, m_alive)).first;
    return m_provider->AddTimer(periodMilliseconds, found->second);
}

void CTimerWithThreadSynchronization::RemoveTimer(Core::ICommand* command, bool destroy)
{
    const auto found = m_adapters.find(command);
    if (found != m_adapters.end()) {
        CAdapter* adapter = found->second;
        m_adapters.erase(found);
        Retire(adapter);
    }
    if (destroy)
        delete command;
}

void CTimerWithThreadSynchronization::Retire(CAdapter* adapter)
{
    if (adapter->Retire())
        m_provider->RemoveTimer(adapter, true);
}

void CTimerWithThreadSynchronization::Dispatch(Core::ICommand* command)
{
    if (command == nullptr)
        return;
    const auto found = m_adapters.find(command);
    if (found == m_adapters.end())
        return; // the timer was removed after this tick was handed over
    found->second->MarkReady();
    command->Execute();
}

} // namespace Zorvik::System
