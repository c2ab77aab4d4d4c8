#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Objects/CAction.h"
#include "Zorvik/System/IThreadInvoker.h"

namespace Zorvik::Audio::Plugin {

// An action that hands the call of a member function of its object to the invoker's thread:
// run from a skin, the work happens after the event that asked for it has been handled.
template <class T>
class TConstAsyncActionWrapper : public DataModel::Objects::CAction {
public:
    using Method = void (T::*)();

    // Neither the object nor the invoker is owned; both outlive the action and whatever it
    // posted. A null method makes an action that exists and runs nothing.
    TConstAsyncActionWrapper(T& object, Method method, const char* text, System::IThreadInvoker& invoker)
        : m_object(object), m_method(method), m_invoker(invoker)
    {
        SetCommand(&m_postCommand, 0);
        GetActionInfo().SetName(text);
    }

private:
    bool Post()
    {
        if (m_method == nullptr)
            return false;
        return m_invoker.InvokeAsync(new Core::TCommand<T, void>(&m_object, m_method), true);
    }

    T& m_object;
    Method m_method;
    System::IThreadInvoker& m_invoker;
    Core::TCommand<TConstAsyncActionWrapper, bool> m_postCommand{this, &TConstAsyncActionWrapper::Post};
};

} // namespace Zorvik::Audio::Plugin
