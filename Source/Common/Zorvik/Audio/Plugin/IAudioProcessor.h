#pragma once

#include "Zorvik/Audio/Plugin/CAudioProcessData.h"
#include "Zorvik/Audio/Plugin/CAudioProcessSetup.h"
#include "Zorvik/Containers/IVector.h"
#include "Zorvik/DataModel/TIConstCaptureObject.h"

namespace Zorvik::Core {
class IEventProvider;
}

namespace Zorvik::DataModel::Objects {
class IConstParamInfo;
}

namespace Zorvik::Audio::DSP {
class IProcessInfo;
class IIOConfiguration;
} // namespace Zorvik::Audio::DSP

namespace Zorvik::Audio::Plugin {

// The audio side of a hosted plug-in. A processor's life: Setup, StartProcessing, Process with
// blocks of at most the set-up's size, StopProcessing; Setup may come again outside Process.
// It takes no locks of its own.
class IAudioProcessor {
public:
    using Param = DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>;

    virtual const DSP::IProcessInfo& GetProcessInfo() const = 0;
    // The configuration chosen by the last Setup; Process reads and writes its channels.
    virtual const DSP::IIOConfiguration& GetIOConfiguration() const = 0;
    // Samples of tail after the input falls silent; -1 when the plug-in does not say.
    virtual int GetTailSize() const = 0;
    virtual int GetLatency() const = 0;
    // Called while processing is stopped; callers read the configuration and latency again.
    virtual void Setup(double sampleRate, const CAudioProcessSetup& setup) = 0;
    virtual void StartProcessing() = 0;
    virtual void Process(const CAudioProcessData& data) = 0;
    // Kept in its place; it does nothing.
    virtual void Reserved() = 0;
    virtual void StopProcessing() = 0;
    // Notifies the bypass-changed event when the state changes.
    virtual void SetBypass(bool bypass) = 0;
    virtual bool IsBypassed() const = 0;
    // Null when the plug-in bypasses by itself (a VST 2 plug-in with a bypass of its own).
    virtual Core::IEventProvider* GetBypassChangedEvent() = 0;
    // Index = the plug-in's parameter index; values in the plug-in's own units.
    virtual const Containers::IVector<Param>& GetParams() const = 0;
    virtual Containers::IVector<Param>& GetParams() = 0;
    // An index outside the parameters is ignored.
    virtual void SetParamValue(int index, double value) = 0;
    virtual ~IAudioProcessor() = default;
};

} // namespace Zorvik::Audio::Plugin
