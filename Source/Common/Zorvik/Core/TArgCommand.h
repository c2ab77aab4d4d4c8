/*
 * Binds a member function to a target object, so that a caller holding only the command interface
 * can run it with an argument. Execute checks target and member for null, then forwards the
 * argument to the member. TArgCommandWrapper stores a command together with one argument and
 * thereby turns it into a plain ICommand. Targets are held as bare pointers and must outlive the
 * commands.
 */
#pragma once

#include "Zorvik/Core/TCommand.h"

#include <type_traits>
#include <utility>

namespace Zorvik::Core {

// Argument commands: bound like TCommand, the argument comes with each Execute.
template <class T, class A, class R = bool>
class TArgCommand : public virtual TIArgCommand<A> {
public:
    using Target = T;
    using Argument = A;
    using Method = R (T::*)(A);

    TArgCommand(T* target, Method method) : m_target(target), m_method(method) {}

    bool Execute(A argument) override
    {
        if (m_target == nullptr || m_method == nullptr)
            return false;
        // The member's result is cast to bool, so for an int member 3 gives true and 0 gives
        // false.
        return CommandDetail::RunAsCommand<R>(m_target, m_method, std::forward<A>(argument));
    }

private:
    T* m_target;
    Method m_method;
};

template <class T, class A, class R = bool>
class TConstArgCommand : public virtual TIArgCommand<A> {
public:
    using Target = const T;
    using Argument = A;
    using Method = R (T::*)(A) const;

    TConstArgCommand(const T* target, Method method) : m_target(target), m_method(method) {}

    bool Execute(A argument) override
    {
        if (m_target == nullptr || m_method == nullptr)
            return false;
        return CommandDetail::RunAsCommand<R>(m_target, m_method, std::forward<A>(argument));
    }

private:
    const T* m_target;
    Method m_method;
};

template <class T, class R, class A>
class TArgReturnCommand : public virtual TIArgReturnCommand<R, A> {
public:
    using Method = R (T::*)(A);

    TArgReturnCommand(T* target, Method method) : m_target(target), m_method(method) {}

    R Execute(A argument) override
    {
        // R needs a default value here, since no bool can signal the failure.
        if (m_target == nullptr || m_method == nullptr)
            return R();
        return (m_target->*m_method)(std::forward<A>(argument));
    }

private:
    T* m_target;
    Method m_method;
};

// A plain command over an argument command and the argument bound at construction.
// With the owned flag set and a pointer argument, the wrapper deletes the argument.
template <class C>
class TArgCommandWrapper : public virtual ICommand {
public:
    using Argument = typename C::Argument;
    using Stored = std::remove_cvref_t<Argument>;

    // Copies the command, so the one passed in may go away afterwards.
    TArgCommandWrapper(const C& command, Stored argument, bool owned = false)
        : m_command(command), m_argument(argument), m_owned(owned)
    {
    }

    TArgCommandWrapper(typename C::Target* target, typename C::Method method, Stored argument,
                       bool owned = false)
        : m_command(target, method), m_argument(argument), m_owned(owned)
    {
    }

    // A copy would hold the same pointer and owned flag, and both destructors would delete the
    // argument.
    TArgCommandWrapper(const TArgCommandWrapper&) = delete;
    TArgCommandWrapper& operator=(const TArgCommandWrapper&) = delete;

    ~TArgCommandWrapper() override
    {
        // Decided at compile time, because delete would not compile for a non-pointer Stored.
        if constexpr (std::is_pointer_v<Stored>) {
            if (m_owned)
                delete m_argument;
        }
    }

    // Passes the stored argument as an lvalue, so it is still there for the next Execute.
    bool Execute() override { return m_command.Execute(m_argument); }

private:
    C m_command;
    Stored m_argument;
    bool m_owned;
};

} // namespace Zorvik::Core
