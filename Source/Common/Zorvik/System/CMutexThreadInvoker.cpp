#include "Zorvik/System/CMutexThreadInvoker.h"

#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/System/InvokedCommand.h"

namespace Zorvik::System {

bool CMutexThreadInvoker::InvokeSync(Core::ICommand* command, bool deleteCommand)
{
    Core::CAutoLock guard(m_lock);
    return InvokedCommand::RunHere(command, deleteCommand);
}

bool CMutexThreadInvoker::InvokeAsync(Core::ICommand* command, bool deleteCommand)
{
    return InvokeSync(command, deleteCommand);
}

bool CMutexThreadInvoker::IsInvokerThread()
{
    return true;
}

IThreadInvoker* CMutexThreadInvoker::GetThreadInvoker(CMutexThreadInvoker* invoker)
{
    return invoker;
}

} // namespace Zorvik::System
