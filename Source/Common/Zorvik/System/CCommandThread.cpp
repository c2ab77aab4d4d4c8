/*
 * Hands CThread a static function that executes the stored command, if there is one.
 */
#include "Zorvik/System/CCommandThread.h"

namespace Zorvik::System {

CCommandThread::CCommandThread(Core::ICommand* command, bool owned, bool startNow)
    : CThread(&CCommandThread::RunCommand, this, false), m_command(command, owned ? 1 : 0)
{
    // Started only here, once m_command is made, because the new thread reads it.
    if (startNow)
        Start(-1.0f);
}

CCommandThread::~CCommandThread() = default;

bool CCommandThread::RunCommand(void* self)
{
    auto* thread = static_cast<CCommandThread*>(self);
    if (Core::ICommand* command = thread->m_command.Get())
        command->Execute();
    return false;
}

} // namespace Zorvik::System
