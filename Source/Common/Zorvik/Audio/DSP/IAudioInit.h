#pragma once

namespace Zorvik::Audio::DSP {

// The audio set-up a value that processes audio on its own is prepared with.
struct CAudioInitData {
    double sampleRate = 0.0;
    int maxBlockSize = 0;
    int connectedInputs = 0;
    int connectedOutputs = 0;
    int inputBusses = 0;
    int outputBusses = 0;
};

// Offered by such values (looked up by AudioInitGUID).
class IAudioInit {
public:
    static constexpr const char* AudioInitGUID = "{8A9E5CCD-CA2F-4624-9AB6-BFC70768FEBE}";
    virtual void Initialize(const CAudioInitData& setup) = 0;
    virtual ~IAudioInit() = default;
};

// Offered by values that only need the sample rate (looked up by SampleRateGUID).
class ISampleRateValue {
public:
    static constexpr const char* SampleRateGUID = "{574C8AD2-6323-4f69-8F26-2E156B5F914C}";
    virtual double GetSampleRate() const = 0;
    virtual void SetSampleRate(double sampleRate) = 0;
    virtual ~ISampleRateValue() = default;
};

} // namespace Zorvik::Audio::DSP
