#pragma once

#include "Zorvik/Core/IEventProvider.h"
#include "Zorvik/Core/TListenerList.h"

namespace Zorvik::Core {

// Event provider whose listeners receive an argument (points, rectangles, counts, GUI events).
// Each notification walks the list on its own, so a nested notification does not end the outer
// one; a listener that is already running is skipped. Listeners may be removed, the running one
// included, during a notification: the walk goes on with the entry that followed.
template <class A>
class TArgEventProvider : public virtual TIArgEventProvider<A>, public virtual TIArgNotify<A> {
public:
    TArgEventProvider() = default;
    TArgEventProvider(const TArgEventProvider&) = delete;
    TArgEventProvider& operator=(const TArgEventProvider&) = delete;
    ~TArgEventProvider() override = default;

    void Connect(TIArgCommand<A>* command) override { AddListener(command); }
    void AddListener(TIArgCommand<A>* command) override { m_listeners.Add(command); }
    void RemoveListener(TIArgCommand<A>* command) override { m_listeners.RemoveAll(command); }

    void DisconnectListener(TIArgCommand<A>*& command, bool destroy) override
    {
        m_listeners.Disconnect(command, destroy);
    }

    void Notify(A argument) override
    {
        typename TListenerList<TIArgCommand<A>>::Walk walk;
        m_listeners.Begin(walk);
        while (auto* entry = m_listeners.Next(walk)) {
            entry->command->Execute(argument);
            if (walk.abandoned)
                return; // a listener destroyed this provider
            TListenerList<TIArgCommand<A>>::Finish(walk);
        }
        m_listeners.End(walk);
    }

private:
    TListenerList<TIArgCommand<A>> m_listeners;
};

} // namespace Zorvik::Core
