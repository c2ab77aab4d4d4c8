#pragma once

#include "Zorvik/Core/ICommand.h"

#include <type_traits>
#include <utility>

namespace Zorvik::Core {

// Commands bound to a member function of a target; neither the target nor the function is owned.
// R is the member's result: bool is passed on, a void member counts as success.
// An unset target or member makes Execute a no-op that reports failure (or a default R).

namespace CommandDetail {
template <class R, class T, class M, class... A>
bool RunAsCommand(T* target, M method, A&&... argument)
{
    if constexpr (std::is_void_v<R>) {
        (target->*method)(std::forward<A>(argument)...);
        return true;
    } else {
        return static_cast<bool>((target->*method)(std::forward<A>(argument)...));
    }
}
} // namespace CommandDetail

template <class T, class R = bool>
class TCommand : public virtual ICommand {
public:
    using Method = R (T::*)();

    TCommand(T* target, Method method) : m_target(target), m_method(method) {}

    bool Execute() override
    {
        if (m_target == nullptr || m_method == nullptr)
            return false;
        return CommandDetail::RunAsCommand<R>(m_target, m_method);
    }

private:
    T* m_target;
    Method m_method;
};

template <class T, class R = bool>
class TConstCommand : public virtual ICommand {
public:
    using Method = R (T::*)() const;

    TConstCommand(const T* target, Method method) : m_target(target), m_method(method) {}

    bool Execute() override
    {
        if (m_target == nullptr || m_method == nullptr)
            return false;
        return CommandDetail::RunAsCommand<R>(m_target, m_method);
    }

private:
    const T* m_target;
    Method m_method;
};

template <class T, class R>
class TReturnCommand : public virtual TIReturnCommand<R> {
public:
    using Method = R (T::*)();

    TReturnCommand(T* target, Method method) : m_target(target), m_method(method) {}

    R Execute() override
    {
        if (m_target == nullptr || m_method == nullptr)
            return R();
        return (m_target->*m_method)();
    }

private:
    T* m_target;
    Method m_method;
};

} // namespace Zorvik::Core
