#include "Zorvik/Audio/Plugin/Editor/CEditorLibrariesAhead.h"

#include "Platform/System/ModuleThread.h"
#include "Platform/System/ModuleWork.h"
#include "Platform/System/ThreadPriority.h"
#include "Platform/System/Threads.h"
#include "Zorvik/AppEngineAngelScript/CASAppScriptEngineFactory.h"
#include "Zorvik/AppEngineAngelScript/CASSkinEnginePool.h"
#include "Zorvik/Graphics/DefaultFont.h"
#include "Zorvik/SkinEngine/DefaultScriptEngineFactory.h"
#include "Zorvik/SkinEngine/XercesLibrary.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace Zorvik::Audio::Plugin {

// Shared by the holders and the thread: the thread may outlive every holder.
struct CEditorLibrariesAhead::CRun {
    std::mutex lock;
    std::condition_variable changed;
    int holders = 0;
    bool started = false;
    // The thread is done with the run (or leaving it): a new holder needs a new run.
    bool ended = false;
};

namespace {

// Set once the libraries were started in this process: nothing is left to start ahead.
std::atomic<bool> g_librariesStarted{false};

bool SkinsRunScripts()
{
    return AppEngine::GetDefaultScriptEngineFactory() == &AppEngineAngelScript::CASAppScriptEngineFactory::GetInstance();
}

// A process may exit while the work is under way (a scanner that closed the instance and unloaded
// the module a moment before): made before the work, this is destroyed after what the work makes
// (which waits for it itself) and before what was made earlier, which then waits too.
class CEarlierObjectsWait {
public:
    ~CEarlierObjectsWait() { Platform::WaitForModuleWork(); }
};

} // namespace

// The caller counted the holder in the run.
CEditorLibrariesAhead::CEditorLibrariesAhead(std::shared_ptr<CRun> run) : m_run(std::move(run)) {}

std::shared_ptr<CEditorLibrariesAhead> CEditorLibrariesAhead::Acquire()
{
    static std::mutex mutex;
    static std::weak_ptr<CEditorLibrariesAhead> current;
    // The run last started: a holder that comes while it is still in its grace or under way
    // joins it.
    static std::weak_ptr<CRun> lastRun;
    const std::lock_guard lock(mutex);
    if (std::shared_ptr<CEditorLibrariesAhead> held = current.lock())
        return held;
    if (std::shared_ptr<CRun> last = lastRun.lock()) {
        const std::lock_guard guard(last->lock);
        if (!last->ended) {
            ++last->holders;
            std::shared_ptr<CEditorLibrariesAhead> joined(new CEditorLibrariesAhead(last));
            current = joined;
            return joined;
        }
    }
    // A process that loaded the XML library has read a skin already (with this module or another
    // one), which started the libraries: a host that loads and unloads the module makes no thread
    // at each load.
    if (g_librariesStarted.load() || AppEngine::IsXercesLibraryLoaded())
        return nullptr;
    auto run = std::make_shared<CRun>();
    run->holders = 1;
    std::shared_ptr<CEditorLibrariesAhead> started(new CEditorLibrariesAhead(run));
    // No thread to spare: the first skin read starts the libraries itself.
    if (!Platform::StartModuleThread([run] { Run(*run); }))
        return nullptr;
    lastRun = run;
    current = started;
    return started;
}

CEditorLibrariesAhead::~CEditorLibrariesAhead()
{
    // Work under way ends on its own thread: the objects it fills wait for it at exit.
    const std::lock_guard guard(m_run->lock);
    --m_run->holders;
    m_run->changed.notify_all();
}

void CEditorLibrariesAhead::Run(CRun& run)
{
    Platform::SetCurrentThreadName("editor libs");
    Platform::SetThreadPriority(Platform::GetCurrentThreadId(), Platform::THREAD_PRIORITY_LOWEST);
    {
        std::unique_lock guard(run.lock);
        if (run.changed.wait_for(guard, kGrace, [&run] { return run.holders == 0; })) {
            run.ended = true;
            return;
        }
    }
    const bool scripts = SkinsRunScripts();
    if (scripts)
        AppEngineAngelScript::CASSkinEnginePool::CountIdle();
    static CEarlierObjectsWait earlierObjectsWait;
    (void)earlierObjectsWait;
    const Platform::CModuleWorkScope work;
    AppEngine::LoadXercesLibraryAhead();
    Graphics::GetDefaultFont();
    g_librariesStarted = true;
    {
        const std::lock_guard guard(run.lock);
        run.started = true;
    }
    run.changed.notify_all();
    // Last, since a skin read waits for the libraries: one that needs the script engine before
    // it is made waits for it where it takes it.
    if (scripts)
        AppEngineAngelScript::CASSkinEnginePool::PrepareAhead();
    {
        const std::lock_guard guard(run.lock);
        run.ended = true;
    }
    run.changed.notify_all();
}

void CEditorLibrariesAhead::WaitUntilStarted()
{
    std::unique_lock guard(m_run->lock);
    m_run->changed.wait(guard, [this] { return m_run->started; });
}

void CEditorLibrariesAhead::WaitUntilEnded()
{
    std::unique_lock guard(m_run->lock);
    m_run->changed.wait(guard, [this] { return m_run->ended; });
}

} // namespace Zorvik::Audio::Plugin
