/*
 * Keeps a hosted plug-in's state across loading, saving and failure, for the VST and VST3 formats
 * alike. While a plug-in is held, its state is asked from it and the last whole one is remembered;
 * while none is held, m_savedState is what gets saved. Calls into the plug-in are followed by a
 * check of its failure record, because the call itself may be what made it fail. The last state is
 * an immutable shared record behind a lock, so that a save and a copy of the value can run on
 * different threads.
 */
#include "Zorvik/Audio/PluginHost/THostedPluginPropertyValue.h"

#include "Zorvik/Audio/Plugin/IAudioPlugin.h"
#include "Zorvik/Audio/VST3Host/CVST3StateData.h"
#include "Zorvik/Audio/VSTHost/CVSTEffectFailure.h"
#include "Zorvik/Audio/VSTHost/CVSTStateData.h"
#include "Zorvik/CoreUtilities/TextFunctions.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"
#include "Zorvik/System/ErrorOutput.h"

#include <utility>

namespace Zorvik::Audio::PluginHost {

namespace {

// Why a plug-in that tells no reason of its own took its state only in part.
constexpr const char* kPartialState = "The plug-in did not take the whole of its stored settings.";

// Passes a read on to its target and keeps whether the stream held the object at all, apart from
// what the target answered.
class CFoundState : public Serialization::IDeSerialize {
public:
    explicit CFoundState(Serialization::IDeSerialize& target) : m_target(target) {}
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override
    {
        // Set before the target is asked, so an object that was there but refused still counts as
        // found.
        m_found = true;
        m_whole = m_target.DeSerializeFrom(stream);
        return m_whole;
    }
    bool WasFound() const { return m_found; }
    bool WasWhole() const { return m_whole; }

private:
    Serialization::IDeSerialize& m_target;
    bool m_found = false;
    bool m_whole = false;
};

} // namespace

// The saved state is changed in place and so gets a copy of its own. The last state is never
// changed once stored, so both values can share the record; GetLastState takes it under the other
// value's lock, and this value starts with a new mutex.
template <class TState>
THostedPluginPropertyValue<TState>::THostedPluginPropertyValue(const THostedPluginPropertyValue& other)
    : CAudioPluginPropertyValue(other),
      m_savedState(other.m_savedState != nullptr ? std::make_unique<TState>(*other.m_savedState) : nullptr),
      m_loadError(other.m_loadError), m_failure(other.m_failure), m_lastState(other.GetLastState()),
      m_partialState(other.m_partialState), m_partialStateTold(other.m_partialStateTold)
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
    // The cast matters: the caller gets an untyped pointer, which has to point at the interface's
    // own part of the object.
    if (CoreUtilities::StrEqual(interfaceGUID, DataModel::Objects::IRenewablePropertyValue::InterfaceGUID))
        return static_cast<DataModel::Objects::IRenewablePropertyValue*>(this);
    return CAudioPluginPropertyValue::GetInterface(interfaceGUID);
}

template <class TState>
std::string THostedPluginPropertyValue<TState>::GetPartialState() const
{
    return const_cast<THostedPluginPropertyValue*>(this)->GetPlugin() != nullptr ? m_partialState : std::string();
}

template <class TState>
bool THostedPluginPropertyValue<TState>::HasHeldPluginFailed() const
{
    PluginRef* held = const_cast<THostedPluginPropertyValue*>(this)->GetPlugin();
    const VSTHost::CVSTEffectFailure* failure = held != nullptr ? FindFailure(*held->GetItem()) : nullptr;
    return failure != nullptr && failure->HasFailed();
}

// The clone shares the plug-in and drops its hold on it, while this value goes on holding the
// failed one until it is replaced.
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
    // The reason is taken while the plug-in is still held, since letting go of it may end the
    // failure record as well. Both strings get the same text, which is how HasPluginFailed tells
    // this from a module that would not load.
    m_loadError = failure->TellUnloaded();
    m_failure = m_loadError;
    m_partialState.clear();
    // As for a module that cannot be loaded, the slot keeps a state for the record.
    if (m_savedState == nullptr)
        m_savedState = CopyLastState();
    // The plug-in and its last state go after the copy above was made from that state. A saved
    // state already present is left alone: it is the one GiveSavedState was giving when the
    // plug-in failed.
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
    // The record may be reused, so values of an earlier state are removed before the plug-in
    // writes its own.
    m_savedState->GetValues().RemoveAllValues();
    held->GetItem()->SerializeTo(m_savedState->GetValues());
    // Checked after the plug-in was asked, as it may fail while giving its state; what it wrote is
    // then replaced by the last state, or by an empty one.
    if (HasHeldPluginFailed())
        m_savedState = CopyLastState();
}

template <class TState>
void THostedPluginPropertyValue<TState>::GiveSavedState()
{
    // A state of the slot's earlier plug-in is no state of this one.
    SetLastState(nullptr);
    m_partialState.clear();
    PluginRef* held = GetPlugin();
    if (held == nullptr || m_savedState == nullptr)
        return;
    // The state stays in m_savedState during the call. If the plug-in fails on it, the early
    // return leaves it there for DropFailedPlugin to keep.
    const bool whole = held->GetItem()->DeSerializeFrom(m_savedState->GetValues());
    if (HasHeldPluginFailed())
        return;
    NotePartialState(whole);
    // Moving it empties m_savedState, so the same record is now the held plug-in's last state
    // instead of the state kept without one.
    SetLastState(std::move(m_savedState));
}

template <class TState>
void THostedPluginPropertyValue<TState>::ReadState(const Serialization::IReadDataStream& stream, const char* key)
{
    // The second name is tried as soon as the first read answers false.
    const auto read = [&](Serialization::IDeSerialize& target) {
        return stream.ReadObject(key, target) || stream.ReadObject("plugin", target);
    };
    PluginRef* held = GetPlugin();
    if (held == nullptr) {
        // Without a plug-in the record is read only into a state that already exists, so a caller
        // that wants it kept has to make m_savedState first.
        if (m_savedState != nullptr)
            read(*m_savedState);
        return;
    }
    CFoundState found(*held->GetItem());
    read(found);
    // A record without the object leaves the last state and the partial reason as they were, and
    // so does a plug-in that failed on reading.
    if (found.WasFound() && !HasHeldPluginFailed()) {
        NotePartialState(found.WasWhole());
        // The record's state stands for the plug-in's until it gives one whole, taken whole or not.
        std::unique_ptr<TState> state = CopyLastState();
        // The stream is read a second time because the first pass went into the plug-in itself and
        // left no record to keep.
        read(*state);
        SetLastState(std::move(state));
    }
}

template <class TState>
void THostedPluginPropertyValue<TState>::NotePartialState(bool whole)
{
    PluginRef* held = GetPlugin();
    if (whole || held == nullptr) {
        m_partialState.clear();
        return;
    }
    const char* reason = held->GetItem()->GetPartialStateReason();
    m_partialState = reason != nullptr ? reason : kPartialState;
    // Compared with the last reason told, which a whole read does not clear: A, whole, A writes
    // one line, while A, B, A writes three.
    if (m_partialState == m_partialStateTold)
        return;
    m_partialStateTold = m_partialState;
    const std::string line =
        "The hosted plug-in " + std::string(GetPluginName()) + " took only part of its stored settings: " + m_partialState;
    System::WriteErrorLine(line.c_str());
}

template <class TState>
bool THostedPluginPropertyValue<TState>::WriteState(Serialization::IWriteDataStream& stream, const char* key) const
{
    PluginRef* held = const_cast<THostedPluginPropertyValue*>(this)->GetPlugin();
    // Written in both cases, so a reader can tell a slot without any state from one whose state
    // follows.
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
    // Made shared from the start, as a whole state is handed to SetLastState below without another
    // copy.
    auto state = std::make_shared<TState>();
    const bool whole = plugin.SerializeTo(state->GetValues());
    if (HasHeldPluginFailed()) {
        // What a plug-in that failed gives is no state of it: its last whole one stands instead.
        const std::shared_ptr<const TState> last = GetLastState();
        // With no earlier state an empty record is still written under the key, because WriteState
        // has already announced one; false tells the caller that the state is lost.
        if (last == nullptr) {
            stream.WriteObject(key, TState());
            return false;
        }
        stream.WriteObject(key, *last);
        return true;
    }
    // The write stands first in the condition, so a state given only in part is still written,
    // though the answer is false.
    const bool written = WritePluginState(stream, key, *state) && whole;
    // A partial state must not replace the last whole one, which is what gets saved if the plug-in
    // fails later.
    if (whole)
        SetLastState(std::move(state));
    return written;
}

// The lock covers just the copying of the pointer. The caller's reference keeps the record alive
// even if a save replaces it right after.
template <class TState>
std::shared_ptr<const TState> THostedPluginPropertyValue<TState>::GetLastState() const
{
    const std::lock_guard guard(m_lastStateLock);
    return m_lastState;
}

// Never null, so callers may read into the result or keep it unchecked.
template <class TState>
std::unique_ptr<TState> THostedPluginPropertyValue<TState>::CopyLastState() const
{
    const std::shared_ptr<const TState> last = GetLastState();
    return last != nullptr ? std::make_unique<TState>(*last) : std::make_unique<TState>();
}

// Const because a save, itself a const call, updates the record; the pointer and its lock are
// mutable for that.
template <class TState>
void THostedPluginPropertyValue<TState>::SetLastState(std::shared_ptr<const TState> state) const
{
    const std::lock_guard guard(m_lastStateLock);
    m_lastState = std::move(state);
}

// The members are defined in this source file, so each state type needs its instantiation here; a
// further format without one would fail to link.
template class THostedPluginPropertyValue<VSTHost::CVSTStateData>;
template class THostedPluginPropertyValue<VST3Host::CVST3StateData>;

} // namespace Zorvik::Audio::PluginHost
