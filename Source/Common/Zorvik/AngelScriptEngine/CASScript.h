#pragma once

#include "Zorvik/AngelScriptEngine/CASEngine.h"

namespace Zorvik::AngelScriptEngine {

// A snippet compiled by a CASEngine, run in the engine's host context.
class CASEngine::CASScript : public IASScript {
public:
    // Takes over the function's reference. With an argument slot, each run passes the object
    // it holds as the function's one argument.
    CASScript(CASEngine& engine, AngelScript::asIScriptFunction* function, void* const* argument = nullptr);
    CASScript(const CASScript&) = delete;
    CASScript& operator=(const CASScript&) = delete;
    ~CASScript() override;

    bool Execute(Core::IMessageLog* log) override;
    bool Evaluate(void* result, int typeId, Core::IMessageLog* log) override;
    bool ReserveContext() override;

private:
    // Runs the function in the host context, keeping the context open until Finish, so that
    // the return value can be read.
    bool Run(AngelScript::asIScriptContext* context);
    void Finish(AngelScript::asIScriptContext* context, bool keepPrepared);
    // False once the engine that compiled the function was abandoned (or shut down): nothing
    // of it may be called any more, the function's release included. An abandoned engine's
    // memory is never freed, so no later engine can take its address.
    bool IsOwnEngineAlive() const { return m_engine.m_engine == m_owner; }

    AngelScript::asIScriptFunction* m_function;
    CASEngine& m_engine;
    AngelScript::asIScriptEngine* const m_owner;
    void* const* m_argument;
    bool m_nested = false;
    bool m_aborted = false;
};

} // namespace Zorvik::AngelScriptEngine
