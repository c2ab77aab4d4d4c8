#pragma once

#include <angelscript.h>

#include <chrono>

namespace Zorvik::AppEngineAngelScript {

// Stops a skin script that runs too long. Skin scripts run on the host's GUI thread, so a
// script stuck in a loop would freeze the host: a run that lasts past the limit has its
// context aborted from a watching thread, and aborted again every quarter of the limit while
// it goes on (a script that calls a nested one keeps running after the nested run was
// stopped). Runs nest: only the outermost one is timed.
//
// One thread watches every watchdog of the process: started with the first, it stays until the
// module's statics go (a thread started for each skin cost its editor's opening more than the
// rest of its scripts' set-up). Begin and End take the lock that an abort holds too, so an abort
// never reaches a run that has ended. While runs keep coming, the thread looks every quarter of
// the shortest limit, so it always sees a run before its deadline, and Begin does not wake it (a
// wake is a system call, more than a short script costs). A look that finds no run begun since
// the one before lets it rest until a Begin wakes it: still editors cost no wake-ups.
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
    friend class CASScriptWatcher;

    // How long the watching thread may sleep while this watchdog times no run.
    std::chrono::milliseconds GetIdlePeriod() const;

    AngelScript::asIScriptContext* const m_context;
    const std::chrono::milliseconds m_limit;
    // Guarded by the watching thread's lock.
    std::chrono::steady_clock::time_point m_deadline;
    int m_depth = 0;
    bool m_aborted = false;
};

} // namespace Zorvik::AppEngineAngelScript
