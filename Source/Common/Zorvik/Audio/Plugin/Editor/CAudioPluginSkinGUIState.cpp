/*
 * Writes the editor's skin choice, zoom and skin state to a stream and reads them back, for the
 * host's sessions and for presets. Reading goes one of three ways. Without a window all is read
 * under the lock; on the window's thread a changed skin is reloaded with the lock released; on
 * another thread the settings are read at once, while the reload and the skin's state travel to
 * the window's thread in a queued command. The skin's state is applied last each time, so that a
 * reload cannot replace it.
 */
#include "Zorvik/Audio/Plugin/Editor/CAudioPluginSkinGUI.h"

#include "Zorvik/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zorvik/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/Serialization/IHistoryManager.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/SkinEngine/CModelState.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/PathFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace Zorvik::Audio::Plugin {

namespace {

// A record that holds no version is read as version 0; ReadGUISettings relies on written versions
// being above that.
constexpr int kRecordVersion = 1;
constexpr const char kFactorySkinsPrefix[] = "%FACTORY_SKINS_PATH%/";
constexpr const char kUserSkinsPrefix[] = "%USER_SKINS_PATH%/";

// The cast is unchecked, so a context has to be null or point to IConstNamedAttributes. Null, or a
// context without the attribute, counts as the host's state.
bool IsPresetContext(void* context)
{
    const auto* attributes = static_cast<const Containers::IConstNamedAttributes*>(context);
    const char* value = attributes != nullptr ? attributes->GetAttribute("ApplicativeContext") : nullptr;
    return value != nullptr && std::strcmp(value, "Preset") == 0;
}

// A folder as a prefix: normalised, with its final separator.
Core::CCharString FolderPrefix(const char* folder)
{
    Core::CCharString prefix(folder);
    System::NormalizePath(prefix);
    // The separator keeps a folder from matching a longer name beside it: "/skins/" occurs in
    // "/skins/a" but not in "/skins2/a".
    System::AppendPathSeparator(prefix);
    return prefix;
}

} // namespace

// What a state read on another thread hands to the skin window's thread: the skin window's
// record ("version", "state") read into a model state.
class CAudioPluginSkinGUI::CTempState : public virtual Serialization::IDeSerialize {
public:
    explicit CTempState(DataModel::Objects::ICustomPropertyInitFactory* owner) : m_state(owner) {}
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override
    {
        m_found = stream.ReadObject("state", m_state);
        // A complete record without a state stands for an empty one.
        m_apply = m_found || !stream.IsIncremental();
        // An incremental record without a state leaves m_apply false, and ApplyTo then keeps the
        // skin as it is. A missing state is no failure either way.
        return true;
    }
    void ApplyTo(AppEngine::CGUISkinWidget& skin) const
    {
        if (m_apply)
            skin.ApplyModelState(m_state);
    }

    // The reading thread sets both flags before the command is queued; ApplyTempState reads them
    // afterwards.
    bool reloadSkin = false;
    bool announceChangedFlag = false;

private:
    AppEngine::CModelState m_state;
    bool m_found = false;
    bool m_apply = false;
};

// Carries a state to the window's thread. It owns the state but only refers to the editor, which
// must still exist when the command runs.
class CAudioPluginSkinGUI::CApplyTempStateCommand : public Core::ICommand {
public:
    CApplyTempStateCommand(CAudioPluginSkinGUI& editor, std::unique_ptr<CTempState> state)
        : m_editor(editor), m_state(std::move(state))
    {
    }
    bool Execute() override
    {
        m_editor.ApplyTempState(*m_state);
        return true;
    }

private:
    CAudioPluginSkinGUI& m_editor;
    std::unique_ptr<CTempState> m_state;
};

// Falls back to the factory skin when no global skin is set or its file is gone. Without settings
// the path stays as the caller passed it.
void CAudioPluginSkinGUI::GetDefaultSkin(Core::CCharString& path) const
{
    IAudioPluginDefaultSettings* settings = const_cast<CGUIConnections&>(m_connections).GetDefaultSettings();
    if (settings == nullptr)
        return;
    char* skin = nullptr;
    // The settings hand out an array that is freed here, once the path has been assigned from it.
    settings->GetSkinFile(skin);
    path = skin;
    delete[] skin;
    if (path.GetLength() == 0 || !System::FileExists(path.GetString()))
        GetFactoryDefaultSkin(path);
}

void CAudioPluginSkinGUI::GetFactoryDefaultSkin(Core::CCharString& path) const
{
    IAudioPluginDefaultSettings* settings = const_cast<CGUIConnections&>(m_connections).GetDefaultSettings();
    if (settings == nullptr)
        return;
    char* skin = nullptr;
    settings->GetDefaultSkinFile(skin);
    path = skin;
    delete[] skin;
}

void CAudioPluginSkinGUI::StoreGlobalSkin(const char* path)
{
    if (IAudioPluginDefaultSettings* settings = m_connections.GetDefaultSettings(); settings != nullptr) {
        settings->SetSkinFile(path);
        settings->Save();
    }
}

// The path is normalised before it is compared, so two spellings of the present file do not count
// as a change and add no history step.
void CAudioPluginSkinGUI::SetPresetSkinFile(const char* path)
{
    Core::CCharString normalized(path);
    System::NormalizePath(normalized);
    {
        const Core::CAutoLock guard(m_lock);
        if (normalized == m_skinFile)
            return;
        m_skinFile = normalized;
        m_useGlobalSkin = false;
    }
    // The lock is released by now, so the history is called without it.
    MarkChangedSincePresetLoaded();
    if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager(); history != nullptr)
        history->AddStep();
}

// With a factory folder "/f/skins", "/f/skins/a.xml" becomes "%FACTORY_SKINS_PATH%/a.xml". The
// user folder is tried only if the factory folder did not occur. A path in neither keeps its
// place; without data paths it is made relative to m_dataFolder instead.
Core::CCharString CAudioPluginSkinGUI::MakePortableSkinPath(const char* path) const
{
    Core::CCharString portable(path);
    System::NormalizePath(portable);
    if (const IAudioPluginDataPath* paths = const_cast<CGUIConnections&>(m_connections).GetDataPaths(); paths != nullptr) {
        if (portable.ReplaceAll(FolderPrefix(paths->GetFactorySkinsFolder()).GetString(), kFactorySkinsPrefix) == 0)
            portable.ReplaceAll(FolderPrefix(paths->GetUserSkinsFolder()).GetString(), kUserSkinsPrefix);
    } else {
        System::MakeRelativePath(portable, m_dataFolder.GetString());
    }
    System::ConvertToForwardSlashes(portable);
    return portable;
}

// Reverses MakePortableSkinPath. The placeholders are matched before normalising, while the text
// still has the forward slashes it was stored with. Only a path without a placeholder is completed
// from m_dataFolder.
Core::CCharString CAudioPluginSkinGUI::ResolveSkinPath(const char* path) const
{
    Core::CCharString resolved(path);
    int replaced = 0;
    if (const IAudioPluginDataPath* paths = const_cast<CGUIConnections&>(m_connections).GetDataPaths(); paths != nullptr) {
        replaced = resolved.ReplaceAll(kFactorySkinsPrefix, FolderPrefix(paths->GetFactorySkinsFolder()).GetString());
        if (replaced == 0)
            replaced = resolved.ReplaceAll(kUserSkinsPrefix, FolderPrefix(paths->GetUserSkinsFolder()).GetString());
    }
    System::NormalizePath(resolved);
    if (replaced == 0)
        System::MakeAbsolutePath(resolved, m_dataFolder.GetString());
    return resolved;
}

bool CAudioPluginSkinGUI::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    const Core::CAutoLock guard(m_lock);
    SaveState(stream);
    return true;
}

void CAudioPluginSkinGUI::SaveState(Serialization::IWriteDataStream& stream) const
{
    stream.WriteInt32("version", kRecordVersion);
    stream.WriteBool("useDefault", m_useGlobalSkin);
    if (!m_useGlobalSkin)
        stream.WriteString("skinFile", MakePortableSkinPath(m_skinFile.GetString()).GetString());
    // A preset neither stores nor reads the zoom, so loading one leaves it alone.
    if (!IsPresetContext(stream.GetContext()))
        stream.WriteDouble("skinZoom", m_skinZoom);
    stream.WriteBool("changedSincePresetLoaded", m_changedSincePresetLoaded != 0);
    stream.WriteObject("skin", m_skin);
}

// The caller holds the lock, as members are written here. The result tells whether an open window
// has to load its skin again; without a window it is false.
bool CAudioPluginSkinGUI::ReadGUISettings(const Serialization::IReadDataStream& stream, bool& changedFlagChanged)
{
    changedFlagChanged = false;
    // The reads below write straight into the members, so these copies are needed to tell what
    // changed.
    const Core::CCharString previousFile(m_skinFile);
    const bool previousGlobal = m_useGlobalSkin;
    const double previousZoom = m_skinZoom;
    int version = 0;
    if (!stream.ReadInt32("version", &version))
        version = 0;
    const bool hasUseDefault = stream.ReadBool("useDefault", &m_useGlobalSkin);
    // An incremental record may bring a file without "useDefault"; a complete one without it
    // leaves the file alone.
    if ((hasUseDefault || stream.IsIncremental()) && !m_useGlobalSkin) {
        char* file = nullptr;
        if (stream.ReadString("skinFile", &file) && file != nullptr)
            m_skinFile = ResolveSkinPath(file);
        delete[] file;
    }
    if (!IsPresetContext(stream.GetContext())) {
        // A stored 3.5 becomes 2.0 and 0.5 becomes 0.7; an infinite value changes nothing.
        double zoom = m_skinZoom;
        // A stored zoom that is no number keeps the present one; any other is held in range.
        if (stream.ReadDouble("skinZoom", &zoom) && std::isfinite(zoom))
            m_skinZoom = std::clamp(zoom, 0.7, 2.0);
    }
    // Looked up at each read, so a default changed since then differs from previousFile and causes
    // a reload.
    if (m_useGlobalSkin)
        GetDefaultSkin(m_skinFile);
    if (version > 0 || stream.IsIncremental()) {
        bool changed = false;
        if (stream.ReadBool("changedSincePresetLoaded", &changed) && !m_loadingPreset &&
            (changed ? 1 : 0) != m_changedSincePresetLoaded) {
            m_changedSincePresetLoaded = changed ? 1 : 0;
            changedFlagChanged = true;
        }
    }
    const bool reload = IsWindowOpen() &&
                        (m_useGlobalSkin != previousGlobal || m_skinFile != previousFile || m_skinZoom != previousZoom);
    // The host's state (a session restored), not a preset the user picked: the load it brings
    // reports no failure in a box.
    if (!IsPresetContext(stream.GetContext()) && (reload || !IsWindowOpen()))
        m_skinRestoredByHost = true;
    return reload;
}

// The lock is released between the two blocks so that the reload runs without it. DeSerializeFrom
// may already hold it, so the same thread must be able to take it twice; no window is open then
// and nothing is reloaded.
void CAudioPluginSkinGUI::LoadState(const Serialization::IReadDataStream& stream)
{
    bool changedFlagChanged = false;
    bool reload = false;
    {
        const Core::CAutoLock guard(m_lock);
        reload = ReadGUISettings(stream, changedFlagChanged);
    }
    if (reload)
        LoadSkinWithFallback();
    const Core::CAutoLock guard(m_lock);
    if (changedFlagChanged)
        AnnounceChangedSincePresetLoaded();
    stream.ReadObject("skin", m_skin);
}

bool CAudioPluginSkinGUI::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    {
        const Core::CAutoLock guard(m_lock);
        // Without a window nothing is reloaded; the lock keeps one from being made meanwhile.
        if (!IsWindowOpen()) {
            LoadState(stream);
            return true;
        }
        // The settings go into the members now, under the lock; only what touches the window is
        // put off. The stream is read to the end here, as the command keeps no reference to it.
        if (!m_skin.GetThreadInvoker()->IsInvokerThread()) {
            auto state = std::make_unique<CTempState>(m_connections.GetCustomPropertyInitFactory());
            state->reloadSkin = ReadGUISettings(stream, state->announceChangedFlag);
            stream.ReadObject("skin", *state);
            m_skin.GetThreadInvoker()->InvokeAsync(new CApplyTempStateCommand(*this, std::move(state)), true);
            return true;
        }
    }
    // On the window's thread the reload runs here, without the lock.
    LoadState(stream);
    return true;
}

bool CAudioPluginSkinGUI::RenewStateValues()
{
    // The lock keeps a window from being made meanwhile; one that is going keeps the flag until
    // it has gone. A state read or written meanwhile leaves the values to the next call, rather
    // than holding the caller's timers.
    // A window's values are its slots' to watch; its close leaves them here, and the instance asks
    // again then.
    if (!m_lock.TryLock())
        return true;
    // A window that is made stops the test before RenewSavedValues, so its values are not touched
    // and the answer is false.
    const bool mayGoBad = !m_windowMade.load(std::memory_order_acquire) && m_skin.RenewSavedValues();
    m_lock.Unlock();
    return mayGoBad;
}

void CAudioPluginSkinGUI::ApplyTempState(CTempState& state)
{
    // The window may have closed since the command was queued, so this is asked again. The skin's
    // state is still applied without one.
    if (IsWindowOpen() && state.reloadSkin)
        LoadSkinWithFallback();
    const Core::CAutoLock guard(m_lock);
    if (state.announceChangedFlag)
        AnnounceChangedSincePresetLoaded();
    state.ApplyTo(m_skin);
}

} // namespace Zorvik::Audio::Plugin
