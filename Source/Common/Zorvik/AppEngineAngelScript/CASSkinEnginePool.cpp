#include "Zorvik/AppEngineAngelScript/CASSkinEnginePool.h"

#include "Zorvik/AppEngineAngelScript/ProxyTypeRegistration.h"

#include "Platform/System/ProcessFork.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

using namespace AngelScript;

namespace Zorvik::AppEngineAngelScript {

namespace {

using AngelScriptEngine::CASEngine;

struct CIdleEngines;

// Set while the idle engines are there, for the fork's handlers, which stay until the module goes.
std::atomic<CIdleEngines*> g_idleEngines{nullptr};

// Around a fork the lock is held, so that the child finds it free and the list whole. A thread
// preparing an engine, or waiting for one, stayed in the parent: the child prepares its own, and
// forgets the condition their waits were counted in, which its exit could never destroy.
struct CIdleEngines {
    CIdleEngines()
    {
        g_idleEngines = this;
        Platform::RunAroundFork(
            [] {
                if (CIdleEngines* idle = g_idleEngines.load())
                    idle->lock.lock();
            },
            [] {
                if (CIdleEngines* idle = g_idleEngines.load())
                    idle->lock.unlock();
            },
            [] {
                if (CIdleEngines* idle = g_idleEngines.load()) {
                    new (&idle->prepared) std::condition_variable();
                    idle->preparing = false;
                    idle->lock.unlock();
                }
            });
    }
    CIdleEngines(const CIdleEngines&) = delete;
    CIdleEngines& operator=(const CIdleEngines&) = delete;
    ~CIdleEngines() { g_idleEngines = nullptr; }

    std::mutex lock;
    std::condition_variable prepared;
    std::vector<std::unique_ptr<CASEngine>> engines;
    bool preparing = false;
};

// Made after the library's own statics, so that the idle engines are shut down before the
// library's per-process state goes (at exit, or when a plug-in module is unloaded).
CIdleEngines& GetIdleEngines()
{
    CASEngine::PrepareLibrary();
    static CIdleEngines idle;
    return idle;
}

std::unique_ptr<CASEngine> MakeConfiguredEngine()
{
    auto host = std::make_unique<CASEngine>();
    if (!host->Init(nullptr))
        return nullptr;
    asIScriptEngine* engine = host->GetEngine();
    bool registered = true;
    for (bool result : {RegisterObjectProxyType(engine, nullptr, "Zv"), RegisterEventProxyType(engine, nullptr, "Zv"),
                        RegisterConstParamProxyType(engine, nullptr, "Zv"), RegisterParamProxyType(engine, nullptr, "Zv"),
                        RegisterConstCurveProxyType(engine, nullptr, "Zv"), RegisterCurveProxyType(engine, nullptr, "Zv"),
                        RegisterConstSurfaceProxyType(engine, nullptr, "Zv"),
                        RegisterSurfaceProxyType(engine, nullptr, "Zv"),
                        RegisterConstPropertyProxyType(engine, nullptr, "Zv"),
                        RegisterPropertyProxyType(engine, nullptr, "Zv"),
                        RegisterConstStringProxyType(engine, nullptr, "Zv"),
                        RegisterStringProxyType(engine, nullptr, "Zv"), RegisterActionProxyType(engine, nullptr, "Zv")})
        registered = registered && result;
    return registered ? std::move(host) : nullptr;
}

} // namespace

// Waiting for the engine being prepared costs less than making another beside it.
std::unique_ptr<CASEngine> CASSkinEnginePool::Take()
{
    CIdleEngines& idle = GetIdleEngines();
    {
        std::unique_lock<std::mutex> guard(idle.lock);
        idle.prepared.wait(guard, [&idle] { return !idle.preparing; });
        if (!idle.engines.empty())
        {
            std::unique_ptr<CASEngine> engine = std::move(idle.engines.back());
            idle.engines.pop_back();
            return engine;
        }
    }
    return MakeConfiguredEngine();
}

void CASSkinEnginePool::PrepareAhead()
{
    CIdleEngines& idle = GetIdleEngines();
    {
        const std::lock_guard<std::mutex> guard(idle.lock);
        if (idle.preparing || !idle.engines.empty())
            return;
        idle.preparing = true;
    }
    // The library keeps data for each thread that made an engine.
    CASEngine::ReleaseCallingThreadDataAtItsEnd();
    std::unique_ptr<CASEngine> engine = MakeConfiguredEngine();
    {
        const std::lock_guard<std::mutex> guard(idle.lock);
        if (engine != nullptr)
            idle.engines.push_back(std::move(engine));
        idle.preparing = false;
    }
    idle.prepared.notify_all();
}

void CASSkinEnginePool::GiveBack(std::unique_ptr<CASEngine> engine)
{
    if (engine == nullptr || !engine->StartOver())
        return;
    CIdleEngines& idle = GetIdleEngines();
    const std::lock_guard<std::mutex> guard(idle.lock);
    if (idle.engines.size() < kMaxIdle)
        idle.engines.push_back(std::move(engine));
}

std::size_t CASSkinEnginePool::CountIdle()
{
    CIdleEngines& idle = GetIdleEngines();
    const std::lock_guard<std::mutex> guard(idle.lock);
    return idle.engines.size();
}

} // namespace Zorvik::AppEngineAngelScript
