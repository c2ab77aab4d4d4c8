#pragma once

#include "Zorvik/Core/ICommand.h"

// What every thread invoker does with a command it runs in place or cannot run.
namespace Zorvik::System::InvokedCommand {

// Runs the command on the calling thread (a null command does nothing) and destroys it when
// the invoker was given it; answers true.
inline bool RunHere(Core::ICommand* command, bool deleteCommand)
{
    if (command != nullptr)
        command->Execute();
    if (deleteCommand)
        delete command;
    return true;
}

// Destroys a command the invoker was given but cannot run; answers false.
inline bool Refuse(Core::ICommand* command, bool deleteCommand)
{
    if (deleteCommand)
        delete command;
    return false;
}

} // namespace Zorvik::System::InvokedCommand
