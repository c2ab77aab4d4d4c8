#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Objects/CAction.h"

namespace Zorvik::Audio::Plugin {

// An action that calls a member function of its object on the caller's thread, named by its
// menu text. Its enabled state is set by the owner; runs nest as with any action.
template <class T>
class TActionWrapper : public DataModel::Objects::CAction {
public:
    using Method = void (T::*)();

    // A null method makes an action that exists and runs nothing.
    TActionWrapper(T& object, Method method, const char* text) : m_command(&object, method)
    {
        SetCommand(&m_command, 0);
        GetActionInfo().SetName(text);
    }

private:
    Core::TCommand<T, void> m_command;
};

} // namespace Zorvik::Audio::Plugin
