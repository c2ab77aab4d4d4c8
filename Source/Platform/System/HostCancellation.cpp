#include "Platform/System/HostCancellation.h"

#include <pthread.h>

namespace Platform {

namespace {

// The host's cancellation setting at the innermost door of the thread, -1 outside every door.
// Plain data without a destructor: no thread-exit hook keeps the module.
thread_local int t_hostState = -1;

} // namespace

CHostCancellationDeferral::CHostCancellationDeferral() : m_outerHostState(t_hostState)
{
    m_previousState = PTHREAD_CANCEL_ENABLE;
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &m_previousState);
    // Inside a door, the host's callback runs with the host's setting: a door it comes in by from
    // there finds that setting, which is the host's again.
    t_hostState = m_previousState;
}

CHostCancellationDeferral::~CHostCancellationDeferral()
{
    t_hostState = m_outerHostState;
    pthread_setcancelstate(m_previousState, nullptr);
}

CHostCallbackCancellation::CHostCallbackCancellation()
{
    const int hostState = t_hostState;
    if (hostState >= 0)
        pthread_setcancelstate(hostState, &m_ourState);
}

CHostCallbackCancellation::~CHostCallbackCancellation()
{
    if (m_ourState >= 0)
        pthread_setcancelstate(m_ourState, nullptr);
}

void ActOnHostCancellation()
{
    pthread_testcancel();
}

} // namespace Platform
