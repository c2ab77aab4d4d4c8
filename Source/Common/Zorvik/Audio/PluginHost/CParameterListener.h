#pragma once

#include "Zorvik/Audio/Plugin/IAudioProcessor.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/System/TAsyncCommand.h"

#include <atomic>

namespace Zorvik::Audio::PluginHost {

// Follows one parameter of a hosted plug-in for the skin: the parameter's gesture and value
// events may come from any thread, and each only posts the matching handler to the skin's
// invoker. A value change posts nothing while an earlier one still waits there: the handler
// reads the value when it runs, so a plug-in automating at every block or sample leaves one
// call in the skin's queue, not one per change.
// Queued handlers may still run after Disconnect: the owner disconnects at once and destroys
// the listener with DestroyAfterQueued, so that they run first.
class CParameterListener {
public:
    using Param = Plugin::IAudioProcessor::Param;

    // Listens to the parameter's begin-capture, value-changed and end-capture events.
    CParameterListener(System::IThreadInvoker* invoker, Param* param);
    CParameterListener(const CParameterListener&) = delete;
    CParameterListener& operator=(const CParameterListener&) = delete;

    // Leaves the parameter's events and forgets it.
    virtual void Disconnect();
    // Does not disconnect: the owner did.
    virtual ~CParameterListener() = default;

    // Disconnects the listener and destroys it once what the invoker holds for it has run; at
    // once without an invoker.
    static void DestroyAfterQueued(CParameterListener* listener, System::IThreadInvoker* invoker);

protected:
    // On the invoker's thread.
    virtual void OnBeginCapture() {}
    virtual void OnValueChanged() {}
    virtual void OnEndCapture() {}

    Param* GetParam() const { return m_param; }

private:
    // Posts the value handler unless it still waits in the invoker.
    class CValueCommand : public virtual Core::ICommand {
    public:
        CValueCommand(CParameterListener& owner, System::IThreadInvoker* invoker) : m_owner(owner), m_invoker(invoker) {}
        bool Execute() override;

    private:
        CParameterListener& m_owner;
        System::IThreadInvoker* m_invoker;
    };

    void RunValueChanged();

    Param* m_param;
    std::atomic<bool> m_valuePosted{false};
    System::TAsyncCommand<CParameterListener> m_beginCommand;
    Core::TCommand<CParameterListener, void> m_valueHandler{this, &CParameterListener::RunValueChanged};
    CValueCommand m_valueCommand;
    System::TAsyncCommand<CParameterListener> m_endCommand;
};

} // namespace Zorvik::Audio::PluginHost
