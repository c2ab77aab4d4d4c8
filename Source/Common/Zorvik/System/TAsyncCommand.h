#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/System/IThreadInvoker.h"

namespace Zorvik::System {

// A command that does not run its member function when executed but hands it to an invoker's
// thread and returns at once, from whatever thread executes it: a listener on events that may
// come from anywhere does its work on one thread, and an action run from a click does its work
// after the click was handled. The bound command is handed over by pointer, not owned by the
// invoker: the owner keeps this command until the invoker ran or dropped what it was handed.
template <class T, class R = void>
class TAsyncCommand : public virtual Core::ICommand {
public:
    TAsyncCommand(T* target, typename Core::TCommand<T, R>::Method method, IThreadInvoker* invoker)
        : m_command(target, method), m_invoker(invoker)
    {
    }

    // False when there is no invoker or it refused the command.
    bool Execute() override { return m_invoker != nullptr && m_invoker->InvokeAsync(&m_command, false); }

    // The member function's call itself, run where the caller is.
    Core::ICommand& GetBoundCommand() { return m_command; }

private:
    Core::TCommand<T, R> m_command;
    IThreadInvoker* m_invoker;
};

} // namespace Zorvik::System
