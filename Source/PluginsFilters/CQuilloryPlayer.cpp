/*
 * Binds the scripted filter to one packaged project. The filter's settings and channel
 * configurations are read from the project at construction, the script path is fixed then too, and
 * each load reloads the project copy before the filter loads the script. Loading and cloning both
 * use that copy, so each reaches it under m_projectLock.
 */
#include "PluginsFilters/CQuilloryPlayer.h"

#include "Zorvik/Audio/DSP/CFilterProductInfo.h"

#include <new>

namespace PluginsFilters {

namespace {

const char kCorruptedProjectError[] = "Error: failed to initialize script - plug-in is corrupted";

int CountPlayerInputs(const CQvyPlayerProject& project)
{
    return project.config.audioConfig.GetInputs().GetCount();
}

int CountPlayerOutputs(const CQvyPlayerProject& project)
{
    return project.config.audioConfig.GetOutputs().GetCount();
}

} // namespace

PlayerSettings MakePlayerSettings(const CQvyPlayerProject& project)
{
    PlayerSettings settings;
    settings.scriptsFolder = project.GetScriptsFolder();
    settings.scriptFileName = project.GetScriptFileName();
    settings.packageManufacturer = project.metadata.packageInfo.GetManufacturer();
    settings.packageName = project.metadata.packageInfo.GetName();
    settings.pluginName = project.metadata.productInfo.GetName();
    settings.useCustomParameters = project.config.useCustomParameters;
    settings.hideUnusedParameters = project.config.hideUnusedParameters;
    settings.enableMeters = project.config.enableMeters;
    // Points into the given project, which must therefore outlive every use of these settings.
    settings.audioConfig = &project.config.audioConfig;
    return settings;
}

// The base class is constructed before m_project, so what it needs is read from the argument and
// not from the member.
CQuilloryPlayer::CQuilloryPlayer(const CQvyPlayerProject& project)
    : CQuilloryFilter(MakePlayerSettings(project), CountPlayerInputs(project), CountPlayerOutputs(project)),
      m_project(project)
{
    m_projectScriptPath = project.GetScriptFilePath();
}

// The project is copied under the source's lock first; the private constructor then works from
// that copy with the lock already released.
CQuilloryPlayer::CQuilloryPlayer(const CQuilloryPlayer& other) : CQuilloryPlayer(other, other.CopyProject()) {}

CQuilloryPlayer::CQuilloryPlayer(const CQuilloryPlayer& other, const CQvyPlayerProject& project)
    : CQuilloryFilter(other), m_projectScriptPath(other.m_projectScriptPath), m_project(project)
{
}

// A load posted without waiting may still be running this player's reload: it ends before the
// project it writes goes away.
CQuilloryPlayer::~CQuilloryPlayer()
{
    WaitForScriptLoad();
}

CQvyPlayerProject CQuilloryPlayer::CopyProject() const
{
    // The returned copy is complete before the lock is released, since locals are destroyed after
    // the return value is made.
    std::lock_guard<std::mutex> lock(m_projectLock);
    return m_project;
}

Zorvik::Audio::DSP::IFilter* CQuilloryPlayer::Clone() const
{
    // Gives null when there is no memory for the new player.
    return new (std::nothrow) CQuilloryPlayer(*this);
}

const Zorvik::Audio::DSP::IConstFilterProductInfo* CQuilloryPlayer::GetProductInfo() const
{
    static const Zorvik::Audio::DSP::CFilterProductInfo product(
        "Tarnwick Audio", "Tarnwick's Quillory Player", "1.0", "Copyright Tarnwick Audio",
        "Scripting DSP Filter Player", Zorvik::Audio::DSP::kCategoryUndefined, "");
    return &product;
}

const char* CQuilloryPlayer::GetRequestedScriptPath(const Zorvik::Audio::DSP::IConstFilterProperties&) const
{
    // A reload does not change this path, so it can be read without the lock.
    return m_projectScriptPath.GetString();
}

bool CQuilloryPlayer::LoadScript()
{
    bool reloaded = false;
    {
        // The lock covers only the reload. It is released before the script loads, so a clone does
        // not wait for the whole load.
        std::lock_guard<std::mutex> lock(m_projectLock);
        reloaded = m_project.LoadPlayerProject();
    }
    if (!reloaded)
    {
        AbandonScriptLoad(kCorruptedProjectError);
        return false;
    }
    return CQuilloryFilter::LoadScript();
}

} // namespace PluginsFilters
