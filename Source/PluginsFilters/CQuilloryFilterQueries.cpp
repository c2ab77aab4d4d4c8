/*
 * Publishes what a script computes as the filter's output values, and answers questions about
 * tail, latency, silence and product. ComputeScriptOutputData asks the script first, publishes the
 * parameter descriptions again when they changed, and then writes the outputs. The queries hand a
 * command to the script's thread, where a Query method leaves its answer in m_queriedSamples or
 * m_queriedSilence for the caller to read. The script calls share m_scriptReady, which nothing
 * here turns back to true once it is false.
 */
#include "PluginsFilters/CQuilloryFilter.h"

#include "PluginsFilters/IDSPScriptImpl.h"
#include "Zorvik/Audio/DSP/CFilterProductInfo.h"
#include "Zorvik/Audio/DSP/CIOConfiguration.h"
#include "Zorvik/Audio/DSP/Filters/CPeakMeter.h"

#include <algorithm>

namespace PluginsFilters {

namespace {

// What a slot without its own range shows: a percentage.
void DescribeSlot(const ParameterDescription& description, double& min, double& max, double& defaultValue)
{
    if (description.hasRange)
    {
        min = description.min;
        max = description.max;
        defaultValue = description.defaultValue;
    }
    else
    {
        // Without a range the default is taken as a fraction of one: 0.25 shows as 25 between 0
        // and 100.
        min = 0.0;
        max = 100.0;
        defaultValue = description.defaultValue * 100.0;
    }
}

Zorvik::Audio::DSP::CProcessInfo MakeScriptedFilterProcessInfo()
{
    Zorvik::Audio::DSP::CIOConfiguration configurations[9];
    // Slots 0 to 7 take one to eight channels with as many outputs as inputs; slot 8 is left for
    // one input with two outputs.
    for (int n = 1; n <= 8; ++n)
        configurations[n - 1] = Zorvik::Audio::DSP::CIOConfiguration(n, n);
    configurations[8] = Zorvik::Audio::DSP::CIOConfiguration(1, 2);
    return Zorvik::Audio::DSP::CProcessInfo(9, configurations, 1);
}

} // namespace

const Zorvik::Audio::DSP::IConstFilterProductInfo* CQuilloryFilter::GetProductInfo() const
{
    // Built on the first call and kept until the process ends, so the pointer stays valid for its
    // callers and instances share it.
    static const Zorvik::Audio::DSP::CFilterProductInfo product("Tarnwick Audio", "Tarnwick's Quillory", "2.0",
                                                                "Copyright Tarnwick Audio", "Scripting DSP Filter",
                                                                Zorvik::Audio::DSP::kCategoryUndefined);
    return &product;
}

const Zorvik::Audio::DSP::IProcessInfo* CQuilloryFilter::GetProcessInfo() const
{
    static const Zorvik::Audio::DSP::CProcessInfo defaultInfo = MakeScriptedFilterProcessInfo();
    // The default is shared by the instances without a configuration of their own. The pointer to
    // m_audioConfig's object holds only until that is replaced.
    return m_audioConfig != nullptr ? m_audioConfig.get() : &defaultInfo;
}

bool CQuilloryFilter::ComputeScriptOutputData()
{
    // The call stands left of the && so that it runs even when m_scriptReady is already false; the
    // other way round, one failure would stop the script's later calls here.
    if (m_implementation != nullptr && m_implementation->HasComputeOutputData() && m_parametersInitialised)
        m_scriptReady = m_implementation->ComputeOutputData() && m_scriptReady;
    if (m_descriptionsChanged)
    {
        // This has to come before PublishScriptOutputs: it sets every output value to zero, and
        // the outputs written afterwards fill them again in the same pass.
        m_descriptionsChanged = false;
        PublishDescriptionValues();
    }
    PublishScriptOutputs();
    return true;
}

void CQuilloryFilter::PublishDescriptionValues()
{
    for (int i = 0; i < m_outputValues.GetCount(); ++i)
        m_outputValues.SetValueAt(i, 0.0);
    const IDSPScriptImpl* script = m_implementation.get();
    SetPrivateOutput(1, script != nullptr ? script->GetInputParametersCount() : 0.0);
    SetPrivateOutput(2, script != nullptr ? script->GetOutputParametersCount() : 0.0);
    SetPrivateOutput(m_layout.GetStringsCountIndex(), script != nullptr ? script->GetInputStringsCount() : 0.0);
    const ParameterDescriptions& inputs = m_scriptData.inputDescriptions;
    for (int i = 0; i < inputs.GetCount(); ++i)
    {
        double min = 0.0;
        double max = 0.0;
        double defaultValue = 0.0;
        DescribeSlot(inputs[i], min, max, defaultValue);
        // Each input takes four slots from 3 on, and each output three after them. With two
        // inputs, these fill slots 3 to 10 and the first output starts at 3 + 4 * 2 = 11.
        SetPrivateOutput(3 + 4 * i, min);
        SetPrivateOutput(4 + 4 * i, max);
        SetPrivateOutput(5 + 4 * i, defaultValue);
        SetPrivateOutput(6 + 4 * i, inputs[i].steps != 0 ? inputs[i].steps : 101.0);
    }
    const ParameterDescriptions& outputs = m_scriptData.outputDescriptions;
    const int first = 3 + 4 * inputs.GetCount();
    for (int k = 0; k < outputs.GetCount(); ++k)
    {
        double min = 0.0;
        double max = 0.0;
        double defaultValue = 0.0;
        DescribeSlot(outputs[k], min, max, defaultValue);
        SetPrivateOutput(first + 3 * k, min);
        SetPrivateOutput(first + 3 * k + 1, max);
        SetPrivateOutput(first + 3 * k + 2, defaultValue);
    }
}

// Each script output, in its description's range, becomes a value in the host parameter's range.
// A script that failed later goes on publishing what it last computed; one that never started
// (its initialize refused) computed nothing, whatever its arrays hold: its outputs rest at the
// bottom of their range, as before the first block, so no meter shows a level that is not there.
void CQuilloryFilter::PublishScriptOutputs()
{
    int published = 0;
    if (m_implementation != nullptr && m_implementation->HasOutputParameters())
    {
        const ParameterDescriptions& outputs = m_scriptData.outputDescriptions;
        published = std::min(outputs.GetCount(), m_implementation->GetOutputParametersCount());
        // The smallest of the three counts keeps the index inside the descriptions, the script's
        // outputs and the host's values alike.
        published = std::min(published, m_outputValues.GetCount());
        for (int i = 0; i < published; ++i)
        {
            double value = 0.0;
            const Zorvik::DataModel::Objects::IConstParamInfo* info = m_outputParams.GetAt(i);
            if (info != nullptr && !m_scriptStarted)
                m_outputValues.SetValueAt(i, info->GetMin());
            // An output the script does not give keeps the value published before.
            if (info == nullptr || !m_scriptStarted || !m_implementation->GetOutputParameter(i, value))
                continue;
            const double f = info->GetMin();
            const double g = info->GetMax();
            if (g == f)
                continue;
            // y is the script's units per host unit. For a script range of -60 to 0 and a host
            // range of 0 to 1 it is 60, so a value of -15 gives 45 / 60 = 0.75. An empty script
            // range gives the host's minimum.
            const double y = (outputs[i].max - outputs[i].min) / (g - f);
            const double z = y != 0.0 ? (value - outputs[i].min) / y : 0.0;
            // The host's range may run downwards, and std::clamp needs its lower bound first.
            m_outputValues.SetValueAt(i, std::clamp(z + f, std::min(f, g), std::max(f, g)));
        }
    }
    // Values beyond the published ones go to zero, which is all of them when there is no script or
    // it has no outputs.
    for (int i = published; i < m_outputValues.GetCount(); ++i)
        m_outputValues.SetValueAt(i, 0.0);
}

bool CQuilloryFilter::QueryTailSize()
{
    // Needs an implementation: GetTailSize checks for one before it sends the command.
    m_scriptReady = m_implementation->GetTailSize(m_queriedSamples) && m_scriptReady;
    return true;
}

bool CQuilloryFilter::QueryLatency()
{
    m_scriptReady = m_implementation->GetLatency(m_queriedSamples) && m_scriptReady;
    return true;
}

bool CQuilloryFilter::QueryWantSilence()
{
    m_scriptReady = m_implementation->WantSilence(m_queriedSilence) && m_scriptReady;
    return true;
}

// The queries are const to their callers but ask the script, which may change its state.
int CQuilloryFilter::GetTailSize() const
{
    auto* self = const_cast<CQuilloryFilter*>(this);
    int samples = 0;
    if (self->EnsureParametersInitialised() && m_implementation != nullptr && m_implementation->HasGetTailSize())
    {
        // Taking the flag uses the block's value up: the next query asks the script, unless the
        // flag was set again in between.
        if (self->m_blockTailFresh.exchange(false, std::memory_order_acquire))
            samples = m_blockTail.load(std::memory_order_relaxed);
        else
        {
            // Cleared first, as latency queries use the same field: a script that writes nothing
            // then answers 0 and not an older number.
            self->m_queriedSamples = 0;
            self->RunOnScriptThread(self->m_tailCommand);
            samples = m_queriedSamples;
        }
    }
    // A tail of -1 is passed on as it is; adding a meter's 100 samples would make it 99. Without a
    // script the meter's tail is still counted.
    if (samples != -1 && m_metersActive && m_outputMeter != nullptr)
        samples += m_outputMeter->GetTailSize();
    return samples;
}

int CQuilloryFilter::GetLatency() const
{
    auto* self = const_cast<CQuilloryFilter*>(this);
    if (!self->EnsureParametersInitialised() || m_implementation == nullptr || !m_implementation->HasGetLatency())
        return 0;
    if (self->m_blockLatencyFresh.exchange(false, std::memory_order_acquire))
        return m_blockLatency.load(std::memory_order_relaxed);
    self->m_queriedSamples = 0;
    self->RunOnScriptThread(self->m_latencyCommand);
    return m_queriedSamples;
}

bool CQuilloryFilter::WantSilence()
{
    bool wanted = false;
    // This is the answer for a script without a wantSilence of its own: false only for one that
    // has processSample and no processBlock. While a load is running, or without a script, it
    // stays false and the script is not asked.
    if (!m_scriptRequest.IsLoading() && m_implementation != nullptr)
        wanted = m_implementation->HasProcessBlock() || !m_implementation->HasProcessSample();
    if (!EnsureParametersInitialised() || m_implementation == nullptr || !wanted || !m_implementation->HasWantSilence())
        return wanted;
    m_queriedSilence = false;
    RunOnScriptThread(m_wantSilenceCommand);
    return m_queriedSilence;
}

} // namespace PluginsFilters
