/*
 * Publishes what the filter reports to the host: a status code, the kind of script source, meter
 * levels and a list of texts. ComputeOutputData fills the numeric private outputs and finishes
 * with PublishLevels; RefreshOutputObjects fills the texts through SetOutputString, which marks a
 * text dirty only when it differs. OnExtensionCall answers queries and turns level reading on or
 * off through m_levelsRead and m_levelsRestart, two atomic flags that the metering in the audio
 * path reads as well. While a script loads, both update methods leave its data alone.
 */
#include "PluginsFilters/CQuilloryFilter.h"

#include "PluginsFilters/IDSPScriptImpl.h"
#include "Zorvik/Audio/DSP/FilterExtensions.h"
#include "Zorvik/Audio/DSP/Filters/CPeakMeter.h"

#include <cstring>

namespace PluginsFilters {

namespace {

// These numbers go out as private output 0, so renumbering them changes what its readers see.
enum EQuilloryStatus { kStatusRunning = 0, kStatusWarning = 1, kStatusError = 2, kStatusLoading = 3 };

constexpr double kSilentLevel = -60.0;
// A meter's output values hold four values per channel: level, held level, maximum, clip.
constexpr int kMeterValuesPerChannel = 4;

// Null counts as empty text, so replacing an empty text with null is no change.
bool SameText(const char* a, const char* b)
{
    return std::strcmp(a != nullptr ? a : "", b != nullptr ? b : "") == 0;
}

} // namespace

// Runs after blocks on the audio thread, or on the message loop while no blocks come: it never
// waits for the log (only atomic flags are read) and wakes the log's writer.
void CQuilloryFilter::ComputeOutputData()
{
    if (m_scriptRequest.IsLoading())
        SetPrivateOutput(0, kStatusLoading);
    else
    {
        if (m_descriptionsChanged ||
            (m_implementation != nullptr &&
             (m_implementation->HasComputeOutputData() || m_implementation->HasOutputParameters())))
            RunOnScriptThread(m_outputDataCommand);
        int status = kStatusRunning;
        // An unready script outranks a logged warning: with both, output 0 gets 2, not 1.
        if (!m_scriptReady)
            status = kStatusError;
        else if (m_log.HasMessages(Zorvik::Core::kMessageWarning))
            status = kStatusWarning;
        SetPrivateOutput(0, status);
        SetPrivateOutput(m_layout.GetSourceKindIndex(), m_scriptData.isNative ? 1.0 : 0.0);
        // Only a log with news wakes its writer; nothing here waits for it.
        if (m_log.NeedsFlush())
            m_log.Flush();
    }
    PublishLevels();
}

// The meaning of value depends on the call: a buffer address for the failure text, an on/off flag
// for the editor. An unknown call returns 0.
std::intptr_t CQuilloryFilter::OnExtensionCall(std::intptr_t call, std::intptr_t value, std::intptr_t)
{
    if (call == Zorvik::Audio::DSP::kExtensionScriptFailed)
        return m_log.HasFailed() ? 1 : 0;
    if (call == Zorvik::Audio::DSP::kExtensionScriptFailure)
        return m_log.CopyFirstFailure(reinterpret_cast<char*>(value), Zorvik::Audio::DSP::kScriptFailureTextRoom) ? 1 : 0;
    if (call == Zorvik::Audio::DSP::kExtensionBlocksPassedWhileLoading)
        return m_blocksPassedWhileLoading.load(std::memory_order_relaxed);
    if (call != Zorvik::Audio::DSP::kExtensionEditorOpen)
        return 0;
    const bool read = value != 0;
    // A restart is requested only on the step from unread to read, so a repeated open call does
    // not wipe the levels of a running meter.
    if (read && !m_levelsRead.load())
        m_levelsRestart = true;
    m_levelsRead = read;
    return 1;
}

// Levels nobody reads, or that start again from silence, read as silence.
void CQuilloryFilter::PublishLevels()
{
    if (m_inputMeter == nullptr || m_outputMeter == nullptr)
        return;
    // A pending restart counts as silence because the meters keep their old readings until
    // ProcessMeter takes the flag and resets them.
    const bool silent = !m_levelsRead.load(std::memory_order_relaxed) || m_levelsRestart.load(std::memory_order_relaxed);
    struct {
        Zorvik::Audio::DSP::IFilter* meter;
        int firstLevel;
        int channels;
    } const sides[2] = {{m_inputMeter.get(), m_layout.GetFirstInputLevelIndex(), m_audioInputs},
                        {m_outputMeter.get(), m_layout.GetFirstOutputLevelIndex(), m_audioOutputs}};
    for (const auto& side : sides)
    {
        if (!silent)
            side.meter->ComputeOutputData();
        const Zorvik::Audio::DSP::IIOConfiguration* configuration = side.meter->GetIOConfiguration();
        const int meterChannels = configuration != nullptr ? configuration->GetInputs().GetCount() : 0;
        const auto& values = side.meter->GetOutputParamValues();
        for (int channel = 0; channel < side.channels; ++channel)
        {
            // Four meter values shrink to two published ones: channel 1 reads values 4 and 5 and
            // writes firstLevel + 2 and + 3. Channels the meter does not cover get the silent
            // level, so no stale number stays behind.
            const bool measured = channel < meterChannels && !silent;
            const int first = kMeterValuesPerChannel * channel;
            SetPrivateOutput(side.firstLevel + 2 * channel, measured ? values.GetValueAt(first) : kSilentLevel);
            SetPrivateOutput(side.firstLevel + 2 * channel + 1,
                             measured ? values.GetValueAt(first + 1) : kSilentLevel);
        }
    }
}

// An index outside the list is ignored, which lets RefreshOutputObjects write its running index
// without checking the room.
void CQuilloryFilter::SetOutputString(int index, const char* text)
{
    if (index < 0 || index >= m_outputStringValues.GetCount() || SameText(m_outputStringValues.GetValueAt(index), text))
        return;
    m_outputStringValues.SetValueAt(index, text);
    m_outputStringChanges.GetAt(index)->SetDirty();
}

void CQuilloryFilter::RefreshOutputObjects()
{
    if (m_scriptRequest.IsLoading())
    {
        SetOutputString(0, "Loading script file");
        return;
    }
    // A log being written keeps the status of the last update until the next one.
    if (m_log.TryCopyLastMessage(m_statusText))
        SetOutputString(0, m_statusText.GetString());
    // Another process may have taken the log's name before the file was made.
    if (m_log.TryCopyMadePath(m_madeLogPath))
        SetOutputString(5, m_madeLogPath.c_str());
    // The flag is cleared only past the loading return above, so a change noted during a load is
    // still published by the first refresh after it.
    if (!m_stringsChanged)
        return;
    m_stringsChanged = false;
    SetOutputString(2, m_scriptData.description.GetString());
    SetOutputString(3, m_scriptData.author.GetString());
    SetOutputString(1, m_scriptData.name.GetString());
    SetOutputString(4, m_scriptFilePath.GetString());
    SetOutputString(6, m_documentationPath.GetString());
    SetOutputString(7, m_userInterfacePath.GetString());
    // Descriptions take four slots each, inputs before outputs, then come the input string names.
    // With two inputs and one output the names start at kQuilloryFixedOutputStrings + 12.
    int index = kQuilloryFixedOutputStrings;
    for (const ParameterDescriptions* descriptions : {&m_scriptData.inputDescriptions, &m_scriptData.outputDescriptions})
    {
        for (int i = 0; i < descriptions->GetCount(); ++i)
        {
            const ParameterDescription& description = (*descriptions)[i];
            SetOutputString(index++, description.name.GetString());
            SetOutputString(index++, description.unit.GetString());
            SetOutputString(index++, description.enums.GetString());
            SetOutputString(index++, description.format.GetString());
        }
    }
    for (int i = 0; i < m_scriptData.inputStringNames.GetCount(); ++i)
        SetOutputString(index++, m_scriptData.inputStringNames[i].GetString());
}

} // namespace PluginsFilters
