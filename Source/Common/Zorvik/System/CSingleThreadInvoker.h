#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/System/CCommandThread.h"
#include "Zorvik/System/CEvent.h"
#include "Zorvik/System/CForkSafeLock.h"
#include "Zorvik/System/CWaitableEvent.h"
#include "Zorvik/System/IThreadInvoker.h"

#include <atomic>
#include <chrono>
#include <cstdint>

namespace Zorvik::System {

// Runs every command on one worker thread of its own, one at a time, by a handshake of two
// events: the caller fills the command slot and signals work, the worker runs the command and
// signals done. An asynchronous call returns at once, and the next call first waits until that
// command has run, so at most one command is in flight and commands run in call order. A call
// made on the worker runs at once. Nothing is allocated per call. Client threads take turns
// through one lock, held from the hand-over until the command is done (synchronous) or handed
// over (asynchronous): the host's audio thread is the usual client and finds it free, but a
// plug-in's other threads (its message loop, the host's dispatcher) may call meanwhile, and two
// clients in the hand-over at once would each wait for the other's done signal.
// Its owner may go on while the worker runs its last command (InvokeAsyncAndEnd).
// A command may end the worker's thread (pthread_exit, a cancellation, in code the command calls):
// the thread ends, the command is over, cut short, and a new worker takes the next commands (the
// last one too); nothing waits for the thread that ended beyond its leaving our code. Only when
// no new thread can be started is the worker gone: later calls are then refused, or run in the
// turn, as in the child of a fork.
class CSingleThreadInvoker : public virtual IThreadInvoker {
public:
    // Priority from 0 to 1 on the CThread scale; 1 is time-critical.
    explicit CSingleThreadInvoker(float priority);
    CSingleThreadInvoker(const CSingleThreadInvoker&) = delete;
    CSingleThreadInvoker& operator=(const CSingleThreadInvoker&) = delete;
    // Waits for a running command to finish; an owned command still in the slot is destroyed,
    // not run. Never destroy the invoker from its own worker.
    ~CSingleThreadInvoker() override;

    // False when the worker thread could not be started (the command is then not run), or when
    // the command ended the worker's thread.
    bool InvokeSync(Core::ICommand* command, bool deleteCommand) override;
    bool InvokeAsync(Core::ICommand* command, bool deleteCommand) override;
    bool IsInvokerThread() override;
    // Runs the command on the calling thread in the clients' turn, once a command handed over
    // before it has run: the worker waits meanwhile, so the command is serialised with every
    // other one as if the worker ran it, without the two thread switches of a hand-over. It
    // allocates nothing itself; it waits as a synchronous call does, for the turn and for a
    // command handed over asynchronously. On the worker it runs at once; false, with the
    // command not run, when there is no worker.
    bool RunInTurn(Core::ICommand& command);
    // Hands the command to the worker as its last and returns at once, without waiting for it or
    // for a command handed over asynchronously before it: the worker runs that one first, then
    // this one, and ends on its own. Later calls are refused. Never from the worker.
    bool InvokeAsyncAndEnd(Core::ICommand* command, bool deleteCommand);
    // Returns once a worker told to end has run its last command and left its loop; at once
    // when it was not told or never started. Never from the worker.
    void WaitUntilEnded();
    // Whether the worker's thread is gone (or never started), waiting at most the limit. A
    // worker of the process this one was forked from never ends here: false.
    bool AwaitEnd(std::chrono::milliseconds limit);
    // Whether the worker runs in this process. In the child of a fork it does not: calls are
    // refused, or run in the turn when no command handed over before is left undone and no
    // command run in the turn was cut short by the fork, and nothing waits for the worker. Nor
    // when its thread ended in a command and no new one could be started: calls are refused, or
    // run in the turn.
    bool HasWorker() const;
    // How often the calling thread, through any invoker, handed a command to a worker or found
    // the clients' turn taken and waited for it: what an audio thread must never do.
    static std::uint64_t CountWaitsOfCallingThread();

    // Waits until a command handed over asynchronously has finished (once the worker was told to
    // end: until it has ended).
    void WaitForAsync();
    // The same, for at most that many milliseconds (negative: without limit); false when the
    // command is still running, and the next call waits for it again.
    bool WaitForAsync(std::int32_t milliseconds);

private:
    // Holds the clients' turn for a scope, noting a turn taken from a client of the parent.
    class CTurn {
    public:
        explicit CTurn(CSingleThreadInvoker& invoker);
        CTurn(const CTurn&) = delete;
        CTurn& operator=(const CTurn&) = delete;
        ~CTurn();

    private:
        CSingleThreadInvoker& m_invoker;
    };

    // Puts the command in the slot and wakes the worker, once an asynchronous command before it
    // has run; false when there is no worker. The caller holds the clients' turn.
    bool HandOver(Core::ICommand* command, bool deleteCommand);
    // Waits for an asynchronous command handed over before (negative: without limit); false when
    // it still runs. The caller holds the clients' turn.
    bool WaitForAsyncTurn(std::int32_t milliseconds = -1);
    bool RunWorker();
    // On a worker whose thread a command ended, as it unwinds: starts the worker that takes over.
    void ReplaceWorker();
    CCommandThread& CurrentWorker();

    const float m_priority;
    Core::TCommand<CSingleThreadInvoker> m_workerCommand;
    // A worker that replaces one, in the other place, starts once that one's thread has ended;
    // m_current changes on the ending thread only, after its replacement started.
    CCommandThread m_workers[2] {{&m_workerCommand, false, false}, {&m_workerCommand, false, false}};
    std::atomic<int> m_current {0};
    // Its thread ended in a command and no new one could be started.
    std::atomic<bool> m_gone {false};
    // The command handed over last ended the worker's thread.
    std::atomic<bool> m_cut {false};
    std::atomic<bool> m_running {true};
    // A child of a fork takes it from a client of the parent (CForkSafeLock).
    CForkSafeLock m_clients;
    // Under the clients' turn: a child of a fork took the turn from a client of its parent, whose
    // command may have been halfway through.
    bool m_turnCutShort = false;
    bool m_asyncPending = true; // the worker's first done signal announces that it runs
    Core::TOwnership<Core::ICommand> m_slot {nullptr, 0};
    // The last command, run once the worker left its loop; written before m_running goes false.
    Core::TOwnership<Core::ICommand> m_last {nullptr, 0};
    CWaitableEvent m_work {false};
    CWaitableEvent m_done {false};
    CEvent m_finished {false};
    bool m_workerStarted = false;
    // Under the clients' turn: the worker was told to end.
    bool m_ended = false;
};

} // namespace Zorvik::System
