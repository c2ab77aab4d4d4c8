#include "Zorvik/Audio/PluginHost/CParameterListener.h"

#include "Zorvik/Core/IEventProvider.h"

#include <memory>

namespace Zorvik::Audio::PluginHost {

namespace {

// Deletes a listener when the invoker runs it.
class CDestroyListener : public virtual Core::ICommand {
public:
    explicit CDestroyListener(CParameterListener* listener) : m_listener(listener) {}
    bool Execute() override
    {
        m_listener.reset();
        return true;
    }

private:
    std::unique_ptr<CParameterListener> m_listener;
};

} // namespace

CParameterListener::CParameterListener(System::IThreadInvoker* invoker, Param* param)
    : m_param(param),
      m_beginCommand(this, &CParameterListener::OnBeginCapture, invoker),
      m_valueCommand(*this, invoker),
      m_endCommand(this, &CParameterListener::OnEndCapture, invoker)
{
    if (m_param == nullptr)
        return;
    m_param->GetBeginCaptureEvent()->AddListener(&m_beginCommand);
    m_param->GetValueChangedEvent()->AddListener(&m_valueCommand);
    m_param->GetEndCaptureEvent()->AddListener(&m_endCommand);
}

void CParameterListener::Disconnect()
{
    if (m_param == nullptr)
        return;
    m_param->GetBeginCaptureEvent()->RemoveListener(&m_beginCommand);
    m_param->GetValueChangedEvent()->RemoveListener(&m_valueCommand);
    m_param->GetEndCaptureEvent()->RemoveListener(&m_endCommand);
    m_param = nullptr;
}

void CParameterListener::DestroyAfterQueued(CParameterListener* listener, System::IThreadInvoker* invoker)
{
    if (listener == nullptr)
        return;
    listener->Disconnect();
    if (invoker == nullptr) {
        delete listener;
        return;
    }
    // A refused command is deleted by the invoker, and the listener with it.
    invoker->InvokeAsync(new CDestroyListener(listener), true);
}

void CParameterListener::RunValueChanged()
{
    // Cleared before the value is read: a change from now on posts again.
    m_valuePosted = false;
    OnValueChanged();
}

bool CParameterListener::CValueCommand::Execute()
{
    if (m_invoker == nullptr)
        return false;
    // A plain load first: while a call waits, a change costs no locked instruction.
    if (m_owner.m_valuePosted.load(std::memory_order_acquire) || m_owner.m_valuePosted.exchange(true))
        return true;
    if (m_invoker->InvokeAsync(&m_owner.m_valueHandler, false))
        return true;
    m_owner.m_valuePosted = false;
    return false;
}

} // namespace Zorvik::Audio::PluginHost
