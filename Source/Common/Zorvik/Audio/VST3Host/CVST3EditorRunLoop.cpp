// The run loop that a hosted VST 3 view finds through its frame.
#include "Zorvik/Audio/VST3Host/CVST3EditorAdapter.h"
#include "Zorvik/Audio/VST3Host/VST3PluginCalls.h"

#include "Platform/Win32/Messages.h"

#include <algorithm>

#include <poll.h>

using namespace Steinberg;

namespace Zorvik::Audio::VST3Host {

tresult PLUGIN_API CVST3EditorAdapter::registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
    if (handler == nullptr || fd < 0 || m_ending.load(std::memory_order_acquire))
        return kInvalidArgument;
    handler->addRef();
    m_descriptors.push_back({handler, fd});
    UpdateDescriptorPoll();
    return kResultOk;
}

tresult PLUGIN_API CVST3EditorAdapter::unregisterEventHandler(Linux::IEventHandler* handler)
{
    // From the view's end on its own thread: the editor's thread drops it right after.
    if (m_ending.load(std::memory_order_acquire))
        return handler != nullptr ? kResultOk : kInvalidArgument;
    const auto found = std::find_if(m_descriptors.begin(), m_descriptors.end(),
                                    [&](const CDescriptor& d) { return d.handler == handler; });
    if (handler == nullptr || found == m_descriptors.end())
        return kInvalidArgument;
    m_descriptors.erase(found);
    UpdateDescriptorPoll();
    handler->release();
    return kResultOk;
}

tresult PLUGIN_API CVST3EditorAdapter::registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
    if (handler == nullptr || milliseconds == 0 || m_ending.load(std::memory_order_acquire))
        return kInvalidArgument;
    handler->addRef();
    auto timer = std::make_unique<CTimer>();
    timer->editor = this;
    timer->handler = handler;
    timer->milliseconds = static_cast<unsigned>(std::min<Linux::TimerInterval>(milliseconds, 0x7FFFFFFF));
    StartTimer(*timer);
    m_timers.push_back(std::move(timer));
    return kResultOk;
}

tresult PLUGIN_API CVST3EditorAdapter::unregisterTimer(Linux::ITimerHandler* handler)
{
    // From the view's end on its own thread, which may not stop a timer of the editor's window:
    // the editor's thread drops it right after.
    if (m_ending.load(std::memory_order_acquire))
        return handler != nullptr ? kResultOk : kInvalidArgument;
    const auto found = std::find_if(m_timers.begin(), m_timers.end(),
                                    [&](const std::unique_ptr<CTimer>& t) { return t->handler == handler; });
    if (handler == nullptr || found == m_timers.end())
        return kInvalidArgument;
    StopTimer(**found);
    m_timers.erase(found);
    handler->release();
    return kResultOk;
}

// Timers wait for the parent: one registered before the view is attached starts at Open.
void CVST3EditorAdapter::StartTimer(CTimer& timer)
{
    if (m_parent == nullptr || timer.running)
        return;
    timer.running = Platform::SetTimer(m_parent, reinterpret_cast<Platform::UINT_PTR>(&timer), timer.milliseconds,
                                       &CVST3EditorAdapter::OnTimer)
                    != 0;
}

void CVST3EditorAdapter::StopTimer(CTimer& timer)
{
    if (timer.running)
        Platform::KillTimer(m_parent, reinterpret_cast<Platform::UINT_PTR>(&timer));
    timer.running = false;
}

void CVST3EditorAdapter::UpdateDescriptorPoll()
{
    const bool wanted = m_parent != nullptr && !m_descriptors.empty();
    if (wanted == m_polling)
        return;
    const auto id = reinterpret_cast<Platform::UINT_PTR>(this);
    if (wanted)
        m_polling = Platform::SetTimer(m_parent, id, DescriptorPollMilliseconds, &CVST3EditorAdapter::OnPollTimer) != 0;
    else {
        Platform::KillTimer(m_parent, id);
        m_polling = false;
    }
}

void CVST3EditorAdapter::DropRegistrations()
{
    for (const std::unique_ptr<CTimer>& timer : m_timers) {
        StopTimer(*timer);
        timer->handler->release();
    }
    m_timers.clear();
    std::vector<CDescriptor> descriptors;
    descriptors.swap(m_descriptors);
    UpdateDescriptorPoll();
    for (const CDescriptor& descriptor : descriptors)
        descriptor.handler->release();
}

void CVST3EditorAdapter::OnTimer(Platform::HWND, Platform::UINT, Platform::UINT_PTR id, Platform::DWORD)
{
    // The handler may unregister itself from its own call, which frees the record.
    const CTimer& timer = *reinterpret_cast<CTimer*>(id);
    Linux::ITimerHandler* handler = timer.handler;
    const std::shared_ptr<VSTHost::CVSTEffectFailure> failure = timer.editor->m_failure;
    CallPlugin(*failure, "ITimerHandler::onTimer", true, [&] {
        handler->addRef();
        handler->onTimer();
        handler->release();
    });
}

void CVST3EditorAdapter::OnPollTimer(Platform::HWND, Platform::UINT, Platform::UINT_PTR id, Platform::DWORD)
{
    reinterpret_cast<CVST3EditorAdapter*>(id)->PollDescriptors();
}

void CVST3EditorAdapter::PollDescriptors()
{
    std::vector<pollfd> descriptors;
    for (const CDescriptor& descriptor : m_descriptors)
        descriptors.push_back({descriptor.fd, POLLIN, 0});
    if (descriptors.empty() || ::poll(descriptors.data(), descriptors.size(), 0) <= 0)
        return;
    addRef(); // a handler may close the editor or let the plug-in go from its call
    for (const pollfd& polled : descriptors) {
        if ((polled.revents & (POLLIN | POLLHUP | POLLERR)) == 0)
            continue;
        // Asked again: an earlier handler may have unregistered this one.
        const auto found = std::find_if(m_descriptors.begin(), m_descriptors.end(),
                                        [&](const CDescriptor& d) { return d.fd == polled.fd; });
        if (found == m_descriptors.end())
            continue;
        Linux::IEventHandler* handler = found->handler;
        CallPlugin(*m_failure, "IEventHandler::onFDIsSet", true, [&] {
            handler->addRef();
            handler->onFDIsSet(polled.fd);
            handler->release();
        });
    }
    release();
}

} // namespace Zorvik::Audio::VST3Host
