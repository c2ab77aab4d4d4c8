#pragma once

#include "Zorvik/Core/ICommand.h"

// Counts the notifications of the events it listens to. The count is a plain int, so a
// notification that ran outside its object's lock shows as a data race.
struct CNotificationCounter : Zorvik::Core::ICommand {
    bool Execute() override { return ++count > 0; }
    int count = 0;
};
