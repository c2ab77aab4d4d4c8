#pragma once

namespace Zorvik::Core {

// A unit of deferred work: timers, invokers, menus, actions and listeners all run commands.
class ICommand {
public:
    virtual bool Execute() = 0;
    virtual ~ICommand() = default;
};

template <class A>
class TIArgCommand {
public:
    virtual bool Execute(A argument) = 0;
    virtual ~TIArgCommand() = default;
};

template <class R>
class TIReturnCommand {
public:
    virtual R Execute() = 0;
    virtual ~TIReturnCommand() = default;
};

template <class R, class A>
class TIArgReturnCommand {
public:
    virtual R Execute(A argument) = 0;
    virtual ~TIArgReturnCommand() = default;
};

} // namespace Zorvik::Core
