/*
 * Builds script engines on request and installs the factory that makes them, along with the
 * graphics binding, as the process-wide default; each creation reads the shared time limit once,
 * so a later change leaves existing engines alone.
 */
#include "Zorvik/AppEngineAngelScript/CASAppScriptEngineFactory.h"

#include "Zorvik/AngelScriptEngine/OptionalScriptAPIs.h"
#include "Zorvik/AppEngineAngelScript/CASAppScriptEngine.h"
#include "Zorvik/AppEngineAngelScript/RegisterGraphics.h"
#include "Zorvik/SkinEngine/DefaultScriptEngineFactory.h"

#include <atomic>

namespace Zorvik::AppEngineAngelScript {

namespace {

// Kept as a plain millisecond count in an atomic, so one thread may set the limit while another
// creates an engine.
std::atomic<long long> g_timeLimitMs{CASAppScriptEngine::kDefaultTimeLimit.count()};

} // namespace

AppEngine::IAppScriptEngine* CASAppScriptEngineFactory::CreateScriptEngine()
{
    auto* engine = new CASAppScriptEngine();
    // A failed Init leaves an engine nobody else holds, so it is deleted here before null is
    // returned.
    if (!engine->Init(std::chrono::milliseconds(g_timeLimitMs.load())))
    {
        delete engine;
        return nullptr;
    }
    return engine;
}

CASAppScriptEngineFactory& CASAppScriptEngineFactory::GetInstance()
{
    static CASAppScriptEngineFactory factory;
    return factory;
}

void CASAppScriptEngineFactory::SetScriptTimeLimit(std::chrono::milliseconds limit)
{
    g_timeLimitMs.store(limit.count());
}

void RegisterSkinScripting()
{
    // Canvases ask their engine for it: each engine registers it once, on the first request.
    AngelScriptEngine::SetOptionalScriptBinding("Zv::Graphics", &RegisterGraphics);
    AppEngine::SetDefaultScriptEngineFactory(&CASAppScriptEngineFactory::GetInstance());
}

} // namespace Zorvik::AppEngineAngelScript
