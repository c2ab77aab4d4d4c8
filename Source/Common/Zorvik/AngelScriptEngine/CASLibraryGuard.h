#pragma once

namespace Zorvik::AngelScriptEngine {

// The script library is built with its own consistency checks, which end the process when one
// fails. Text a script gives the compiler can reach such a check: the programs that link the
// library route its failures to this guard (the linker's --wrap of __assert_fail). A failure
// on a thread inside Run ends the call at once, as if it had returned; anywhere else the
// process ends as before.
//
// Nothing the library was doing is undone: what it was building stays half made, so the
// engine the call used must not be called again, not even to release it.
class CASLibraryGuard {
public:
    // Runs call(argument); false when the library stopped inside it at a failed check. The
    // call must hold nothing to destroy: a stopped call's frames are skipped, not unwound.
    static bool Run(void (*call)(void*), void* argument);
    // The calling thread's last failed check that Run stopped at: its expression and place.
    static const char* GetLastFailure();
};

} // namespace Zorvik::AngelScriptEngine
