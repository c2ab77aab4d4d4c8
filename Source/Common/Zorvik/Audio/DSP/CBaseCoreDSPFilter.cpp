/*
 * Runs the parts of a filter's life that do not depend on its sound: copying, set-up, normal
 * blocks and silent blocks. Setup picks the configuration, settles the channel counts and ends in
 * Reset; after that blocks come in through Process or ProcessSilence, and both lead to OnProcess.
 * The two share a count of silent samples and a flag for processed sound: Process restarts the
 * count and raises the flag, ProcessSilence reads both to decide whether the tail still needs the
 * filter to run. Outputs that a filter does not provide are answered with empty lists.
 */
#include "Zorvik/Audio/DSP/CBaseCoreDSPFilter.h"

#include "Zorvik/Audio/DSP/CEmptyStream.h"
#include "Zorvik/Audio/DSP/CFilterProperties.h"
#include "Zorvik/Audio/DSP/EmptyFilterVectors.h"
#include "Zorvik/Audio/DSP/StreamFunctions.h"

#include <algorithm>
#include <limits>

namespace Zorvik::Audio::DSP {

namespace {

// Sizes the target to the source first, shrinking it if needed, so that every index assigned in
// the loop exists on both sides.
template <class TList>
void CopyFilterInfos(TList& target, const TList& source)
{
    target.GetVector().Resize(source.GetCount(), true);
    for (int i = 0; i < source.GetCount(); ++i)
        target.GetVector()[i].Assign(source.GetVector()[i]);
}

// A negative request means every available channel, and a larger one is cut down. With 2
// available, -1 gives 2, 6 gives 2 and 1 gives 1.
int ClampFilterChannelCount(int requested, int available)
{
    return std::min(requested < 0 ? available : requested, available);
}

} // namespace

// The running state is copied along with the descriptions, so a copy taken in the middle of a tail
// goes on from the same silent sample count.
CBaseCoreDSPFilter::CBaseCoreDSPFilter(const CBaseCoreDSPFilter& other)
    : m_sampleRate(other.m_sampleRate),
      m_tailSize(other.m_tailSize),
      m_latency(other.m_latency),
      m_bypassed(other.m_bypassed),
      m_inputsCount(other.m_inputsCount),
      m_outputsCount(other.m_outputsCount),
      m_silentSamplesCount(other.m_silentSamplesCount),
      m_audioProcessed(other.m_audioProcessed),
      m_ioConfigurationIndex(other.m_ioConfigurationIndex)
{
    CopyFilterInfos(m_inputParams, other.m_inputParams);
    CopyFilterInfos(m_inputStrings, other.m_inputStrings);
    CopyFilterInfos(m_inputCurves, other.m_inputCurves);
    CopyFilterInfos(m_inputSurfaces, other.m_inputSurfaces);
    CopyFilterInfos(m_inputCustomProperties, other.m_inputCustomProperties);
    CopyFilterInfos(m_outputParams, other.m_outputParams);
    CopyFilterInfos(m_privateOutputParams, other.m_privateOutputParams);
    CopyFilterInfos(m_outputStrings, other.m_outputStrings);
    CopyFilterInfos(m_outputCurves, other.m_outputCurves);
    CopyFilterInfos(m_outputSurfaces, other.m_outputSurfaces);
    CopyFilterInfos(m_outputCustomProperties, other.m_outputCustomProperties);
}

void CBaseCoreDSPFilter::Setup(double sampleRate, const FilterSetupData& setup)
{
    // Stored before the lookup below, because GetIOConfiguration reads it through
    // GetIOConfigurationIndex. Without process info both channel counts end up 0.
    m_ioConfigurationIndex = setup.ioConfigurationIndex;
    const IIOConfiguration* configuration = GetIOConfiguration();
    const int inputs = configuration != nullptr ? configuration->GetInputs().GetCount() : 0;
    const int outputs = configuration != nullptr ? configuration->GetOutputs().GetCount() : 0;
    m_inputsCount = ClampFilterChannelCount(setup.inputsCount, inputs);
    m_outputsCount = ClampFilterChannelCount(setup.outputsCount, outputs);
    m_sampleRate = sampleRate;
    // The hook comes after the sample rate and channel counts are stored and before the defaults
    // are applied, so parameter handlers can rely on what it prepared.
    OnSetup(setup);
    if (setup.applyDefaults) {
        CFilterProperties defaults;
        defaults.Initialize(*this);
        UpdateInputs(defaults);
    }
    m_silentSamplesCount = 0;
    m_audioProcessed = false;
    Reset();
}

void CBaseCoreDSPFilter::UpdateInputs(const IConstFilterProperties& properties)
{
    if (properties.HasChanges(kKindParams))
        OnInputParamsChanged(properties.GetParamsValues());
}

// An index outside the list, -1 included, falls back to the process info itself, which is the main
// configuration. The result is null only when there is no process info or the list returns null.
const IIOConfiguration* CBaseCoreDSPFilter::GetIOConfiguration() const
{
    const IProcessInfo* info = GetProcessInfo();
    if (info == nullptr)
        return nullptr;
    const int index = GetIOConfigurationIndex();
    if (index >= 0 && index < info->GetConfigurations().GetCount())
        return info->GetConfigurations().GetAt(index);
    return info;
}

void CBaseCoreDSPFilter::Process(const FilterProcessData& data)
{
    m_silentSamplesCount = 0;
    // A block without samples does not count as sound, but a flag already raised stays up until
    // the next Setup.
    m_audioProcessed = m_audioProcessed || data.samplesCount > 0;
    if (data.inputs != nullptr && data.outputs != nullptr)
        OnPrepareProcess(data.inputs, data.outputs, data.samplesCount, data.variations);
    // Reached even when either stream list is null and the prepare hook was left out, so an
    // override has to check the lists it uses.
    OnProcess(data);
}

// Returns true when OnProcess ran and false when the block was skipped. Without outputs it returns
// at once and the block's samples are not added to the silent count.
bool CBaseCoreDSPFilter::ProcessSilence(const FilterProcessData& data)
{
    if (data.outputs == nullptr)
        return false;
    const int tail = GetTailSize();
    // Decided on the count before this block is added. With a tail of 1000 and blocks of 512, the
    // first two silent blocks see 0 and 512 and run; the third sees 1024 and is skipped.
    const bool run = tail < 0 || (m_silentSamplesCount < tail && m_audioProcessed) || WantSilence();
    const std::int64_t samples = std::max(data.samplesCount, 0);
    // The count stops at the largest 64-bit value instead of overflowing, which matters for a
    // filter that is left on silence without end.
    const std::int64_t room = std::numeric_limits<std::int64_t>::max() - m_silentSamplesCount;
    m_silentSamplesCount += std::min(samples, room);
    if (!run) {
        // The input values still apply, so the filter is up to date when sound comes back.
        if (data.variations != nullptr)
            UpdateInputs(data.variations->GetStartProperties());
        // Called between the start and end values, so the hook sees the values the block began
        // with, and the later update leaves the filter at those it ended with.
        OnSilenceSkipped(data.samplesCount);
        ClearStreams(*data.outputs);
        if (data.variations != nullptr)
            UpdateInputs(data.variations->GetEndProperties());
        return false;
    }
    const IIOConfiguration* configuration = GetIOConfiguration();
    CEmptyStreams silence(configuration != nullptr ? configuration->GetInputs().GetCount() : 0, data.samplesCount);
    // A copy of the block data takes the silent inputs, so the caller's record stays as it was.
    // The silent list lives on the stack, so OnProcess must not keep a pointer to it.
    FilterProcessData silent = data;
    silent.inputs = &silence;
    OnPrepareProcess(&silence, data.outputs, data.samplesCount, data.variations);
    OnProcess(silent);
    return true;
}

void CBaseCoreDSPFilter::ComputeOutputData()
{
    OnComputeOutputData();
    OnOutputDataComputed();
}

// This getter and those below are defaults for filters without such outputs. A filter that fills
// the matching description list should override them, or its descriptions have no values behind
// them.
const Containers::IConstValueVector<double>& CBaseCoreDSPFilter::GetOutputParamValues() const
{
    return TEmptyValueVector<double>::GetInstance();
}

const Containers::IConstValueVector<double>& CBaseCoreDSPFilter::GetPrivateOutputParamValues() const
{
    return TEmptyValueVector<double>::GetInstance();
}

const Containers::IConstValueVector<const char*>& CBaseCoreDSPFilter::GetOutputStringValues() const
{
    return TEmptyValueVector<const char*>::GetInstance();
}

const Containers::IConstValueVector<const Math::IFunction*>& CBaseCoreDSPFilter::GetOutputCurveValues() const
{
    return TEmptyValueVector<const Math::IFunction*>::GetInstance();
}

const Containers::IConstValueVector<const Math::IBinaryFunction*>& CBaseCoreDSPFilter::GetOutputSurfaceValues() const
{
    return TEmptyValueVector<const Math::IBinaryFunction*>::GetInstance();
}

const Containers::IConstValueVector<const DataModel::Objects::IDynamicPropertyValue*>&
CBaseCoreDSPFilter::GetOutputCustomPropertyValues() const
{
    return TEmptyValueVector<const DataModel::Objects::IDynamicPropertyValue*>::GetInstance();
}

IFilter::ChangeFlags& CBaseCoreDSPFilter::GetOutputStringChanges()
{
    return TEmptyVector<Core::IDirty>::GetInstance();
}

IFilter::ChangeFlags& CBaseCoreDSPFilter::GetOutputCurveChanges()
{
    return TEmptyVector<Core::IDirty>::GetInstance();
}

IFilter::ChangeFlags& CBaseCoreDSPFilter::GetOutputSurfaceChanges()
{
    return TEmptyVector<Core::IDirty>::GetInstance();
}

IFilter::ChangeFlags& CBaseCoreDSPFilter::GetOutputCustomPropertyChanges()
{
    return TEmptyVector<Core::IDirty>::GetInstance();
}

} // namespace Zorvik::Audio::DSP
