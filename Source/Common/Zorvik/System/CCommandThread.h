#pragma once

#include "Zorvik/Core/ICommand.h"
#include "Zorvik/Core/TOwnership.h"
#include "Zorvik/System/CThread.h"

namespace Zorvik::System {

// A thread that runs one command, owned or not.
class CCommandThread : public CThread {
public:
    CCommandThread(Core::ICommand* command, bool owned, bool startNow);
    ~CCommandThread() override;

private:
    static bool RunCommand(void* self);

    Core::TOwnership<Core::ICommand> m_command;
};

} // namespace Zorvik::System
