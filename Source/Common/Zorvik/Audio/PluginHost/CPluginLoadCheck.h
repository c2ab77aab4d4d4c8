#pragma once

#include "Platform/System/FileSystem.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace Zorvik::Audio::PluginHost {

// A module about to be loaded into this process: its format ("vst2", "vst3"), the path the
// loader takes, the file whose size and time tell its version (the library inside a bundle),
// and which plug-in of it (a shell ID, a class ID; empty: the module alone).
struct CPluginLoadRequest {
    std::string format;
    std::string path;
    std::string file;
    std::string plugin;
};

// Tries modules in a child process before they are loaded into this one: the helper program
// says it started, loads the module there as the host would and answers "ok", or the reason it
// refused it. After its start, a signal, no answer within the time limit or a refusal marks the
// module bad. Verdicts are kept
// per module version (path, size, modification time) in the verdict file, shared by every
// process that uses it, so that a module is tried once.
class CPluginLoadCheck {
public:
    // The module's time, counted once the helper runs.
    static constexpr std::chrono::milliseconds DefaultTimeLimit {10000};
    // A helper that has not started by then is taken as not there: a slow machine must not
    // turn its start into the module's hang.
    static constexpr std::chrono::milliseconds HelperStartLimit {60000};
    // The helper's file name, wherever it lies.
    static constexpr const char* HelperName = "zorvik-plugin-check";

    // The helper for the module file: the one in the module's data folder, else the one beside
    // the module, which serves every project installed in that folder; empty when neither is an
    // executable file. The places looked at are given either way (none for a module file
    // without an absolute path).
    static std::string FindHelper(const std::string& moduleFile, std::vector<std::string>& places);

    CPluginLoadCheck(std::string helper, std::string verdictFile,
                     std::chrono::milliseconds timeLimit = DefaultTimeLimit);

    // False with the reason when the module is bad. A module whose file cannot be read, or that
    // the helper could not be started for, is let through unchecked and nothing is kept (its
    // load tells what is wrong); the latter clears helperStarted.
    bool Check(const CPluginLoadRequest& request, std::string& reason, bool* helperStarted = nullptr);

    const std::string& GetHelper() const { return m_helper; }

    // The reason given for a module that did not answer in time, e.g. "no answer while loading (10 s)".
    static std::string GetNoAnswerReason(std::chrono::milliseconds timeLimit);

private:
    struct CVerdict {
        Platform::CFileVersion version;
        bool good = false;
        std::string reason;
    };
    using Key = std::tuple<std::string, std::string, std::string>;

    // Runs the helper; false when it could not run.
    bool TryInChild(const CPluginLoadRequest& request, CVerdict& verdict) const;
    void ReadVerdicts();
    void KeepVerdict(const Key& key, const CVerdict& verdict);

    std::string m_helper;
    std::string m_verdictFile;
    std::chrono::milliseconds m_timeLimit;
    std::mutex m_lock;
    bool m_read = false;
    std::map<Key, CVerdict> m_verdicts;
};

// The check every plug-in load of this process passes. Until one is set, it is the helper
// FindHelper finds for this module with its verdicts in the user's config folder; without one
// (library tests) modules load unchecked. Null sets "unchecked".
void SetPluginLoadCheck(std::shared_ptr<CPluginLoadCheck> check);
std::shared_ptr<CPluginLoadCheck> GetPluginLoadCheck();
// True when there is no check or the module passes it. The first module loaded unchecked
// since the check was chosen is told on standard error, with where the helper was looked for.
bool CheckPluginLoad(const CPluginLoadRequest& request, std::string& reason);

} // namespace Zorvik::Audio::PluginHost
