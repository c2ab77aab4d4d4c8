#pragma once

namespace Zorvik::Audio::DSP {

// The audio set-up a value that processes audio on its own is prepared with. Two settings are
// equal when every field is.
struct CAudioInitSettings {
    double sampleRate = 0.0;
    int maxBlockSize = 0;
    int connectedInputs = 0;
    int connectedOutputs = 0;
    int inputBusses = 0;
    int outputBusses = 0;

    bool operator==(const CAudioInitSettings&) const = default;
};

// Offered by such values (looked up by InterfaceGUID); called whenever the plug-in's audio
// set-up is set or changes.
class IAudioInit {
public:
    static constexpr const char* InterfaceGUID = "{8A9E5CCD-CA2F-4624-9AB6-BFC70768FEBE}";
    virtual void InitAudio(const CAudioInitSettings& settings) = 0;
    virtual ~IAudioInit() = default;
};

// Offered by values that only need the sample rate (looked up by InterfaceGUID).
class ISampleRateTarget {
public:
    static constexpr const char* InterfaceGUID = "{574C8AD2-6323-4f69-8F26-2E156B5F914C}";
    virtual void SetSampleRate(double sampleRate) = 0;
    virtual double GetSampleRate() const = 0;
    virtual ~ISampleRateTarget() = default;
};

} // namespace Zorvik::Audio::DSP
