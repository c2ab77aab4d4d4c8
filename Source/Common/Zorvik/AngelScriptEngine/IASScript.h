#pragma once

namespace Zorvik::Core {
class IMessageLog;
}

namespace Zorvik::AngelScriptEngine {

// A compiled code snippet of one engine. It must not outlive the engine that compiled it, and
// is run by one thread at a time, like its engine.
class IASScript {
public:
    // Runs the snippet once; true when the run finished.
    virtual bool Execute(Core::IMessageLog* log) = 0;
    // Runs the snippet; true when the run finished and the snippet returns typeId. Only then is
    // its value copied into result (both not 0).
    virtual bool Evaluate(void* result, int typeId, Core::IMessageLog* log) = 0;
    // Makes the engine's context ready for the snippet without running it: the context's stacks
    // are made at its first preparation, which must not fall on a thread that may not allocate.
    virtual bool ReserveContext() = 0;
    virtual ~IASScript() = default;
};

} // namespace Zorvik::AngelScriptEngine
