#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace Zorvik::Audio::Plugin {

// Starts, on a low-priority thread, what the first skin read of the process needs and nothing
// else does: loading the XML library with the libraries it brings along (its own start-up stays
// with the first reader, XercesLibrary.h), the system's font configuration with the default
// font, and where skins run scripts, an engine for them. A skin read that comes meanwhile waits
// only for the part still under way (each part is made once per process, whoever asks first).
//
// The work begins after a short grace: a host that scans the module opens and closes it at once
// and never pays for it. One thread runs while some plug-in instance holds it; the last holder
// to let go stops a grace not yet over and waits for the thread's end, on a thread of the host,
// so that no thread runs the module's code once the host may unload it.
class CEditorLibrariesAhead {
public:
    // How long the thread waits before it starts the libraries.
    static constexpr std::chrono::milliseconds kGrace{50};

    // The running thread, started when nobody holds one; null once the libraries were started
    // in this process (the XML library is loaded), or when no thread can start.
    static std::shared_ptr<CEditorLibrariesAhead> Acquire();
    ~CEditorLibrariesAhead();
    CEditorLibrariesAhead(const CEditorLibrariesAhead&) = delete;
    CEditorLibrariesAhead& operator=(const CEditorLibrariesAhead&) = delete;

    // Returns once the libraries are started.
    void WaitUntilStarted();

private:
    CEditorLibrariesAhead() = default;
    void Main();

    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_stopping = false;
    bool m_started = false;
    std::thread m_thread;
};

} // namespace Zorvik::Audio::Plugin
