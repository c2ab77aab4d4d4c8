#pragma once

namespace Zorvik::AppEngineAngelScript {

// Raises the text as a script exception in the script running on the calling thread. Reached
// from native code, with no script running, it raises nothing: the caller goes on with its
// neutral result either way.
void RaiseScriptException(const char* text);

// The exception of an operation on a proxy whose model object is gone.
void RaiseDeadObjectAccess();

} // namespace Zorvik::AppEngineAngelScript
