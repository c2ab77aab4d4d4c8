#include "Zorvik/Audio/Plugin/AudioObjectConnection.h"

#include "Zorvik/DataModel/Objects/IDynamicPropertyValue.h"

namespace Zorvik::Audio::Plugin {

bool ConnectAudioObject(DataModel::Objects::IDynamicPropertyValue& value, const DSP::CAudioInitData& setup)
{
    bool taken = false;
    if (auto* rate = static_cast<DSP::ISampleRateValue*>(value.GetInterface(DSP::ISampleRateValue::SampleRateGUID))) {
        if (rate->GetSampleRate() != setup.sampleRate) {
            rate->SetSampleRate(setup.sampleRate);
            taken = true;
        }
    }
    if (auto* init = static_cast<DSP::IAudioInit*>(value.GetInterface(DSP::IAudioInit::AudioInitGUID))) {
        init->Initialize(setup);
        taken = true;
    }
    return taken;
}

bool IsAudioObject(const DataModel::Objects::IDynamicPropertyValue& value)
{
    return value.GetInterface(DSP::ISampleRateValue::SampleRateGUID) != nullptr ||
           value.GetInterface(DSP::IAudioInit::AudioInitGUID) != nullptr;
}

} // namespace Zorvik::Audio::Plugin
