#pragma once

#include "Zorvik/Audio/PluginHost/AudioInitSetup.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/SkinEngine/ICustomAction.h"

namespace Zorvik::Audio::Plugin {
class IAudioProcessor;
}

namespace Zorvik::Runtime {
class INamedObjectsFactory;
}

namespace Zorvik::System {
class IThreadInvoker;
}

namespace Zorvik::Audio::PluginHost {

// Records the impulse response of the plug-in in a slot into "IRCapture<n>.wav" in the user's
// Documents folder. The running plug-in is left alone: a second instance is made from the slot
// value's saved state, fed a unit impulse after a second of silence, and recorded until its
// output has stayed silent for a second (or 30 seconds plus its latency have passed). The
// silence after the last sound is trimmed and identical channels fold into one. Runs
// synchronously on the skin's thread.
class CCapturePluginAsImpulseAction : public virtual AppEngine::ICustomAction {
public:
    // The highest sample rate a capture runs at: the collector is sized from it.
    static constexpr double kMaxSampleRate = 768000.0;

    CCapturePluginAsImpulseAction() = default;
    CCapturePluginAsImpulseAction(const CCapturePluginAsImpulseAction&) = delete;
    CCapturePluginAsImpulseAction& operator=(const CCapturePluginAsImpulseAction&) = delete;

    // The ids the slot's action copies in before it connects this one.
    void SetPluginPropertyId(const char* id) { m_pluginPropertyId = id; }
    void SetSampleRateParamId(const char* id) { m_sampleRateParamId = id; }
    void SetMaxBlockSizeParamId(const char* id) { m_maxBlockSizeParamId = id; }

    Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) override;
    // True when the slot property and the sample-rate parameter were found.
    bool Connect(AppEngine::IAppModelConnect& model) override;
    // Forgets the objects Connect found; the log and the thread invoker stay.
    void Disconnect() override;
    // Captures the slot's running plug-in; true when a file was written. Without the slot
    // property, the sample-rate parameter or a running plug-in nothing happens.
    bool Execute() override;
    // The file the last Execute wrote; empty when it wrote none.
    const char* GetLastCapturePath() const { return m_lastCapturePath.GetString(); }

    // The set-up the second instance is given.
    DSP::CAudioInitSettings BuildAudioInitSetup() const;

    // Records the processor's impulse response at the sample rate in blocks of the maximum
    // block size (4096 when it is not above 0) and writes it to path as a 32-bit float WAV
    // file; true when the file was written. A sample rate that is not finite, below 1 or
    // above kMaxSampleRate captures nothing, as does a recording too long for memory.
    static bool CaptureImpulse(Plugin::IAudioProcessor& processor, double sampleRate, int maxBlockSize,
                               const char* path);

    // The number the next capture of the process starts from; captures skip numbers whose file
    // exists, so that a new session never overwrites an earlier one's.
    static int GetCaptureCounter();

private:
    Core::CCharString m_pluginPropertyId;
    Core::CCharString m_sampleRateParamId;
    Core::CCharString m_maxBlockSizeParamId;
    Core::CCharString m_lastCapturePath;
    Core::IMessageLog* m_log = nullptr;
    // Kept as the slot's action keeps it; a capture runs on the thread that executes it.
    System::IThreadInvoker* m_invoker = nullptr;

    const DataModel::Objects::IConstCaptureCustomProperty* m_pluginProperty = nullptr;
    // The sample rate, the maximum block size and the channel and bus counts.
    CAudioInitParams m_audioParams;
    Runtime::INamedObjectsFactory* m_preferences = nullptr;
};

} // namespace Zorvik::Audio::PluginHost
