/*
 * Carries each audio block through the script and keeps the script's parameters, strings and
 * transport in step with the host. OnProcess meters the input, applies the start properties, runs
 * ProcessScript or passes the block through, meters the output and then applies the end
 * properties. m_rows holds the current parameter values in row 0 and their per-sample differences
 * in rows 1 and 2. m_scriptReady gates the processing: a failing script call clears it, and
 * nothing here sets it again. The script methods need m_implementation, and ProcessScript also
 * needs m_block, so their callers check or set these first.
 */
#include "PluginsFilters/CQuilloryFilter.h"

#include "PluginsFilters/IDSPScriptImpl.h"
#include "PluginsFilters/QuilloryParameterMapping.h"
#include "Zorvik/Audio/DSP/Filters/CPeakMeter.h"
#include "Zorvik/Audio/DSP/IAudioStream.h"
#include "Zorvik/Audio/DSP/IFilterProperties.h"
#include "Zorvik/Audio/DSP/StreamFunctions.h"
#include "Zorvik/Audio/MIDI/IMIDITarget.h"

#include <algorithm>
#include <cstring>

using Zorvik::Audio::DSP::FilterProcessData;
using Zorvik::Audio::DSP::IConstFilterProperties;

namespace PluginsFilters {

namespace {

const char* StringItemText(const Zorvik::Audio::DSP::StringItem* item)
{
    const char* text = item != nullptr ? item->GetItem() : nullptr;
    return text != nullptr ? text : "";
}

void SendAllEvents(const FilterProcessData& data)
{
    if (data.midiInput != nullptr && data.midiOutput != nullptr)
        data.midiOutput->SendEvents(*data.midiInput);
}

} // namespace

// String 0 is the script path; the script's own input strings start at 1, as TakeInputStrings
// relies on.
const char* CQuilloryFilter::GetRequestedScriptPath(const IConstFilterProperties& properties) const
{
    const auto& strings = properties.GetStringsValues();
    return strings.GetCount() > 0 ? StringItemText(strings.GetValueAt(0)) : "";
}

// Two things ask for a load: a flip of the reload switch, in either direction, or a new path. Both
// together still make a single request.
void CQuilloryFilter::ApplyReloadTriggers(const IConstFilterProperties& properties)
{
    bool reload = false;
    const auto& values = properties.GetParamsValues();
    // A first script parameter index of 0 means no switch precedes the script's parameters, so
    // value 0 must not be taken for one.
    if (m_scriptData.firstScriptParameterIndex >= 1 && values.GetCount() > 0)
    {
        const bool on = values.GetValueAt(0) + 0.5 > 0.5;
        if (on != m_reloadSwitchState)
        {
            m_reloadSwitchState = on;
            reload = true;
        }
    }
    const auto& stringChanges = properties.GetChanges(Zorvik::Audio::DSP::kKindStrings);
    const bool pathChanged = stringChanges.GetCount() > 0 && stringChanges.GetAt(0)->IsDirty();
    const char* requested = GetRequestedScriptPath(properties);
    // An empty asked path lets the first load start without a dirty mark. WasAsked stops a path
    // already requested from loading again; the switch above bypasses that test, so it can reload
    // the same file.
    if ((pathChanged || *m_scriptRequest.GetAskedPath() == '\0') && !m_scriptRequest.WasAsked(requested))
        reload = true;
    if (reload)
        RequestScriptLoad(requested, m_synchronousNextLoad);
}

// Each value is held with a reference, so the text stays while the script may read it.
void CQuilloryFilter::TakeInputStrings(const IConstFilterProperties& properties)
{
    const auto& strings = properties.GetStringsValues();
    auto& held = m_scriptData.inputStringValues;
    // With no strings at all the count is -1 and the loop does not run. Slots past the host's list
    // keep the value they hold.
    const int count = std::min(strings.GetCount() - 1, static_cast<int>(held.size()));
    for (int i = 0; i < count; ++i)
    {
        Zorvik::Audio::DSP::StringItem* value = strings.GetValueAt(i + 1);
        if (value == held[static_cast<std::size_t>(i)])
            continue;
        // Each slot owns one reference to its item: the new one is taken before the old one is
        // released, and an unchanged pointer is skipped above so its count stays balanced.
        if (value != nullptr)
            value->AddRef();
        if (held[static_cast<std::size_t>(i)] != nullptr)
            held[static_cast<std::size_t>(i)]->Release();
        held[static_cast<std::size_t>(i)] = value;
    }
}

bool CQuilloryFilter::ScriptUsesTransport() const
{
    return !m_scriptRequest.IsLoading() && m_implementation != nullptr && m_implementation->UsesTransport();
}

// Called twice per block with variations, for the start and the end properties. Raw host values
// are stored even during a load, because EnsureParametersInitialised later maps them for the new
// script.
void CQuilloryFilter::UpdateInputs(const IConstFilterProperties& properties)
{
    const bool parametersChanged = properties.HasChanges(Zorvik::Audio::DSP::kKindParams);
    const bool stringsChanged = properties.HasChanges(Zorvik::Audio::DSP::kKindStrings);
    if (properties.HasChanges())
    {
        ApplyReloadTriggers(properties);
        const auto& values = properties.GetParamsValues();
        const int first = m_scriptData.firstScriptParameterIndex;
        for (std::size_t i = 0; i < m_rawValues.size() && first + static_cast<int>(i) < values.GetCount(); ++i)
            m_rawValues[i] = values.GetValueAt(first + static_cast<int>(i));
        if (stringsChanged)
            TakeInputStrings(properties);
        const bool wasActive = m_metersActive;
        // Without a meter switch ahead of the script's parameters (first <= 1) the project setting
        // decides alone. With first = 2, value 1 must also exceed 0.5.
        m_metersActive = m_projectEnablesMeters && (first <= 1 || (values.GetCount() > 1 && values.GetValueAt(1) > 0.5));
        // Reset on switching off, so the next activation does not start from old peaks.
        if (wasActive && !m_metersActive && m_inputMeter != nullptr && m_outputMeter != nullptr)
        {
            m_inputMeter->Reset();
            m_outputMeter->Reset();
        }
    }
    // Tested after ApplyReloadTriggers, so a load it has just begun already keeps the script from
    // being called here.
    if (!m_scriptRequest.IsLoading())
    {
        const bool transportChanged = ScriptUsesTransport() && m_scriptData.transportCache.Update(m_transport);
        if (parametersChanged)
            UpdateParameterRow(m_scriptData, properties.GetParamsValues(), m_rows[0].data(), 0);
        if ((transportChanged || parametersChanged || stringsChanged) && m_implementation != nullptr)
            RunOnScriptThread(m_updateInputsCommand);
    }
    // Cleared even when nothing changed, so only a load requested during this call can be
    // synchronous.
    m_synchronousNextLoad = false;
    EnsureParametersInitialised();
}

// The script call stands left of && so that it runs even when the script is already unready.
// Failure is kept in m_scriptReady, not in the result, which is true either way. Needs a non-null
// m_implementation.
bool CQuilloryFilter::UpdateScriptInputs()
{
    m_scriptReady = m_implementation->UpdateInputs() && m_scriptReady;
    return true;
}

// Gives a freshly loaded script its first full set of inputs, once. Later calls return true
// without looking at the script again, which is why OnProcess tests m_scriptReady and
// m_implementation after it.
bool CQuilloryFilter::EnsureParametersInitialised()
{
    if (m_parametersInitialised)
        return true;
    if (m_scriptRequest.IsLoading() || !m_scriptReady || m_implementation == nullptr)
        return false;
    for (std::size_t i = 0; i < m_rawValues.size(); ++i)
        m_rows[0][i] = MapHostValueToScript(m_scriptData, static_cast<int>(i), m_rawValues[i]);
    // The result is not needed: the update that follows runs whether or not the transport changed.
    m_scriptData.transportCache.Update(m_transport);
    RunOnScriptThread(m_updateInputsCommand);
    m_parametersInitialised = true;
    return true;
}

bool CQuilloryFilter::ResetScript()
{
    m_scriptReady = m_implementation->Reset() && m_scriptReady;
    return true;
}

// The inputs are set up first, so a script's reset never runs before it has received its
// parameters.
void CQuilloryFilter::Reset()
{
    if (EnsureParametersInitialised() && m_implementation != nullptr && m_implementation->HasReset())
        RunOnScriptThread(m_resetCommand);
}

void CQuilloryFilter::ProcessMeter(Zorvik::Audio::DSP::IFilter* meter, const FilterProcessData& data,
                                   bool measureOutputs)
{
    if (!m_metersActive || meter == nullptr || !m_levelsRead.load(std::memory_order_relaxed))
        return;
    // The plain load comes first so that ordinary blocks avoid the costlier exchange. Whichever
    // side gets here first resets both meters, and the exchange keeps the other side from
    // resetting them again.
    if (m_levelsRestart.load(std::memory_order_relaxed) && m_levelsRestart.exchange(false) && m_inputMeter != nullptr &&
        m_outputMeter != nullptr)
    {
        m_inputMeter->Reset();
        m_outputMeter->Reset();
    }
    // The meter works on a copy of the block description without variations or MIDI output, so it
    // gets no parameter changes meant for the script and has nowhere to send events. For the
    // output side, the block's outputs become the meter's inputs.
    FilterProcessData measured = data;
    measured.variations = nullptr;
    measured.midiOutput = nullptr;
    if (measureOutputs)
        measured.inputs = data.outputs;
    meter->Process(measured);
}

void CQuilloryFilter::PassThrough(const FilterProcessData& data)
{
    if (data.inputs != nullptr && data.outputs != nullptr)
        Zorvik::Audio::DSP::CopyStreamsDuplicatingLast(*data.inputs, *data.outputs, data.samplesCount);
    SendAllEvents(data);
}

// The script runs on the calling audio thread, in the worker's turn; the transport is the block's only.
void CQuilloryFilter::OnProcess(const FilterProcessData& data)
{
    ProcessMeter(m_inputMeter.get(), data, false);
    // Set before UpdateInputs, which feeds it to the transport cache.
    m_transport = data.transport;
    if (data.variations != nullptr)
    {
        UpdateInputs(data.variations->GetStartProperties());
        const auto& differences = data.variations->GetVariations(Zorvik::Audio::DSP::kKindParams);
        // Difference k goes to row k + 1, since row 0 holds the values themselves. Differences
        // beyond the second are ignored.
        for (int k = 0; k < differences.GetCount() && k < 2; ++k)
            UpdateParameterRow(m_scriptData, *differences.GetAt(k), m_rows[k + 1].data(), k + 1);
    }
    // The host is asked for its transport only for a script that reads it.
    m_transportChanged = (ScriptUsesTransport() && m_scriptData.transportCache.Update(m_transport)) || m_transportChanged;
    if (EnsureParametersInitialised() && m_scriptReady && m_implementation != nullptr)
    {
        // Points at the caller's block, so it is valid only during this call and is cleared right
        // after.
        m_block = &data;
        // A call refused (a child of a fork whose parent was in the script's call) passes through.
        if (!RunOnScriptThread(m_processCommand))
            PassThrough(data);
        m_block = nullptr;
    }
    else
    {
        if (m_scriptRequest.IsLoading())
            m_blocksPassedWhileLoading.fetch_add(1, std::memory_order_relaxed);
        PassThrough(data);
    }
    ProcessMeter(m_outputMeter.get(), data, true);
    // The end values replace those that the per-sample steps left in row 0, so rounding from the
    // additions does not build up over blocks.
    if (data.variations != nullptr)
        UpdateInputs(data.variations->GetEndProperties());
    // The transport belongs to the block, so neither the filter nor the cache may keep a pointer
    // to it.
    m_transport = nullptr;
    m_scriptData.transportCache.DetachSource();
}

// Reports a script failure through m_scriptReady and silent output; the result is true on each
// path. Per-sample processing takes precedence over block processing, and a script with neither
// has its input copied and its events forwarded.
bool CQuilloryFilter::ProcessScript()
{
    const FilterProcessData& data = *m_block;
    const int differenceRows =
        data.variations != nullptr
            ? std::min(data.variations->GetVariations(Zorvik::Audio::DSP::kKindParams).GetCount(), 2)
            : 0;
    if (!m_scriptReady)
    {
        if (data.outputs != nullptr)
            Zorvik::Audio::DSP::ClearStreamsStart(*data.outputs, data.samplesCount);
        return true;
    }
    bool ready = true;
    if (m_transportChanged && m_implementation->HasUpdateInputParametersForBlock())
        ready = m_implementation->UpdateInputParametersForBlock();
    m_transportChanged = false;
    // The processing call comes before && ready, so it runs even if the block update above failed;
    // the output is then cleared below.
    if (m_implementation->HasProcessSample())
        ready = ProcessSampleBySample(data, differenceRows) && ready;
    else if (m_implementation->HasProcessBlock())
        ready = m_implementation->ProcessBlock(data) && ready;
    else
    {
        if (data.inputs != nullptr && data.outputs != nullptr)
            Zorvik::Audio::DSP::CopyStreams(*data.inputs, *data.outputs, data.samplesCount);
        SendAllEvents(data);
    }
    // A failed block leaves nothing half-written for the host.
    if (!ready && data.outputs != nullptr)
        Zorvik::Audio::DSP::ClearStreamsStart(*data.outputs, data.samplesCount);
    m_scriptReady = ready && m_scriptReady;
    // Logged when processing fails, not for every later block, because OnProcess passes blocks
    // through while m_scriptReady is false.
    if (!m_scriptReady)
    {
        m_log.LogMessage(Zorvik::Core::kMessageError, "Error: processing script failed", 0);
        return true;
    }
    if (m_implementation->HasGetTailSize() && !m_watchdog.WasAborted())
    {
        // Zeroed first so that a query that sets nothing publishes 0, not the previous answer. The
        // number is stored before the flag, whose release order lets a reader that acquires the
        // flag see the matching number.
        m_queriedSamples = 0;
        QueryTailSize();
        m_blockTail.store(m_queriedSamples, std::memory_order_relaxed);
        m_blockTailFresh.store(true, std::memory_order_release);
    }
    // The watchdog is asked again because the tail query above is itself a script call and may
    // have been aborted.
    if (m_implementation->HasGetLatency() && !m_watchdog.WasAborted())
    {
        m_queriedSamples = 0;
        QueryLatency();
        m_blockLatency.store(m_queriedSamples, std::memory_order_relaxed);
        m_blockLatencyFresh.store(true, std::memory_order_release);
    }
    return true;
}

// Feeds the script one sample at a time through m_sampleFrame and steps its parameters between
// samples.
bool CQuilloryFilter::ProcessSampleBySample(const FilterProcessData& data, int differenceRows)
{
    bool ready = m_implementation->CountInputParameters();
    SampleFrame& frame = m_sampleFrame;
    for (int i = 0; i < frame.inputsCount; ++i)
    {
        const Zorvik::Audio::DSP::IAudioStream* stream = data.inputs != nullptr ? data.inputs->GetAt(i) : nullptr;
        // A missing stream gets a null buffer and stride 0, so its offset stays at 0 throughout.
        frame.inputs[i] = stream != nullptr ? stream->GetConstBuffer() : nullptr;
        frame.inputStrides[i] = stream != nullptr ? stream->GetStride() : 0;
        frame.inputOffsets[i] = 0;
    }
    for (int i = 0; i < frame.outputsCount; ++i)
    {
        Zorvik::Audio::DSP::IAudioStream* stream = data.outputs != nullptr ? data.outputs->GetAt(i) : nullptr;
        frame.outputs[i] = stream != nullptr ? stream->GetBuffer() : nullptr;
        frame.outputStrides[i] = stream != nullptr ? stream->GetStride() : 0;
        frame.outputOffsets[i] = 0;
    }
    ready = m_implementation->BeginSampleProcessing() && ready;
    const int count = m_scriptData.inputParametersCount;
    for (int n = 0; ready && !m_watchdog.WasAborted() && n < data.samplesCount; ++n)
    {
        if (!m_implementation->ProcessSample(frame))
            return false;
        // Offsets advance by stride, not by one: a stride of 2 visits 0, 2, 4.
        for (int i = 0; i < frame.inputsCount; ++i)
            frame.inputOffsets[i] += frame.inputStrides[i];
        for (int i = 0; i < frame.outputsCount; ++i)
            frame.outputOffsets[i] += frame.outputStrides[i];
        if (differenceRows > 0)
        {
            // The higher row must go first, so each row adds a difference already brought up to
            // date. With value 10, first difference 1 and second 0.5, row 1 becomes 1.5 and row 0
            // becomes 11.5; the next sample gives 2 and 13.5. In the opposite order the first step
            // would give 11.
            for (int k = differenceRows - 1; k >= 0; --k)
            {
                for (int i = 0; i < count; ++i)
                    m_rows[k][i] += m_rows[k + 1][i];
            }
            // Passes the stepped values on for the next sample. Without difference rows the values
            // stay constant over the block, so the call is spared.
            ready = m_implementation->UpdateInputParameters() && ready;
        }
    }
    return ready;
}

} // namespace PluginsFilters
