#include "Zorvik/AngelScriptEngine/CASEngine.h"

#include "Zorvik/AngelScriptEngine/CASLibraryGuard.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/IMessageLog.h"

#include <angelscript/scriptbuilder.h>

#include <atomic>

using namespace AngelScript;

namespace Zorvik::AngelScriptEngine {

namespace {

// What an abandoned engine was made of, kept for the life of the process: nothing of it may be
// freed, and held here it is memory still in use rather than lost.
struct SAbandonedEngine {
    asIScriptEngine* engine;
    asIScriptContext* context;
    asIScriptContext* libraryContext;
    CScriptBuilder* builder;
    SAbandonedEngine* next;
};

std::atomic<SAbandonedEngine*> g_abandoned{nullptr};

void KeepAbandoned(SAbandonedEngine* abandoned)
{
    abandoned->next = g_abandoned.load();
    while (!g_abandoned.compare_exchange_weak(abandoned->next, abandoned))
    {
    }
}

// The guarded calls: plain records and functions, so that a stopped call skips no destructor.
struct SBuildCall {
    CScriptBuilder* builder;
    int result;
};

void CallBuild(void* argument)
{
    auto* call = static_cast<SBuildCall*>(argument);
    call->result = call->builder->BuildModule();
}

struct SCompileCall {
    asIScriptModule* module;
    const char* sectionName;
    const char* text;
    int lineOffset;
    asDWORD flags;
    asIScriptFunction** function;
    int result;
};

void CallCompile(void* argument)
{
    auto* call = static_cast<SCompileCall*>(argument);
    call->result = call->module->CompileFunction(call->sectionName, call->text, call->lineOffset, call->flags,
                                                 call->function);
}

struct SLoadCall {
    asIScriptModule* module;
    asIBinaryStream* stream;
    int result;
};

void CallLoad(void* argument)
{
    auto* call = static_cast<SLoadCall*>(argument);
    call->result = call->module->LoadByteCode(call->stream);
}

} // namespace

bool CASEngine::BuildGuarded(int& result)
{
    SBuildCall call{m_builder.get(), -1};
    const bool completed = CASLibraryGuard::Run(&CallBuild, &call);
    result = call.result;
    if (!completed)
        Abandon();
    return completed;
}

bool CASEngine::CompileGuarded(asIScriptModule* module, const char* sectionName, const char* text, int lineOffset,
                               asDWORD flags, asIScriptFunction** function, int& result)
{
    SCompileCall call{module, sectionName, text, lineOffset, flags, function, -1};
    const bool completed = CASLibraryGuard::Run(&CallCompile, &call);
    result = call.result;
    if (!completed)
        Abandon();
    return completed;
}

bool CASEngine::LoadGuarded(asIBinaryStream* stream, int& result)
{
    SLoadCall call{m_module, stream, -1};
    const bool completed = CASLibraryGuard::Run(&CallLoad, &call);
    result = call.result;
    if (!completed)
        Abandon();
    return completed;
}

void CASEngine::Abandon()
{
    if (m_log != nullptr)
    {
        Core::CCharString line("Error: The script could not be compiled: the script library stopped at an "
                               "inconsistency (");
        line.Append(CASLibraryGuard::GetLastFailure());
        line.Append(")");
        m_log->LogMessage(Core::kMessageError, line.GetString(), 0);
    }
    // The script that ran this compilation ("exec", "eval") cannot be left: it is stopped as soon
    // as the call returns into it, so the library does no more with it than end its run.
    if (asIScriptContext* active = asGetActiveContext(); active != nullptr && active->GetEngine() == m_engine)
        active->Abort();
    KeepAbandoned(new SAbandonedEngine{m_engine, m_context, m_libraryContext.exchange(nullptr), m_builder.release(),
                                       nullptr});
    m_engine = nullptr;
    m_context = nullptr;
    // With nothing left to release, this only resets what described the engine.
    Shutdown();
}

} // namespace Zorvik::AngelScriptEngine
