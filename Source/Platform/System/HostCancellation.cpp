#include "Platform/System/HostCancellation.h"

#include "Platform/System/TThreadValues.h"

#include <pthread.h>

namespace Platform {

namespace {

// The host's cancellation setting at the innermost door of the thread, -1 outside every door.
// Set back to -1 as a thread leaves its outermost door, however it leaves.
TThreadValues<int, 256> g_hostStates(-1);

} // namespace

CHostCancellationDeferral::CHostCancellationDeferral() : m_outerHostState(g_hostStates.Get())
{
    m_previousState = PTHREAD_CANCEL_ENABLE;
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &m_previousState);
    // Inside a door, the host's callback runs with the host's setting: a door it comes in by from
    // there finds that setting, which is the host's again.
    g_hostStates.Set(m_previousState);
}

CHostCancellationDeferral::~CHostCancellationDeferral()
{
    g_hostStates.Set(m_outerHostState);
    pthread_setcancelstate(m_previousState, nullptr);
}

CHostCallbackCancellation::CHostCallbackCancellation()
{
    const int hostState = g_hostStates.Get();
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
