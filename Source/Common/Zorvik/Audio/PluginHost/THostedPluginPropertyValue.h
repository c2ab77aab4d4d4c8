#pragma once

#include "Platform/System/HostCancellation.h"
#include "Zorvik/Audio/PluginHost/CAudioPluginPropertyValue.h"
#include "Zorvik/DataModel/Objects/IRenewablePropertyValue.h"

#include <memory>
#include <mutex>
#include <string>

namespace Zorvik::Audio::VSTHost {
class CVSTEffectFailure;
}

namespace Zorvik::Audio::PluginHost {

// What the slot values of the hosted formats share: why the slot holds no plug-in, the state it
// keeps while it holds none, the plug-in's last whole state, and a plug-in that failed in a call of
// ours leaving the slot. One that fails as the slot loads it or gives it a state leaves at once;
// one that fails later, on whatever thread called it, leaves when whoever keeps the value renews
// it (DataModel::Objects::IRenewablePropertyValue), off the audio thread. Either way the slot
// keeps a state for the record: the one it was giving the plug-in, else the last one the slot gave
// it (taken whole or in part) or it gave whole, so that a session saved then is saved as it was.
// A state the plug-in takes only in part keeps the slot too, with why (GetPartialState).
// TState is the format's record of a state: its adapter's named values (GetValues).
template <class TState>
class THostedPluginPropertyValue : public CAudioPluginPropertyValue,
                                   public virtual DataModel::Objects::IRenewablePropertyValue {
public:
    // Why the last load failed, or why the plug-in was unloaded. Empty after a load that worked.
    const std::string& GetLoadError() const { return m_loadError; }
    // The load error tells why the plug-in itself failed in a call of ours (its module loaded),
    // not why its module could not be loaded.
    bool HasPluginFailed() const { return !m_loadError.empty() && m_loadError == m_failure; }
    // Why the held plug-in took only part of the state the slot gave it; empty when it took it
    // whole, and while no plug-in is held. The slot saves the plug-in's state as it is then.
    std::string GetPartialState() const;
    // The state kept while no plug-in is held; null when there is none.
    const TState* GetSavedState() const { return m_savedState.get(); }

    const void* GetInterface(const char* interfaceGUID) const override;
    void* GetInterface(const char* interfaceGUID) override;

    // A copy of this value without its plug-in once the plug-in failed (told then); null while
    // the plug-in holds, or without one.
    DataModel::Objects::IDynamicPropertyValue* MakeRenewedValue() const override;
    // While it holds a plug-in.
    bool MayGoBad() const override;

protected:
    THostedPluginPropertyValue() = default;
    // Shares the plug-in; copies the reason and the states.
    THostedPluginPropertyValue(const THostedPluginPropertyValue& other);
    ~THostedPluginPropertyValue() override = default;

    // The failure record of a plug-in of the format; null for another.
    virtual VSTHost::CVSTEffectFailure* FindFailure(Plugin::IAudioPlugin& plugin) const = 0;

    // Why the slot holds nothing after a plug-in ended the thread that loaded it without a
    // failure of its own to tell.
    static constexpr const char* kEndedOnLoad = "The plug-in ended the thread it was loaded on.";

    // Runs a load of the slot (its module, its state: whatever calls the plug-in) and lets a
    // plug-in that failed in it go. One that ends the thread goes as the stack unwinds, with
    // `ended` as the reason when there is no failure to tell (null: the reason stays). False when
    // the load answered false or the plug-in left.
    template <class Load>
    bool LoadFenced(Load&& load, const char* ended = nullptr)
    {
        bool loaded = false;
        try {
            loaded = load();
        } catch (const Platform::ThreadEnding&) {
            if (!DropFailedPlugin() && ended != nullptr)
                m_failure = m_loadError = ended;
            throw;
        }
        return !DropFailedPlugin() && loaded;
    }
    // Lets a held plug-in that failed go, with the reason; true when it did.
    bool DropFailedPlugin();
    bool HasHeldPluginFailed() const;

    // The held plug-in's state into the state kept, made when there is none: its own, or its
    // last whole one when it failed.
    void KeepHeldState();
    // The held plug-in takes the state kept (which then goes) unless it fails on it, which
    // leaves the state kept.
    void GiveSavedState();
    // The record's state under the key (or the older "plugin"), into the held plug-in, else into
    // the state kept. The record's state then stands as the held plug-in's last whole state,
    // taken whole or not.
    void ReadState(const Serialization::IReadDataStream& stream, const char* key);
    // "savedState" and the state under the key: the held plug-in's, else the state kept. False
    // when the held plug-in could not give its whole state.
    bool WriteState(Serialization::IWriteDataStream& stream, const char* key) const;

    std::unique_ptr<TState> m_savedState;
    std::string m_loadError;
    // The reason a failure of the plug-in gave, as m_loadError took it.
    std::string m_failure;

private:
    // Keeps why the held plug-in took the state only in part, told once (empty: it took it whole).
    void NotePartialState(bool whole);

    std::shared_ptr<const TState> GetLastState() const;
    // A copy of the last whole state, else an empty state.
    std::unique_ptr<TState> CopyLastState() const;
    void SetLastState(std::shared_ptr<const TState> state) const;
    bool WriteHeldState(Serialization::IWriteDataStream& stream, const char* key, Plugin::IAudioPlugin& plugin) const;

    // The held plug-in's last whole state; a save (a const call, on the host's thread) updates it
    // while another thread may copy the value.
    mutable std::mutex m_lastStateLock;
    mutable std::shared_ptr<const TState> m_lastState;
    std::string m_partialState;
    // The last such reason told: each is told once.
    std::string m_partialStateTold;
};

} // namespace Zorvik::Audio::PluginHost
