#include "Zorvik/Audio/Plugin/Editor/CEditorLibrariesAhead.h"

#include "Platform/System/ThreadPriority.h"
#include "Platform/System/Threads.h"
#include "Zorvik/AppEngineAngelScript/CASAppScriptEngineFactory.h"
#include "Zorvik/AppEngineAngelScript/CASSkinEnginePool.h"
#include "Zorvik/Graphics/DefaultFont.h"
#include "Zorvik/SkinEngine/DefaultScriptEngineFactory.h"
#include "Zorvik/SkinEngine/XercesLibrary.h"

#include <atomic>
#include <system_error>

namespace Zorvik::Audio::Plugin {

namespace {

// Set once the libraries were started in this process: nothing is left to start ahead.
std::atomic<bool> g_librariesStarted{false};

} // namespace

std::shared_ptr<CEditorLibrariesAhead> CEditorLibrariesAhead::Acquire()
{
    static std::mutex mutex;
    static std::weak_ptr<CEditorLibrariesAhead> current;
    const std::lock_guard lock(mutex);
    if (std::shared_ptr<CEditorLibrariesAhead> running = current.lock())
        return running;
    // A process that loaded the XML library has read a skin already (with this module or another
    // one), which started the libraries: a host that loads and unloads the module makes no thread
    // at each load.
    if (g_librariesStarted.load() || AppEngine::IsXercesLibraryLoaded())
        return nullptr;
    std::shared_ptr<CEditorLibrariesAhead> started(new CEditorLibrariesAhead());
    try {
        started->m_thread = std::thread([raw = started.get()] { raw->Main(); });
    } catch (const std::system_error&) {
        // No thread to spare: the first skin read starts the libraries itself.
        return nullptr;
    }
    current = started;
    return started;
}

CEditorLibrariesAhead::~CEditorLibrariesAhead()
{
    {
        const std::lock_guard lock(m_lock);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void CEditorLibrariesAhead::Main()
{
    Platform::SetCurrentThreadName("editor libraries");
    Platform::SetThreadPriority(Platform::GetCurrentThreadId(), Platform::THREAD_PRIORITY_LOWEST);
    {
        std::unique_lock lock(m_lock);
        if (m_changed.wait_for(lock, kGrace, [this] { return m_stopping; }))
            return;
    }
    AppEngine::LoadXercesLibraryAhead();
    Graphics::GetDefaultFont();
    g_librariesStarted = true;
    {
        const std::lock_guard lock(m_lock);
        m_started = true;
    }
    m_changed.notify_all();
    // Last, since a skin read waits for the libraries: one that needs the script engine before
    // it is made waits for it where it takes it.
    if (AppEngine::GetDefaultScriptEngineFactory() == &AppEngineAngelScript::CASAppScriptEngineFactory::GetInstance())
        AppEngineAngelScript::CASSkinEnginePool::PrepareAhead();
}

void CEditorLibrariesAhead::WaitUntilStarted()
{
    std::unique_lock lock(m_lock);
    m_changed.wait(lock, [this] { return m_started; });
}

} // namespace Zorvik::Audio::Plugin
