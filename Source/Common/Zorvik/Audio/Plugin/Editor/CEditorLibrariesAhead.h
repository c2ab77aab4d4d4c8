#pragma once

#include <chrono>
#include <memory>

namespace Zorvik::Audio::Plugin {

// Starts, on a low-priority thread, what the first skin read of the process needs and nothing
// else does: loading the XML library with the libraries it brings along (its own start-up stays
// with the first reader, XercesLibrary.h), the system's font configuration with the default
// font, and where skins run scripts, an engine for them. A skin read that comes meanwhile waits
// only for the part still under way (each part is made once per process, whoever asks first).
//
// The work begins after a short grace: a host that scans the module opens and closes it at once
// and never pays for it. One run serves every plug-in instance of the process that holds it.
// The last holder to let go within the grace ends the run; one that lets go while the work is
// under way never waits for it: the thread keeps the module from being unloaded until it has
// ended, and a process that exits meanwhile destroys what the work uses only after its end.
class CEditorLibrariesAhead {
public:
    // How long the thread waits before it starts the libraries.
    static constexpr std::chrono::milliseconds kGrace{50};

    // A holder of the run under way, started when none is; null once a run that started the
    // libraries is over (or the XML library was loaded otherwise), or when no thread can start.
    static std::shared_ptr<CEditorLibrariesAhead> Acquire();
    ~CEditorLibrariesAhead();
    CEditorLibrariesAhead(const CEditorLibrariesAhead&) = delete;
    CEditorLibrariesAhead& operator=(const CEditorLibrariesAhead&) = delete;

    // Returns once the libraries are started.
    void WaitUntilStarted();
    // Returns once the whole run is over, the script engine made where skins run scripts.
    void WaitUntilEnded();

private:
    struct CRun;

    explicit CEditorLibrariesAhead(std::shared_ptr<CRun> run);
    static void Run(CRun& run);

    std::shared_ptr<CRun> m_run;
};

} // namespace Zorvik::Audio::Plugin
