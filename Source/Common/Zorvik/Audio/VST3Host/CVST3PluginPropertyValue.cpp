/*
 * Keeps a plug-in slot in one of two conditions: holding a loaded adapter, or waiting with only a
 * path, class ID, name and saved state. LoadPlugin and Relocate both create the adapter first and
 * then pass it to SetPlugin, which changes path, ID and held plug-in together. A state kept while
 * the slot waits is handed to the next adapter installed for the same ID.
 * CVST3PluginPropertyLoader builds a temporary value from a module's first audio class and returns
 * a clone of it.
 */
#include "Zorvik/Audio/VST3Host/CVST3PluginPropertyValue.h"

#include "Zorvik/Audio/DSP/CFilterProductInfo.h"
#include "Zorvik/Audio/Plugin/IAudioPlugin.h"
#include "Zorvik/Audio/VST3Host/CVST3PluginAdapter.h"
#include "Zorvik/Audio/VST3Host/CVST3ShellIterator.h"
#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/Runtime/TStaticFactory.h"
#include "Zorvik/System/PathFunctions.h"

#include <memory>

template struct Zorvik::Runtime::TStaticFactory<Zorvik::Audio::VST3Host::CVST3PluginPropertyValue,
                                                Zorvik::Audio::PluginHost::IAudioPluginPropertyValue>;
template struct Zorvik::Runtime::TStaticFactory<Zorvik::Audio::VST3Host::CVST3PluginPropertyValue,
                                                Zorvik::DataModel::Objects::IDynamicPropertyValue>;
template struct Zorvik::Runtime::TStaticFactory<Zorvik::Audio::VST3Host::CVST3PluginPropertyLoader,
                                                Zorvik::DataModel::Objects::IDynamicPropertyValueLoader>;

namespace Zorvik::Audio::VST3Host {

// m_shownName is not copied, since GetPluginName fills it anew on each call.
CVST3PluginPropertyValue::CVST3PluginPropertyValue(const CVST3PluginPropertyValue& other)
    : THostedPluginPropertyValue(other), m_path(other.m_path), m_name(other.m_name), m_id(other.m_id)
{
}

CVST3PluginPropertyValue::~CVST3PluginPropertyValue() = default;

void CVST3PluginPropertyValue::SetPlugin(CVST3PluginAdapter* adapter, const char* path, const Steinberg::FUID& id)
{
    if (adapter == nullptr) {
        if (m_savedState == nullptr)
            m_savedState = std::make_unique<CVST3StateData>();
        // The held plug-in's state is worth keeping only under its own ID. This has to come before
        // m_id is overwritten and before InstallPlugin(nullptr) lets the plug-in go.
        if (m_id == id)
            KeepHeldState();
    }
    m_path = path != nullptr ? path : "";
    m_id = id;
    InstallPlugin(nullptr);
    if (adapter == nullptr)
        return;
    m_name = adapter->GetProductInfo().GetName();
    InstallPlugin(adapter);
    // Comes last because the saved state goes to the plug-in that has just been installed.
    GiveSavedState();
}

bool CVST3PluginPropertyValue::LoadPlugin(const char* path, const Steinberg::FUID& id)
{
    return LoadFenced([&] {
        m_loadError.clear();
        CVST3PluginAdapter* adapter = CVST3PluginAdapter::LoadPlugin(path, id, &m_loadError);
        // The saved state belongs to the old ID, so it goes before SetPlugin can hand it to a
        // plug-in of another class. Both ID tests need the old m_id, which SetPlugin replaces.
        if (adapter != nullptr && id != m_id)
            m_savedState.reset();
        if (id != m_id)
            m_name.clear();
        SetPlugin(adapter, path, id);
        return GetPlugin() != nullptr;
    }, kEndedOnLoad);
}

bool CVST3PluginPropertyValue::Relocate(const char* path)
{
    return LoadFenced([&] {
        std::string error;
        CVST3PluginAdapter* adapter = CVST3PluginAdapter::LoadPlugin(path, m_id, &error);
        // Leaving before SetPlugin keeps path, ID and held plug-in as they are; only the error
        // text is replaced.
        if (adapter == nullptr) {
            m_loadError = error;
            return false;
        }
        m_loadError.clear();
        SetPlugin(adapter, path, m_id);
        return true;
    });
}

VSTHost::CVSTEffectFailure* CVST3PluginPropertyValue::FindFailure(Plugin::IAudioPlugin& plugin) const
{
    auto* adapter = dynamic_cast<CVST3PluginAdapter*>(&plugin);
    return adapter != nullptr ? &adapter->GetFailure() : nullptr;
}

const char* CVST3PluginPropertyValue::GetPluginName() const
{
    // The held plug-in's own name comes first, then the last known one, then the file name: "Echo"
    // for a waiting slot at "Sub/Echo.vst3". The pointer returned reaches into m_shownName, so it
    // lasts only until the next call or the value's end.
    if (const PluginRef* held = const_cast<CVST3PluginPropertyValue*>(this)->GetPlugin(); held != nullptr)
        m_shownName = held->GetItem()->GetProductInfo().GetName();
    else if (!m_name.empty())
        m_shownName = m_name;
    else
        m_shownName = std::unique_ptr<char[]>(System::GetFileNameWithoutExtension(m_path.c_str())).get();
    return m_shownName.c_str();
}

const void* CVST3PluginPropertyValue::GetInterface(const char* interfaceGUID) const
{
    return const_cast<CVST3PluginPropertyValue*>(this)->GetInterface(interfaceGUID);
}

void* CVST3PluginPropertyValue::GetInterface(const char* interfaceGUID)
{
    // The pointer leaves as void*, so it has to be cast back to exactly this class, as IsSameType
    // does.
    if (CoreUtilities::StrEqual(interfaceGUID, ClassGUID))
        return this;
    return THostedPluginPropertyValue::GetInterface(interfaceGUID);
}

bool CVST3PluginPropertyValue::IsSameType(const IDynamicPropertyValue& other) const
{
    if (!CAudioPluginPropertyValue::IsSameType(other))
        return false;
    const auto* value = static_cast<const CVST3PluginPropertyValue*>(other.GetInterface(ClassGUID));
    // The path counts as well as the ID: one class loaded from two places gives two different
    // types.
    return value != nullptr && value->m_id == m_id && value->m_path == m_path;
}

DataModel::Objects::IDynamicPropertyValue*
CVST3PluginPropertyLoader::LoadValue(const char* path,
                                     Core::TIArgCommand<DataModel::Objects::IDynamicPropertyValue*>* receiver)
{
    CVST3ShellIterator iterator(path);
    iterator.MoveToBegin();
    // At the end already means that the module was not opened or has no audio class.
    if (iterator.IsAtEnd())
        return nullptr;
    CVST3PluginPropertyValue value;
    if (!value.LoadPlugin(path, Steinberg::FUID::fromTUID(iterator.GetClassInfo().cid)))
        return nullptr;
    // The local value ends with this function, so a heap copy leaves it; receiver and caller get
    // the same pointer.
    DataModel::Objects::IDynamicPropertyValue* clone = value.Clone();
    if (receiver != nullptr)
        receiver->Execute(clone);
    return clone;
}

} // namespace Zorvik::Audio::VST3Host
