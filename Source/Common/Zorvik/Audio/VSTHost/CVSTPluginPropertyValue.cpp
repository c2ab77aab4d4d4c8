/*
 * Holds one VST 2 plug-in slot by path and plug-in ID, with or without a live plug-in behind it.
 * LoadPlugin and Relocate both check the file, call LoadVSTPlugin and pass the result to Attach,
 * which updates the path, ID and name and moves the state across. They differ on failure:
 * LoadPlugin still takes the new path and ID, while Relocate leaves the slot as it was. The folder
 * list is separate, rebuilt on demand from the connected preferences or else from the default
 * list.
 */
#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"

#include "Platform/System/FileSystem.h"
#include "Zorvik/Audio/DSP/CFilterProductInfo.h"
#include "Zorvik/Audio/Plugin/IAudioPlugin.h"
#include "Zorvik/Audio/PluginHost/DefaultPluginFolders.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginAdapter.h"
#include "Zorvik/Audio/VSTHost/VSTEffectCalls.h"
#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/Core/RefCountItem.h"
#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/Runtime/INamedObjectsFactory.h"
#include "Zorvik/Runtime/TStaticFactory.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string>

template struct Zorvik::Runtime::TStaticFactory<Zorvik::Audio::VSTHost::CVSTPluginPropertyValue,
                                                Zorvik::Audio::PluginHost::IAudioPluginPropertyValue>;
template struct Zorvik::Runtime::TStaticFactory<Zorvik::Audio::VSTHost::CVSTPluginPropertyValue,
                                                Zorvik::DataModel::Objects::IDynamicPropertyValue>;

namespace Zorvik::Audio::VSTHost {

namespace {

using DataModel::Objects::IConstCaptureString;

// Tried in this order by ConnectPreferences: the first key the factory has an object for is used
// alone.
const char* const kFolderKeys[] = {"vst_plugins_paths", "vst_plugins_paths_x64", "vst_plugins_path",
                                   "vst_plugins_path_x64"};

// Why a path names no module file of this platform, empty when it names one: a path from a
// stored session may name anything, or nothing any more, which the system's own words say.
std::string ModuleFileError(const char* path)
{
    struct stat info{};
    if (path == nullptr || ::stat(path, &info) != 0)
        return std::strerror(path == nullptr ? ENOENT : errno);
    // The length test keeps the suffix pointer inside the text and refuses a bare ".so": "a.so"
    // has 4 characters and passes. A directory named like a module fails S_ISREG.
    const std::size_t length = std::strlen(path);
    if (length <= 3 || std::strcmp(path + length - 3, ".so") != 0 || !S_ISREG(info.st_mode))
        return "Not a module file.";
    return "";
}

// 0 for a null plug-in or one that is not a CVSTPluginAdapter.
int GetUniqueID(Plugin::IAudioPlugin* plugin)
{
    auto* adapter = dynamic_cast<CVSTPluginAdapter*>(plugin);
    return adapter != nullptr && adapter->GetEffect() != nullptr ? adapter->GetEffect()->uniqueID : 0;
}

} // namespace

CVSTPluginPropertyValue::CVSTPluginPropertyValue(const CVSTPluginPropertyValue& other)
    : THostedPluginPropertyValue(other), m_path(other.m_path), m_name(other.m_name), m_pluginID(other.m_pluginID),
      m_preferences(other.m_preferences)
{
    // The copy shares the counted preferences item, so it needs a reference of its own for its
    // destructor to release.
    if (m_preferences != nullptr)
        m_preferences->AddRef();
}

CVSTPluginPropertyValue::~CVSTPluginPropertyValue()
{
    DisconnectPreferences();
}

const void* CVSTPluginPropertyValue::GetInterface(const char* interfaceGUID) const
{
    return const_cast<CVSTPluginPropertyValue*>(this)->GetInterface(interfaceGUID);
}

void* CVSTPluginPropertyValue::GetInterface(const char* interfaceGUID)
{
    if (CoreUtilities::StrEqual(interfaceGUID, ClassGUID))
        return this;
    return THostedPluginPropertyValue::GetInterface(interfaceGUID);
}

DataModel::Objects::IDynamicPropertyValue* CVSTPluginPropertyValue::Clone() const
{
    return new CVSTPluginPropertyValue(*this);
}

bool CVSTPluginPropertyValue::IsSameType(const DataModel::Objects::IDynamicPropertyValue& other) const
{
    // Null when the other value does not answer to ClassGUID, so it is tested before its path and
    // ID are read.
    const auto* same = static_cast<const CVSTPluginPropertyValue*>(other.GetInterface(ClassGUID));
    return CAudioPluginPropertyValue::IsSameType(other) && same != nullptr && same->m_path == m_path
           && same->m_pluginID == m_pluginID;
}

const char* CVSTPluginPropertyValue::GetPluginName() const
{
    auto* self = const_cast<CVSTPluginPropertyValue*>(this);
    // The live plug-in's name comes first, then the stored one, then the file title. The text is
    // kept in m_shownName, so the returned pointer holds only until the next call.
    if (PluginRef* plugin = self->GetPlugin())
        m_shownName = plugin->GetItem()->GetProductInfo().GetName();
    else
        m_shownName = !m_name.empty() ? m_name : GetModuleFileTitle(m_path.c_str());
    return m_shownName.c_str();
}

void CVSTPluginPropertyValue::ConnectPreferences(Runtime::INamedObjectsFactory& preferences)
{
    // The first source connected stays until DisconnectPreferences clears it.
    if (m_preferences != nullptr)
        return;
    for (const char* key : kFolderKeys) {
        auto* text = static_cast<IConstCaptureString*>(
            preferences.CreateObject(key, Runtime::TInterfaceGUID<IConstCaptureString>::Value));
        if (text == nullptr)
            continue;
        m_preferences = new (std::nothrow) Core::MTRefCountItem<IConstCaptureString*>(text);
        // Without a counted item nothing else holds the text, so it is deleted here, and the
        // default folders stay in use.
        if (m_preferences == nullptr)
            delete text;
        return;
    }
}

void CVSTPluginPropertyValue::DisconnectPreferences()
{
    if (m_preferences != nullptr)
        m_preferences->Release();
    m_preferences = nullptr;
}

const System::CRootPathList& CVSTPluginPropertyValue::GetPluginFolders() const
{
    UpdatePluginFolders();
    return m_folders;
}

// Every record read resolves its path in the folders: they are made again only when their
// source changed, which a comparison of its text tells.
void CVSTPluginPropertyValue::UpdatePluginFolders() const
{
    Core::CAutoLock lock(m_lock);
    const bool fromPreferences = m_preferences != nullptr;
    const char* source = fromPreferences ? m_preferences->GetItem()->GetValue()
                                         : PluginHost::GetDefaultVSTPluginsFolderList().c_str();
    if (source == nullptr)
        source = "";
    // Generation 0 means the list was never built: without that test an empty source could match
    // the still empty m_foldersSource and skip the first build.
    if (m_foldersGeneration > 0 && fromPreferences == m_foldersFromPreferences && m_foldersSource == source)
        return;
    m_folders = System::CRootPathList();
    System::AddRootPaths(m_folders, source, ';');
    m_foldersSource = source;
    m_foldersFromPreferences = fromPreferences;
    ++m_foldersGeneration;
}

bool CVSTPluginPropertyValue::LoadPlugin(const char* path, int pluginID)
{
    return LoadFenced([&] {
        m_loadError = ModuleFileError(path);
        Plugin::IAudioPlugin* plugin = m_loadError.empty() ? LoadVSTPlugin(path, pluginID, &m_loadError) : nullptr;
        if (plugin != nullptr) {
            // The ID the effect reports replaces the one asked for: a load with 0 whose effect
            // reports 1234 stores 1234. A state kept for a different ID is dropped before Attach
            // could give it to this plug-in.
            pluginID = GetUniqueID(plugin);
            if (pluginID != m_pluginID)
                m_savedState.reset();
        }
        // Matters when the load fails: the old name would otherwise be shown for another plug-in,
        // where GetPluginName now falls back to the file title.
        if (pluginID != m_pluginID)
            m_name.clear();
        // Also called with null, so that the slot remembers the path and ID.
        Attach(plugin, path, pluginID);
        return GetPlugin() != nullptr;
    }, kEndedOnLoad);
}

bool CVSTPluginPropertyValue::Relocate(const char* path)
{
    return LoadFenced([&] {
        std::string error = ModuleFileError(path);
        Plugin::IAudioPlugin* plugin = error.empty() ? LoadVSTPlugin(path, m_pluginID, &error) : nullptr;
        if (plugin != nullptr && GetUniqueID(plugin) != m_pluginID)
            error = "The module holds another plug-in.";
        // Reached with a plug-in only when its ID differs; otherwise the delete acts on null.
        // Path, ID and the held plug-in are untouched, only the error changes.
        if (plugin == nullptr || !error.empty()) {
            delete plugin;
            m_loadError = error;
            return false;
        }
        m_loadError.clear();
        Attach(plugin, path, m_pluginID);
        return true;
    });
}

CVSTEffectFailure* CVSTPluginPropertyValue::FindFailure(Plugin::IAudioPlugin& plugin) const
{
    auto* adapter = dynamic_cast<CVSTPluginAdapter*>(&plugin);
    return adapter != nullptr ? &adapter->GetFailure() : nullptr;
}

// Without a new plug-in, the state of the one held (when it is the same plug-in) is kept for
// later; with one, any kept state is read into it and let go.
void CVSTPluginPropertyValue::Attach(Plugin::IAudioPlugin* plugin, const char* path, int pluginID)
{
    if (plugin == nullptr) {
        if (m_savedState == nullptr)
            m_savedState = std::make_unique<CVSTStateData>();
        // Must come before m_pluginID is overwritten and InstallPlugin replaces the held plug-in,
        // whose state is wanted here.
        if (pluginID == m_pluginID)
            KeepHeldState();
    }
    m_path = path != nullptr ? path : "";
    m_pluginID = pluginID;
    if (plugin != nullptr) {
        m_pluginID = GetUniqueID(plugin);
        m_name = plugin->GetProductInfo().GetName();
    }
    InstallPlugin(plugin);
    // Last, so that the state goes to the plug-in just installed.
    GiveSavedState();
}

} // namespace Zorvik::Audio::VSTHost
