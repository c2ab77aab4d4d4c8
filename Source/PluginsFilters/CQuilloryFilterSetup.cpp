#include "PluginsFilters/CQuilloryFilter.h"

#include "PluginsFilters/IDSPScriptImpl.h"
#include "Zorvik/AngelScriptEngine/CASThreadRecords.h"
#include "Zorvik/Audio/DSP/Filters/CPeakMeter.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace PluginsFilters {

namespace {

// The longest the set-up sleeps between two looks at the load: the worker's wake-up at the load's
// end may come just before the load is seen as done.
constexpr std::chrono::milliseconds kLoadWaitStep{1};

int CountMeterChannels(const Zorvik::Audio::DSP::IFilter& meter)
{
    const Zorvik::Audio::DSP::IIOConfiguration* configuration = meter.GetIOConfiguration();
    return configuration != nullptr ? configuration->GetInputs().GetCount() : 0;
}

// A meter of that many channels, the one given when it has them.
void KeepMeter(std::unique_ptr<Zorvik::Audio::DSP::Filters::CPeakMeter>& meter, int channels)
{
    if (meter != nullptr && CountMeterChannels(*meter) == channels)
        return;
    Zorvik::Audio::DSP::Filters::PeakMeterOptions options;
    options.channelsCount = channels;
    options.minDb = -60.0;
    options.maxDb = 0.0;
    meter = std::make_unique<Zorvik::Audio::DSP::Filters::CPeakMeter>(options);
}

} // namespace

// A change reaches the script through a reload with the new counts; a script whose files did not
// change starts over without being built again (LoadScript). A script that was loaded
// before is reloaded here, and the set-up waits for it up to the watchdog's limit: a host
// processes right after it, offline faster than real time, and would otherwise get its first
// seconds unprocessed. A load that takes longer, or an old script's shutdown that hangs, goes on
// while blocks pass through (WaitForSetupLoad); offline, the shutdown is waited for too. Before the
// first load the next properties update loads the script.
void CQuilloryFilter::OnSetup(const Zorvik::Audio::DSP::FilterSetupData& setup)
{
    // The script data a host's threads borrow for their calls is made whole again here, off the
    // audio path, and what threads that ended inside a call left is freed.
    Zorvik::AngelScriptEngine::CASThreadRecords::PutRecordsAside();
    const Zorvik::Audio::DSP::IIOConfiguration* configuration = GetIOConfiguration();
    int ins = configuration != nullptr ? configuration->GetInputs().GetCount() : 0;
    int outs = configuration != nullptr ? configuration->GetOutputs().GetCount() : 0;
    if (setup.inputsCount >= 0)
        ins = setup.inputsCount;
    if (setup.outputsCount >= 0)
        outs = setup.outputsCount;
    const unsigned shared = static_cast<unsigned>(std::min(ins, outs));
    const unsigned auxInputs = static_cast<unsigned>(ins) - shared;
    const unsigned auxOutputs = static_cast<unsigned>(outs) - shared;
    ScriptData& data = m_scriptData;
    // A set-up that tells no block size (-1, before the host has told one) keeps the size the
    // script was loaded with: the host tells its own before it processes, and a load for an
    // unknown size would only be made again then.
    const int blockSize = setup.maxBlockSize < 0 && data.maxBlockSize > 0 ? data.maxBlockSize : setup.maxBlockSize;
    if (shared == data.audioInputsCount && shared == data.audioOutputsCount && auxInputs == data.auxAudioInputsCount &&
        auxOutputs == data.auxAudioOutputsCount && blockSize == data.maxBlockSize &&
        m_sampleRate == data.sampleRate)
        return;
    data.sampleRate = m_sampleRate;
    data.audioInputsCount = shared;
    data.audioOutputsCount = shared;
    data.auxAudioInputsCount = auxInputs;
    data.auxAudioOutputsCount = auxOutputs;
    data.sampleBufferLength = std::max(blockSize, 0);
    data.maxBlockSize = blockSize;
    m_sampleFrame.Resize(ins, outs);
    SetUpMeters(setup, ins, outs);
    m_parametersInitialised = false;
    if (*m_scriptRequest.GetAskedPath() == '\0')
        return;
    m_loadForSetup = true;
    RequestScriptLoad(m_scriptRequest.GetAskedPath(), false);
    WaitForSetupLoad(setup.offline);
}

void CQuilloryFilter::WaitForSetupLoad(bool offline)
{
    WaitForLoadsUnlessShutdownHangs(std::chrono::steady_clock::now() + m_watchdog.GetLimit(), offline);
}

bool CQuilloryFilter::WaitForLoadsUnlessShutdownHangs(std::chrono::steady_clock::time_point deadline, bool offline)
{
    using Clock = std::chrono::steady_clock;
    const Clock::duration limit = m_watchdog.GetLimit();
    for (;;)
    {
        Clock::time_point until = deadline;
        if (const std::int64_t since = m_shutdownSince.load(); since != 0)
        {
            const Clock::time_point began{Clock::duration(since)};
            if (offline)
                deadline = until = std::max(deadline, began + limit + limit);
            else
                until = std::min(until, began + kShutdownWait);
        }
        if (m_worker.WaitForAsync(0))
            return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0)
            return false;
        // Asleep, not spinning: a host's thread may be one of many on a busy machine.
        m_setupWake.WaitLong(static_cast<std::int32_t>(std::min(left, kLoadWaitStep).count()));
    }
}

// The meters only read their inputs.
void CQuilloryFilter::SetUpMeters(const Zorvik::Audio::DSP::FilterSetupData& setup, int ins, int outs)
{
    KeepMeter(m_inputMeter, ins);
    KeepMeter(m_outputMeter, outs);
    Zorvik::Audio::DSP::FilterSetupData meterSetup = setup;
    meterSetup.applyDefaults = true;
    meterSetup.ioConfigurationIndex = -1;
    meterSetup.outputsCount = 0;
    m_inputMeter->Setup(m_sampleRate, meterSetup);
    Zorvik::Audio::DSP::FilterSetupData outputSetup = meterSetup;
    outputSetup.inputsCount = outs;
    m_outputMeter->Setup(m_sampleRate, outputSetup);
}

void CQuilloryFilter::SampleFrame::Resize(int ins, int outs)
{
    inputsCount = std::max(ins, 0);
    inputs.assign(static_cast<std::size_t>(inputsCount), nullptr);
    inputStrides.assign(static_cast<std::size_t>(inputsCount), 0);
    inputOffsets.assign(static_cast<std::size_t>(inputsCount), 0);
    outputsCount = std::max(outs, 0);
    outputs.assign(static_cast<std::size_t>(outputsCount), nullptr);
    outputStrides.assign(static_cast<std::size_t>(outputsCount), 0);
    outputOffsets.assign(static_cast<std::size_t>(outputsCount), 0);
}

} // namespace PluginsFilters
