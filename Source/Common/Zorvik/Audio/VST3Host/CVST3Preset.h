#pragma once

#include "Zorvik/Audio/Plugin/IPreset.h"
#include "Zorvik/Core/CCharString.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"

namespace Zorvik::Audio::VSTHost {
class CVSTEffectFailure;
}

namespace Zorvik::Audio::VST3Host {

class CVST3ComponentHandler;

// One program of the plug-in's root program list: loading it sets the program-change
// parameter to the program's normalised value, on the controller and through the component
// handler (so the audio side and the parameter objects follow).
class CVST3Preset : public Plugin::IPreset {
public:
    CVST3Preset() = default;
    // The controller's call is fenced with the plug-in's failure record, which outlives the program.
    CVST3Preset(Steinberg::Vst::ParamID id, double value, Steinberg::Vst::IEditController* controller,
                CVST3ComponentHandler* handler, const char* name, VSTHost::CVSTEffectFailure& failure);

    const char* GetName() const override { return m_name.GetString(); }
    bool Load() override;

    double GetValue() const { return m_value; }

private:
    // -1: none.
    long long m_id = -1;
    double m_value = 0.0;
    Steinberg::Vst::IEditController* m_controller = nullptr;
    CVST3ComponentHandler* m_handler = nullptr;
    Core::CCharString m_name;
    VSTHost::CVSTEffectFailure* m_failure = nullptr;
};

} // namespace Zorvik::Audio::VST3Host
