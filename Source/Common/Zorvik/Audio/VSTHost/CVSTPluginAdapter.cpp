#include "Zorvik/Audio/VSTHost/CVSTPluginAdapter.h"

#include "Zorvik/Audio/Plugin/HostedPluginLimits.h"
#include "Zorvik/Audio/PluginHost/CPluginLoadCheck.h"
#include "Zorvik/Audio/VSTHost/PluginEndThread.h"
#include "Zorvik/Audio/VSTHost/VSTEffectCalls.h"
#include "Zorvik/Audio/VSTHost/VSTHostCallback.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/Serialization/TVectorSerializer.h"
#include "Zorvik/Core/CCharString.h"

#include "Platform/System/HostCancellation.h"

#include <exception>

#include <memory>

namespace Zorvik::Audio::VSTHost {

namespace Vst2 = Platform::Vst2;

namespace {

using EntryPoint = Vst2::AEffect* (*)(Vst2::audioMasterCallback);

constexpr int kMagic = 0x56737450; // 'VstP'

bool FindEntryPoint(System::ModuleHandle module, EntryPoint& entry)
{
    return System::ResolveModuleFunction(module, "VSTPluginMain", entry)
        || System::ResolveModuleFunction(module, "main", entry);
}

// The effect the entry point gives for the sub-plug-in, its host fields cleared; null when it
// gives none, a record that is not an effect, or throws (then with why). The end of the thread
// goes on unwinding, the module left loaded: the thread's exit may still run code of it.
Vst2::AEffect* CallEntryPoint(EntryPoint entry, int shellPluginID, std::string* thrown = nullptr)
{
    Vst2::AEffect* effect = nullptr;
    try {
        CCurrentShellID current(shellPluginID);
        effect = entry(VSTHostCallback);
    } catch (const Platform::ThreadEnding&) {
        throw;
    } catch (const std::exception& error) {
        if (thrown != nullptr)
            *thrown = std::string("The module's entry point threw an exception: ") + error.what();
        return nullptr;
    } catch (...) {
        if (thrown != nullptr)
            *thrown = "The module's entry point threw an exception of an unknown kind.";
        return nullptr;
    }
    if (effect == nullptr || effect->magic != kMagic)
        return nullptr;
    effect->resvd1 = 0;
    effect->resvd2 = 0;
    return effect;
}

// Why a state reached the plug-in only in part, for the user.
constexpr const char* kOtherPluginsState = "The stored settings belong to another plug-in: they were not given to it.";
constexpr const char* kChunkFromParameters =
    "The plug-in now saves its settings as a whole, and the stored settings hold only its parameters: those "
    "were set, the rest of its settings were left as they were.";
constexpr const char* kNoSettings = "The stored settings hold nothing of the plug-in's own: it was left as it was.";
constexpr const char* kParametersFromChunk =
    "The plug-in no longer saves its settings as a whole, and the stored settings hold them only so: they were "
    "not given to it.";
constexpr const char* kMoreParameters =
    "The plug-in has parameters the stored settings do not hold: those kept their own values.";

// A state that misses what the plug-in saves now: a chunk, or some of its parameters.
const char* DescribePartialState(bool savesChunks, bool hasChunk, int paramsRead)
{
    if (hasChunk)
        return kParametersFromChunk;
    if (paramsRead == 0)
        return kNoSettings;
    return savesChunks ? kChunkFromParameters : kMoreParameters;
}

int ToCategory(Vst2::VstIntPtr category)
{
    switch (category) {
    case Vst2::kPlugCategUnknown:
        return 13;
    case Vst2::kPlugCategEffect:
        return 0;
    case Vst2::kPlugCategSynth:
        return 1;
    case Vst2::kPlugCategAnalysis:
        return 3;
    case Vst2::kPlugCategMastering:
        return 4;
    case Vst2::kPlugCategRoomFx:
        return 9;
    case Vst2::kPlugCategGenerator:
        return 12;
    default:
        return 14;
    }
}

} // namespace

const char* CVSTPreset::GetName() const
{
    m_name = AskEffectText(m_effect, Vst2::effGetProgramNameIndexed, m_index, 96);
    return m_name.c_str();
}

bool CVSTPreset::Load()
{
    if (m_effect == nullptr || m_index < 0 || m_index >= m_effect->numPrograms)
        return false;
    Dispatch(m_effect, Vst2::effSetProgram, 0, m_index);
    return true;
}

CVSTPluginAdapter::CVSTPluginAdapter(Vst2::AEffect* effect, System::ModuleHandle module, const char* fallbackName) try
    : m_product("", "", "", "", "", 13), m_module(module), m_effect(effect),
      m_failure(AttachEffectFailure(effect, fallbackName != nullptr ? fallbackName : "")), m_presetFiles(effect)
{
    effect->resvd1 = reinterpret_cast<Vst2::VstIntPtr>(this);
    Dispatch(effect, Vst2::effOpen);
    m_processor = std::make_unique<CVSTAudioProcessor>(effect, VSTHostCallback);
    m_ready = true;

    std::string name = AskEffectText(effect, Vst2::effGetEffectName, 0, 256);
    m_product.SetName(name.empty() && fallbackName != nullptr ? fallbackName : name.c_str());
    const std::string vendor = AskEffectText(effect, Vst2::effGetVendorString, 0, 256);
    m_product.SetManufacturer(vendor.c_str());
    m_product.SetCopyright(vendor.c_str());
    m_product.SetComment(AskEffectText(effect, Vst2::effGetProductString, 0, 256).c_str());
    m_product.SetCategory(ToCategory(Dispatch(effect, Vst2::effGetPlugCategory)));
    if ((effect->flags & Vst2::effFlagsIsSynth) != 0)
        m_product.SetCategory(1);
    if ((effect->flags & Vst2::effFlagsHasEditor) != 0)
        m_editor = std::make_unique<CVSTEditorAdapter>(effect);
    for (int i = 0; i < effect->numPrograms; ++i)
        m_presets.GetVector().push_back(std::make_unique<CVSTPreset>(effect, i));
} catch (const Platform::ThreadEnding&) {
    // The plug-in ended the thread: it is left as it is, its module loaded.
    effect->resvd1 = 0;
    effect->resvd2 = 0;
} catch (...) {
    // Nothing of the adapter is left to hold the effect: it is closed and its module freed.
    effect->resvd1 = 0;
    effect->resvd2 = 0;
    Dispatch(effect, Vst2::effClose);
    System::FreeModule(module);
}

CVSTPluginAdapter::~CVSTPluginAdapter()
{
    m_effect->resvd1 = 0;
    // Its window goes before the plug-in closes (on a thread of its own, see CVSTEditorAdapter).
    m_editor.reset();
    // A plug-in is suspended before it is closed. The effect may free itself as it closes:
    // nothing of it is touched after.
    if (!RunOnEndThread([this] {
            m_processor->StopProcessing();
            Dispatch(m_effect, Vst2::effClose);
        }))
        m_failure->KeepUnended();
    // A failure in a block is told here at the latest.
    m_failure->Tell();
    // The thread's exit is over once the end thread was joined: nothing of the module runs now.
    if (!m_failure->MustStayLoaded())
        System::FreeModule(m_module);
}

bool CVSTPluginAdapter::SerializeTo(Serialization::IWriteDataStream& stream) const
{
    bool written = stream.WriteInt32("version", 2);
    written = stream.WriteBool("bypassed", m_processor->IsBypassed()) && written;
    written = stream.WriteInt32("uniqueID", m_effect->uniqueID) && written;
    if ((m_effect->flags & Vst2::effFlagsProgramChunks) != 0) {
        const unsigned char* chunk = nullptr;
        std::size_t size = 0;
        // A chunk beyond the bound is refused unread: no chunk is stored in its place, so that
        // restoring the state leaves the plug-in as it is.
        if (!AskEffectChunk(m_effect, 0, chunk, size)) {
            m_stateRefusal = Plugin::kStateTooLargeRefusal;
            written = false;
        } else {
            written = stream.WriteData("chunk", chunk, size) && written;
        }
    } else {
        for (int i = 0; i < m_effect->numParams; ++i) {
            const double value = GetEffectParameter(m_effect, i);
            written = stream.WriteDouble(Serialization::GetListItemName("p", i).c_str(), value) && written;
        }
    }
    written = stream.WriteInt32("programNumber", static_cast<int>(Dispatch(m_effect, Vst2::effGetProgram))) && written;
    const std::string program = AskEffectText(m_effect, Vst2::effGetProgramName, 0, Vst2::kVstMaxProgNameLen + 1);
    return stream.WriteString("programName", program.c_str()) && written;
}

bool CVSTPluginAdapter::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
    m_partialState = nullptr;
    int version = 1;
    if (!stream.ReadInt32("version", &version) && stream.IsIncremental())
        version = 2;
    bool bypassed = false;
    bool read = stream.ReadBool("bypassed", &bypassed);
    if (read)
        m_processor->SetBypass(bypassed);
    int uniqueID = 0;
    const bool identified = stream.ReadInt32("uniqueID", &uniqueID);
    if (identified && uniqueID != m_effect->uniqueID) {
        m_partialState = kOtherPluginsState;
        return false;
    }
    read = identified && read;
    const bool savesChunks = (m_effect->flags & Vst2::effFlagsProgramChunks) != 0;
    void* chunk = nullptr;
    std::size_t size = 0;
    const bool hasChunk = stream.ReadData("chunk", &chunk, &size);
    const std::unique_ptr<char[]> ownedChunk(static_cast<char*>(chunk));
    if (savesChunks && hasChunk && size > 0)
        Dispatch(m_effect, Vst2::effSetChunk, version == 1 ? 1 : 0, static_cast<Vst2::VstIntPtr>(size), chunk);
    if (version >= 2) {
        int program = 0;
        if (stream.ReadInt32("programNumber", &program))
            Dispatch(m_effect, Vst2::effSetProgram, 0, program);
        char* name = nullptr;
        if (stream.ReadString("programName", &name)) {
            std::unique_ptr<char[]> owned(name);
            if (name != nullptr)
                Dispatch(m_effect, Vst2::effSetProgramName, 0, 0, name);
        }
    }
    // A plug-in that took to chunks since the state was saved still has the parameters it held.
    const int paramsRead = savesChunks && hasChunk ? 0 : ReadParameters(stream);
    const bool whole = savesChunks ? hasChunk : paramsRead == m_effect->numParams;
    if (stream.IsIncremental())
        return true;
    if (!whole)
        m_partialState = DescribePartialState(savesChunks, hasChunk, paramsRead);
    return whole && read;
}

int CVSTPluginAdapter::ReadParameters(const Serialization::IReadDataStream& stream)
{
    auto& params = m_processor->GetParamsAdapter();
    int read = 0;
    for (int i = 0; i < m_effect->numParams; ++i) {
        double value = 0.0;
        if (!stream.ReadDouble(Serialization::GetListItemName("p", i).c_str(), &value))
            continue;
        if (params.Find(i) != nullptr)
            params.Find(i)->SetValue(value);
        ++read;
    }
    return read;
}

void CVSTPluginAdapter::CVSTShellIterator::Close()
{
    // Also from the destructor: the close runs on a thread of its own.
    bool unended = false;
    if (m_effect != nullptr)
        unended = !RunOnEndThread([this] { Dispatch(m_effect, Vst2::effClose); });
    m_effect = nullptr;
    if (m_module != nullptr && !unended && (m_failure == nullptr || !m_failure->MustStayLoaded()))
        System::FreeModule(m_module);
    m_module = nullptr;
    m_id = -1;
}

void CVSTPluginAdapter::CVSTShellIterator::First()
{
    m_id = -1;
    if (m_module == nullptr)
        m_module = System::LoadModule(m_path.c_str());
    EntryPoint entry = nullptr;
    if (m_module == nullptr || !FindEntryPoint(m_module, entry))
        return;
    if (m_effect == nullptr) {
        m_effect = CallEntryPoint(entry, 0);
        m_failure = AttachEffectFailure(m_effect, m_path);
    }
    if (m_effect == nullptr)
        return;
    m_isShell = Dispatch(m_effect, Vst2::effGetPlugCategory) == Vst2::kPlugCategShell;
    if (m_isShell) {
        Next();
        return;
    }
    Dispatch(m_effect, Vst2::effOpen);
    m_name = AskEffectText(m_effect, Vst2::effGetEffectName, 0, 256);
    if (m_name.empty())
        m_name = GetModuleFileTitle(m_path.c_str());
    m_id = m_failure->HasFailed() ? -1 : 0;
}

void CVSTPluginAdapter::CVSTShellIterator::Next()
{
    char name[1024] = {};
    const Vst2::VstIntPtr id = m_isShell ? Dispatch(m_effect, Vst2::effShellGetNextPlugin, 0, 0, name) : 0;
    m_id = id != 0 && !m_failure->HasFailed() ? static_cast<int>(id) : -1;
    if (m_id != -1)
        m_name.assign(name, strnlen(name, 127));
}

namespace {

void SetLoadReason(std::string* reason, const std::string& text)
{
    if (reason != nullptr)
        *reason = text;
}

bool HasConnectableChannels(const Vst2::AEffect& effect, std::string* reason)
{
    constexpr int limit = Plugin::kMaxHostedChannels;
    if (effect.numInputs <= limit && effect.numOutputs <= limit)
        return true;
    SetLoadReason(reason, "The plug-in declares " + std::to_string(effect.numInputs) + " inputs and "
                              + std::to_string(effect.numOutputs) + " outputs: at most "
                              + std::to_string(limit) + " of each can be connected.");
    return false;
}

// The module loaded and its entry point run for the sub-plug-in; null, with the module freed
// and the reason, when either fails or the plug-in declares more channels than can be connected.
Vst2::AEffect* OpenEffect(const char* path, int shellPluginID, System::ModuleHandle& module, std::string* reason)
{
    module = System::LoadModule(path);
    if (module == nullptr) {
        Core::CCharString text;
        System::GetLastSystemErrorText(text);
        SetLoadReason(reason, std::string("The module cannot be loaded: ") + text.GetString());
        return nullptr;
    }
    EntryPoint entry = nullptr;
    Vst2::AEffect* effect = nullptr;
    std::string thrown;
    if (!FindEntryPoint(module, entry))
        SetLoadReason(reason, "The module has no entry point.");
    else if ((effect = CallEntryPoint(entry, shellPluginID, &thrown)) == nullptr)
        SetLoadReason(reason, thrown.empty() ? "The module gave no plug-in." : thrown);
    if (effect != nullptr && !HasConnectableChannels(*effect, reason)) {
        // Made by the entry point, it is closed as it would be once opened.
        Dispatch(effect, Vst2::effClose);
        effect = nullptr;
    }
    if (effect == nullptr) {
        System::FreeModule(module);
        module = nullptr;
    }
    return effect;
}

// The module's verdict as the load check keeps it: per shell plug-in.
bool PassesLoadCheck(const char* path, int shellPluginID, std::string* reason)
{
    std::string checkReason;
    if (PluginHost::CheckPluginLoad({"vst2", path, path, std::to_string(shellPluginID)}, checkReason))
        return true;
    SetLoadReason(reason, checkReason);
    return false;
}

} // namespace

Plugin::IAudioPlugin* LoadVSTPlugin(const char* path, int shellPluginID, std::string* reason)
{
    if (path == nullptr || !PassesLoadCheck(path, shellPluginID, reason))
        return nullptr;
    System::ModuleHandle module = nullptr;
    Vst2::AEffect* effect = OpenEffect(path, shellPluginID, module, reason);
    return effect != nullptr ? new CVSTPluginAdapter(effect, module, GetModuleFileTitle(path).c_str()) : nullptr;
}

bool TryVSTPlugin(const char* path, int shellPluginID, std::string* reason)
{
    System::ModuleHandle module = nullptr;
    Vst2::AEffect* effect = OpenEffect(path, shellPluginID, module, reason);
    if (effect == nullptr)
        return false;
    // No adapter answers for it in the host callback.
    const std::shared_ptr<CVSTEffectFailure> failure = AttachEffectFailure(effect, GetModuleFileTitle(path));
    Dispatch(effect, Vst2::effOpen);
    Dispatch(effect, Vst2::effClose);
    System::FreeModule(module);
    if (failure->HasFailed())
        SetLoadReason(reason, "The plug-in failed: " + failure->Describe() + ".");
    return !failure->HasFailed();
}

std::vector<std::pair<int, std::string>> EnumerateVSTShellPlugins(const char* path)
{
    std::vector<std::pair<int, std::string>> plugins;
    if (path == nullptr || !PassesLoadCheck(path, 0, nullptr))
        return plugins;
    CVSTPluginAdapter::CVSTShellIterator iterator(path);
    for (iterator.First(); !iterator.IsDone(); iterator.Next())
        plugins.emplace_back(iterator.GetID(), iterator.GetName());
    return plugins;
}

} // namespace Zorvik::Audio::VSTHost
