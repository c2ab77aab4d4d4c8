/*
 * Keeps one process-wide factory pointer in an atomic, so that threads can read and replace it
 * without a lock.
 */
#include "Zorvik/SkinEngine/DefaultScriptEngineFactory.h"

#include <atomic>

namespace Zorvik::AppEngine {

namespace {
std::atomic<IAppScriptEngineFactory*> g_defaultFactory{nullptr};
}

IAppScriptEngineFactory* GetDefaultScriptEngineFactory()
{
    return g_defaultFactory.load();
}

IAppScriptEngineFactory* SetDefaultScriptEngineFactory(IAppScriptEngineFactory* factory)
{
    // Exchanging in one step means no factory set by another thread is lost between reading the
    // old one and storing the new.
    return g_defaultFactory.exchange(factory);
}

} // namespace Zorvik::AppEngine
