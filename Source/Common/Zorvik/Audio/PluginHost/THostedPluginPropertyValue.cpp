#include "Zorvik/Audio/PluginHost/THostedPluginPropertyValue.h"

#include "Zorvik/Audio/Plugin/IAudioPlugin.h"
#include "Zorvik/Audio/VST3Host/CVST3StateData.h"
#include "Zorvik/Audio/VSTHost/CVSTEffectFailure.h"
#include "Zorvik/Audio/VSTHost/CVSTStateData.h"
#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

#include <utility>

namespace Zorvik::Audio::PluginHost {

template <class TState>
THostedPluginPropertyValue<TState>::THostedPluginPropertyValue(const THostedPluginPropertyValue& other)
    : CAudioPluginPropertyValue(other),
      m_savedState(other.m_savedState != nullptr ? std::make_unique<TState>(*other.m_savedState) : nullptr),
      m_loadError(other.m_loadError), m_lastState(other.GetLastState())
{
}

template <class TState>
const void* THostedPluginPropertyValue<TState>::GetInterface(const char* interfaceGUID) const
{
    return const_cast<THostedPluginPropertyValue*>(this)->GetInterface(interfaceGUID);
}

template <class TState>
void* THostedPluginPropertyValue<TState>::GetInterface(const char* interfaceGUID)
{
    if (CoreUtilities::StrEqual(interfaceGUID, DataModel::Objects::IRenewablePropertyValue::InterfaceGUID))
        return static_cast<DataModel::Objects::IRenewablePropertyValue*>(this);
    return CAudioPluginPropertyValue::GetInterface(interfaceGUID);
}

template <class TState>
bool THostedPluginPropertyValue<TState>::HasHeldPluginFailed() const
{
    PluginRef* held = const_cast<THostedPluginPropertyValue*>(this)->GetPlugin();
    const VSTHost::CVSTEffectFailure* failure = held != nullptr ? FindFailure(*held->GetItem()) : nullptr;
    return failure != nullptr && failure->HasFailed();
}

template <class TState>
DataModel::Objects::IDynamicPropertyValue* THostedPluginPropertyValue<TState>::MakeRenewedValue() const
{
    if (!HasHeldPluginFailed())
        return nullptr;
    DataModel::Objects::IDynamicPropertyValue* renewed = Clone();
    if (auto* value = dynamic_cast<THostedPluginPropertyValue*>(renewed))
        value->DropFailedPlugin();
    return renewed;
}

template <class TState>
bool THostedPluginPropertyValue<TState>::MayGoBad() const
{
    return const_cast<THostedPluginPropertyValue*>(this)->GetPlugin() != nullptr;
}

template <class TState>
bool THostedPluginPropertyValue<TState>::DropFailedPlugin()
{
    PluginRef* held = GetPlugin();
    VSTHost::CVSTEffectFailure* failure = held != nullptr ? FindFailure(*held->GetItem()) : nullptr;
    if (failure == nullptr || !failure->HasFailed())
        return false;
    m_loadError = failure->TellUnloaded();
    // As for a module that cannot be loaded, the slot keeps a state for the record.
    if (m_savedState == nullptr)
        m_savedState = CopyLastState();
    InstallPlugin(nullptr);
    SetLastState(nullptr);
    return true;
}

template <class TState>
void THostedPluginPropertyValue<TState>::KeepHeldState()
{
    PluginRef* held = GetPlugin();
    if (held == nullptr)
        return;
    if (m_savedState == nullptr)
        m_savedState = std::make_unique<TState>();
    m_savedState->GetValues().RemoveAllValues();
    held->GetItem()->SerializeTo(m_savedState->GetValues());
    if (HasHeldPluginFailed())
        m_savedState = CopyLastState();
}

template <class TState>
void THostedPluginPropertyValue<TState>::GiveSavedState()
{
    // A state of the slot's earlier plug-in is no state of this one.
    SetLastState(nullptr);
    PluginRef* held = GetPlugin();
    if (held == nullptr || m_savedState == nullptr)
        return;
    held->GetItem()->DeSerializeFrom(m_savedState->GetValues());
    if (!HasHeldPluginFailed())
        SetLastState(std::move(m_savedState));
}

template <class TState>
bool THostedPluginPropertyValue<TState>::ReadState(const Serialization::IReadDataStream& stream, const char* key)
{
    const auto read = [&](Serialization::IDeSerialize& target) {
        return stream.ReadObject(key, target) || stream.ReadObject("plugin", target);
    };
    PluginRef* held = GetPlugin();
    if (held == nullptr)
        return m_savedState == nullptr || read(*m_savedState);
    const bool stateRead = read(*held->GetItem());
    if (stateRead && !HasHeldPluginFailed()) {
        std::unique_ptr<TState> state = CopyLastState();
        read(*state);
        SetLastState(std::move(state));
    }
    return stateRead;
}

template <class TState>
bool THostedPluginPropertyValue<TState>::WriteState(Serialization::IWriteDataStream& stream, const char* key) const
{
    PluginRef* held = const_cast<THostedPluginPropertyValue*>(this)->GetPlugin();
    stream.WriteBool("savedState", held != nullptr || m_savedState != nullptr);
    if (held != nullptr)
        return WriteHeldState(stream, key, *held->GetItem());
    if (m_savedState != nullptr)
        stream.WriteObject(key, *m_savedState);
    return true;
}

// The plug-in's state goes through a record of the format, which the slot keeps when it is whole.
template <class TState>
bool THostedPluginPropertyValue<TState>::WriteHeldState(Serialization::IWriteDataStream& stream, const char* key,
                                                        Plugin::IAudioPlugin& plugin) const
{
    auto state = std::make_shared<TState>();
    const bool whole = plugin.SerializeTo(state->GetValues());
    if (HasHeldPluginFailed()) {
        // What a plug-in that failed gives is no state of it: its last whole one stands instead.
        const std::shared_ptr<const TState> last = GetLastState();
        if (last == nullptr) {
            stream.WriteObject(key, TState());
            return false;
        }
        stream.WriteObject(key, *last);
        return true;
    }
    const bool written = WritePluginState(stream, key, *state) && whole;
    if (whole)
        SetLastState(std::move(state));
    return written;
}

template <class TState>
std::shared_ptr<const TState> THostedPluginPropertyValue<TState>::GetLastState() const
{
    const std::lock_guard guard(m_lastStateLock);
    return m_lastState;
}

template <class TState>
std::unique_ptr<TState> THostedPluginPropertyValue<TState>::CopyLastState() const
{
    const std::shared_ptr<const TState> last = GetLastState();
    return last != nullptr ? std::make_unique<TState>(*last) : std::make_unique<TState>();
}

template <class TState>
void THostedPluginPropertyValue<TState>::SetLastState(std::shared_ptr<const TState> state) const
{
    const std::lock_guard guard(m_lastStateLock);
    m_lastState = std::move(state);
}

template class THostedPluginPropertyValue<VSTHost::CVSTStateData>;
template class THostedPluginPropertyValue<VST3Host::CVST3StateData>;

} // namespace Zorvik::Audio::PluginHost
