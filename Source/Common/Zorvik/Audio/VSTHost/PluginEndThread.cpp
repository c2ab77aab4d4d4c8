#include "Zorvik/Audio/VSTHost/PluginEndThread.h"

#include <new>
#include <system_error>
#include <thread>

namespace Zorvik::Audio::VSTHost {

bool RunOnEndThread(const std::function<void()>& calls)
{
    std::thread thread;
    try {
        // A thread the plug-in ends unwinds out of the calls and leaves: the join below then
        // returns all the same.
        thread = std::thread([&calls] { calls(); });
    } catch (const std::system_error&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    thread.join();
    return true;
}

} // namespace Zorvik::Audio::VSTHost
