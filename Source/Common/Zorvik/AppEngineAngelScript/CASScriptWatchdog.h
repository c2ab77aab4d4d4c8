#pragma once

#include <angelscript.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Zorvik::AppEngineAngelScript {

// Stops a skin script that runs too long. Skin scripts run on the host's GUI thread, so a
// script stuck in a loop would freeze the host: a run that lasts past the limit has its
// context aborted from the watchdog's own thread, and aborted again every quarter of the limit
// while it goes on (a script that calls a nested one keeps running after the nested run was
// stopped). Runs nest: only the outermost one is timed. Begin and End take a lock that the
// abort holds too, so an abort never reaches a run that has ended. While runs keep coming, the
// watchdog looks every quarter of the limit, so it always sees a run before its deadline, and
// Begin does not wake it (a wake is a system call, more than a short script costs). A look that
// finds no run begun since the one before lets it rest until Begin wakes it: a still editor
// costs no wake-ups.
class CASScriptWatchdog {
public:
    CASScriptWatchdog(AngelScript::asIScriptContext* context, std::chrono::milliseconds limit);
    CASScriptWatchdog(const CASScriptWatchdog&) = delete;
    CASScriptWatchdog& operator=(const CASScriptWatchdog&) = delete;
    ~CASScriptWatchdog();

    void Begin();
    // True when the outermost run just ended and was aborted.
    bool End();

private:
    void Watch();
    // How long the watchdog sleeps while no run is timed.
    std::chrono::milliseconds GetIdlePeriod() const;

    AngelScript::asIScriptContext* const m_context;
    const std::chrono::milliseconds m_limit;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::chrono::steady_clock::time_point m_deadline;
    int m_depth = 0;
    // Outermost runs begun, and whether the watchdog sleeps until the next one.
    unsigned m_runs = 0;
    bool m_resting = false;
    bool m_aborted = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace Zorvik::AppEngineAngelScript
