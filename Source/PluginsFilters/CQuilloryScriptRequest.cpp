/*
 * Passes the newest asked path to the worker by swapping buffer indices through one atomic, while
 * a second atomic settles which side has to start the next load.
 */
#include "PluginsFilters/CQuilloryScriptRequest.h"

#include <cstring>

namespace PluginsFilters {

bool CQuilloryScriptRequest::WasAsked(const char* path) const
{
    return std::strncmp(m_asked, path, kCapacity - 1) == 0;
}

bool CQuilloryScriptRequest::Ask(const char* path)
{
    const std::size_t length = strnlen(path, kCapacity - 1);
    // memmove rather than memcpy, since path may be the pointer GetAskedPath gave out, which is
    // m_asked itself.
    std::memmove(m_asked, path, length);
    m_asked[length] = '\0';
    std::memcpy(m_buffers[m_askerBuffer], m_asked, length + 1);
    // On the first ask m_between goes from 1 to 4 (buffer 0, fresh) and the asker gets buffer 1 to
    // fill next.
    m_askerBuffer = m_between.exchange(m_askerBuffer | kFresh, std::memory_order_acq_rel) & ~kFresh;
    int state = m_state.load(std::memory_order_acquire);
    while (state != kLoadingAskedAgain)
    {
        const int next = state == kIdle ? kLoading : kLoadingAskedAgain;
        if (m_state.compare_exchange_weak(state, next, std::memory_order_acq_rel))
            return state == kIdle;
    }
    return false;
}

void CQuilloryScriptRequest::TakePath(Zorvik::Core::CCharString& path)
{
    if ((m_between.load(std::memory_order_acquire) & kFresh) != 0)
        m_workerBuffer = m_between.exchange(m_workerBuffer, std::memory_order_acq_rel) & ~kFresh;
    path = m_buffers[m_workerBuffer];
}

bool CQuilloryScriptRequest::EndLoad()
{
    int state = m_state.load(std::memory_order_acquire);
    for (;;)
    {
        const int next = state == kLoadingAskedAgain ? kLoading : kIdle;
        // A failed exchange reloads state, so an Ask that slips in here turns the end into another
        // load.
        if (m_state.compare_exchange_weak(state, next, std::memory_order_acq_rel))
            return next == kIdle;
    }
}

} // namespace PluginsFilters
