#pragma once

#include "Zorvik/Audio/VST3Host/CVST3HostParamAdapter.h"
#include "Zorvik/Audio/VSTHost/CVSTEffectFailure.h"
#include "Zorvik/Core/TNCDynamicVector.h"
#include "Zorvik/CoreUtilities/TDynamicCollection.h"

#include <atomic>
#include <memory>
#include <unordered_map>

namespace Zorvik::Audio::VST3Host {

using VST3HostParams = CoreUtilities::TDynamicCollection<CVST3HostParamAdapter, Plugin::IAudioProcessor::Param,
                                                         Containers::IVector<Plugin::IAudioProcessor::Param>,
                                                         Core::TNCDynamicVector<CVST3HostParamAdapter>>;

// The parameters of a hosted VST 3 controller as capture objects: those from index 0 to the
// last automatable one, in index order. Beside them, for every parameter of the controller,
// its normalized value (what the processor sends to the plug-in when it changed) and its id.
class CVST3HostParamsAdapter : public VST3HostParams {
public:
    // A null controller exposes nothing, nor does one that fails as it is read. The calls into
    // the controller are fenced with the plug-in's failure record (null: one of its own).
    explicit CVST3HostParamsAdapter(Steinberg::Vst::IEditController* controller,
                                    VSTHost::CVSTEffectFailure* failure = nullptr);
    CVST3HostParamsAdapter(const CVST3HostParamsAdapter&) = delete;
    CVST3HostParamsAdapter& operator=(const CVST3HostParamsAdapter&) = delete;
    ~CVST3HostParamsAdapter() override;

    // The controller index of an automatable parameter; -1 for any other id.
    int FindAutomatableIndex(Steinberg::Vst::ParamID id) const;
    // The plug-in's own edit: the value goes to the processor; an automatable parameter also
    // notifies its control.
    void OnParamEdited(Steinberg::Vst::ParamID id, double normalized);
    // Forgets the controller; the parameters then answer 0 without calling anything.
    void Disconnect();

    int GetControllerParamsCount() const { return m_count; }
    // By controller index, on any thread.
    double GetNormalizedValue(int index) const { return m_values[index].load(std::memory_order_relaxed); }
    // Whether a value was written since the last call: a reader that finds it clear may skip
    // comparing the values.
    bool TakeChanged() { return m_changed.exchange(false, std::memory_order_acquire); }
    // -1 where the controller gave no description.
    std::int64_t GetParamID(int index) const { return m_ids[index]; }
    // Sets a parameter in the controller by controller index, for one that is not exposed.
    void SetNormalizedValue(int index, double normalized);
    CVST3HostParamAdapter* GetExposed(int index)
    {
        return index >= 0 && index < GetCount() ? &GetVector()[index] : nullptr;
    }

private:
    void ReadParameters(Steinberg::Vst::IEditController* controller);

    std::unique_ptr<VSTHost::CVSTEffectFailure> m_ownFailure;
    VSTHost::CVSTEffectFailure& m_failure;
    int m_count = 0;
    std::unique_ptr<std::atomic<double>[]> m_values;
    std::atomic<bool> m_changed {true};
    std::unique_ptr<std::int64_t[]> m_ids;
    Steinberg::Vst::IEditController* m_controller = nullptr;
    std::unordered_map<Steinberg::Vst::ParamID, int> m_automatable;
    std::unordered_map<Steinberg::Vst::ParamID, int> m_params;
};

} // namespace Zorvik::Audio::VST3Host
