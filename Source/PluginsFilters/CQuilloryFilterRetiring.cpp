#include "PluginsFilters/CQuilloryFilter.h"

#include "PluginsFilters/IDSPScriptImpl.h"
#include "Platform/System/HostCancellation.h"
#include "Platform/System/Threads.h"
#include "Zorvik/Audio/DSP/FilterExtensions.h"
#include "Zorvik/System/CEvent.h"
#include "Zorvik/System/ErrorOutput.h"

#include <algorithm>
#include <new>
#include <system_error>
#include <thread>

namespace PluginsFilters {

// A native module replaced by a load: its shutdown and unload run on a thread of their own while
// the worker loads the next copy, which shares nothing with it. Machine code cannot be stopped, so
// a shutdown that never returns keeps this thread only.
struct CQuilloryFilter::CRetiringModule {
    std::unique_ptr<IDSPScriptImpl> implementation;
    std::string path;
    std::chrono::steady_clock::time_point since = std::chrono::steady_clock::now();
    Zorvik::System::CEvent ended;
    bool told = false;
    std::thread thread;
};

CQuilloryFilter::CRetiringModules::CRetiringModules() = default;
CQuilloryFilter::CRetiringModules::~CRetiringModules() = default;

void CQuilloryFilter::RetireImplementation()
{
    ReapRetiredModules(false);
    std::unique_ptr<CRetiringModule> retiring;
    try {
        retiring = std::make_unique<CRetiringModule>();
        retiring->path = m_scriptData.scriptFilePath;
        retiring->implementation = std::move(m_implementation);
        CRetiringModule* running = retiring.get();
        retiring->thread = std::thread([running] {
            Platform::SetCurrentThreadName("DSP shutdown");
            // A shutdown that ends this thread leaves the unload to the worker's reaping.
            try {
                running->implementation->Shutdown();
            } catch (const Platform::ThreadEnding&) {
                running->ended.Set();
                throw;
            }
            running->implementation.reset();
            running->ended.Set();
        });
        m_retiring.modules.push_back(std::move(retiring));
        return;
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
    // Without a thread for it, the module goes here, as any other script does.
    if (retiring != nullptr && retiring->implementation != nullptr && !retiring->thread.joinable())
        m_implementation = std::move(retiring->implementation);
    DeleteImplementation();
}

// Tells, once, which module's shutdown has not returned within the watchdog's limit: on standard
// error and in the plug-in's log, as the DSP log may go before anyone reads it.
void CQuilloryFilter::TellHungShutdown(CRetiringModule& retiring)
{
    if (retiring.told)
        return;
    retiring.told = true;
    Zorvik::Core::CCharString line(Zorvik::Audio::DSP::kHungShutdownTold);
    line.Append(retiring.path.c_str());
    line.Append(" (its thread stays in it until the process ends; the instance goes on)");
    m_log.LogMessage(Zorvik::Core::kMessageError, line.GetString(), 1);
    Zorvik::System::WriteErrorLine(line.GetString(), Zorvik::Core::kMessageError, retiring.path.c_str());
}

void CQuilloryFilter::ReapRetiredModules(bool ending)
{
    const auto limit = m_watchdog.GetLimit();
    auto& modules = m_retiring.modules;
    for (auto it = modules.begin(); it != modules.end();)
    {
        CRetiringModule& retiring = **it;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            retiring.since + limit - std::chrono::steady_clock::now());
        // At the end the filter waits for them (on the worker, never the host's thread); the
        // limit first, so that a hang is told before the wait that never ends.
        if (ending && !retiring.ended.WaitLong(static_cast<std::int32_t>(std::max<long long>(left.count(), 0))))
            TellHungShutdown(retiring);
        else if (!ending && !retiring.ended.Wait(0))
        {
            if (left.count() <= 0)
                TellHungShutdown(retiring);
            ++it;
            continue;
        }
        retiring.thread.join();
        it = modules.erase(it);
    }
}

} // namespace PluginsFilters
