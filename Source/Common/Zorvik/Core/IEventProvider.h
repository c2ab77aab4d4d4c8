#pragma once

#include "Zorvik/Core/ICommand.h"

namespace Zorvik::Core {

// An ordered list of listener commands. Providers never own their listeners:
// the object that registers a command removes it before the command dies.
class IEventProvider {
public:
    virtual void Connect(ICommand* command) = 0;
    virtual void AddListener(ICommand* command) = 0;
    virtual void RemoveListener(ICommand* command) = 0;
    // Removes the first entry of the command; with destroy, also deletes the command
    // and clears the caller's pointer (even when it was not registered).
    virtual void DisconnectListener(ICommand*& command, bool destroy) = 0;
    virtual ~IEventProvider() = default;
};

class INotify {
public:
    virtual void Notify() = 0;
    virtual ~INotify() = default;
};

template <class A>
class TIArgEventProvider {
public:
    virtual void Connect(TIArgCommand<A>* command) = 0;
    virtual void AddListener(TIArgCommand<A>* command) = 0;
    virtual void RemoveListener(TIArgCommand<A>* command) = 0;
    virtual void DisconnectListener(TIArgCommand<A>*& command, bool destroy) = 0;
    virtual ~TIArgEventProvider() = default;
};

template <class A>
class TIArgNotify {
public:
    virtual void Notify(A argument) = 0;
    virtual ~TIArgNotify() = default;
};

} // namespace Zorvik::Core
