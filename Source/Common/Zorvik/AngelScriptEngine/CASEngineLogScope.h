#pragma once

#include "Zorvik/AngelScriptEngine/CASEngine.h"
#include "Zorvik/AngelScriptEngine/CASMemoryBudget.h"

namespace Zorvik::AngelScriptEngine {

// Makes a given log the engine's current log for one operation and puts the previous one back
// however the operation ends. A null log leaves the current one in place. The engine's memory
// budget is the thread's current one meanwhile, so whatever its scripts allocate is charged to it.
class CASEngine::CLogScope {
public:
    CLogScope(CASEngine& engine, Core::IMessageLog* log)
        : m_engine(engine), m_previous(engine.m_log), m_memory(engine.m_memoryBudget)
    {
        if (log != nullptr)
            engine.m_log = log;
    }
    CLogScope(const CLogScope&) = delete;
    CLogScope& operator=(const CLogScope&) = delete;
    ~CLogScope() { m_engine.m_log = m_previous; }

private:
    CASEngine& m_engine;
    Core::IMessageLog* m_previous;
    CASMemoryBudget::CScope m_memory;
};

} // namespace Zorvik::AngelScriptEngine
