#pragma once

#include "PluginsFilters/CQuilloryFilter.h"
#include "PluginsFilters/CQvyPlayerProject.h"
#include "Zorvik/Core/CCharString.h"

#include <mutex>

namespace PluginsFilters {

// The filter the plug-in runs: the scripted filter bound to one packaged project. It always
// runs the project's script file, takes its folders, parameter policy, meters and channel
// configurations from the project's settings, and reloads its copy of the project before each
// load, so that a project damaged or removed since the plug-in started is noticed.
class CQuilloryPlayer : public CQuilloryFilter {
public:
    explicit CQuilloryPlayer(const CQvyPlayerProject& project);
    // Copies the project copy after any reload running on the source's worker has finished
    // writing it.
    CQuilloryPlayer(const CQuilloryPlayer& other);
    ~CQuilloryPlayer() override;

    Zorvik::Audio::DSP::IFilter* Clone() const override;
    // The player's own product; the plug-in describes itself with the project's.
    const Zorvik::Audio::DSP::IConstFilterProductInfo* GetProductInfo() const override;

    const char* GetProjectScriptPath() const { return m_projectScriptPath.GetString(); }

protected:
    // The project's script, whatever the host or the editor put in the path string.
    const char* GetRequestedScriptPath(const Zorvik::Audio::DSP::IConstFilterProperties& properties) const override;
    // Reloads the project copy first; a project that no longer loads loads no script.
    bool LoadScript() override;

private:
    CQuilloryPlayer(const CQuilloryPlayer& other, const CQvyPlayerProject& project);
    CQvyPlayerProject CopyProject() const;

    Zorvik::Core::CCharString m_projectScriptPath;
    CQvyPlayerProject m_project;
    // Held while the worker reloads the project copy and while a clone copies it.
    mutable std::mutex m_projectLock;
};

// What the player hands the scripted filter for a project; the audio configuration stays the
// project's.
PlayerSettings MakePlayerSettings(const CQvyPlayerProject& project);

} // namespace PluginsFilters
