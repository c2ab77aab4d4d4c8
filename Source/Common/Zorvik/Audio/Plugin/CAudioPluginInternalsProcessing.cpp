// The block road of the plug-in internals and the periodic work of its message loop.
//
// For a block of n samples the host wrapper calls, in order: AdvanceMIDIEditTimers(n),
// BeginProcessing, CollectInputChanges(n), the bypass manager inside LockDSPState and
// UnlockDSPState, AdvanceOutputClock(n), CommitInputChanges when changes were collected,
// RunBlockOutputDataStep, EndProcessing. Nothing on that road allocates or waits for the
// editor side: changed items move into the property sets by reference, the input-objects lock
// is held by the editor only for a pointer exchange (and taken by the audio thread only after
// such a hold), the host inputs are read only after one of them took a new value, and the
// output-objects lock is only tried.
// Output texts are copied into storage made beforehand; an output that needs new storage (an
// object, or a text longer than any before) is copied by the message loop's next watchdog tick.
#include "Zorvik/Audio/DSP/IFilter.h"
#include "Zorvik/Audio/DSP/ProcessInfoUtils.h"
#include "Zorvik/Audio/Plugin/AudioObjectConnection.h"
#include "Zorvik/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Zorvik/DataModel/Objects/IRenewablePropertyValue.h"
#include "Zorvik/Core/CAutoLock.h"

#include <algorithm>

namespace Zorvik::Audio::Plugin {

namespace {

// Records the changed items of one kind of input factories into the end set.
template <class Factories, class Values>
bool RecordChangedItems(Factories& factories, Values& values, Containers::IVector<Core::IDirty>& changes)
{
    bool recorded = false;
    for (int i = 0; i < factories.GetCount(); ++i) {
        auto& factory = factories.GetFactory(i);
        if (!factory.IsChanged())
            continue;
        values.SetValueAt(i, factory.GetCurrentItem());
        changes.GetAt(i)->SetDirty();
        factory.ClearChanged();
        recorded = true;
    }
    return recorded;
}

void MarkAllChanged(DSP::CFilterProperties& set)
{
    for (int kind = 0; kind < DSP::kFilterObjectKindsCount; ++kind) {
        Containers::IVector<Core::IDirty>& changes = set.GetChanges(kind);
        for (int i = 0; i < changes.GetCount(); ++i)
            changes.GetAt(i)->SetDirty();
    }
}

// A null object stands for no value and is not copied.
template <class T>
bool HasOutputValue(const T* object)
{
    return object != nullptr;
}

inline bool HasOutputValue(const char*)
{
    return true;
}

template <class T>
const T& OutputValueOf(const T* object)
{
    return *object;
}

inline const char* OutputValueOf(const char* text)
{
    return text;
}

// Copies into each output factory the filter's value whose change marker is set. Without
// allocating, a value that needs new storage keeps its marker and is reported deferred.
template <class Factories, class Values>
void CopyChangedOutputs(Factories& factories, const Values& values, Containers::IVector<Core::IDirty>& changes,
                        bool mayAllocate, bool& deferred)
{
    for (int i = 0; i < factories.GetCount() && i < changes.GetCount() && i < values.GetCount(); ++i) {
        Core::IDirty* flag = changes.GetAt(i);
        if (!flag->IsDirty())
            continue;
        const auto value = values.GetValueAt(i);
        if (HasOutputValue(value)) {
            auto& factory = factories.GetFactory(i);
            if (mayAllocate) {
                factory.StoreValue(OutputValueOf(value));
            } else if (!factory.CopyValueInPlace(OutputValueOf(value))) {
                deferred = true;
                continue;
            }
        }
        flag->ClearDirty();
    }
}

template <class Factories>
void NotifyMarkedOutputs(Factories& factories)
{
    for (int i = 0; i < factories.GetCount(); ++i)
        factories.GetFactory(i).NotifyIfMarked();
}

} // namespace

void CAudioPluginInternalsBase::SetupProcessing(double sampleRate, const DSP::FilterSetupData& setup)
{
    m_blockSeen = true;
    m_processLock.Lock();
    m_processLock.value = true;

    m_sampleRate.SetValue(sampleRate);
    m_maxBlockSize.SetValue(std::max(setup.maxBlockSize, 0));
    m_midiEditLength = static_cast<int>(m_maxBlockSize.GetValue() + sampleRate * 0.5);
    m_properties.Setup(*m_filter, setup.variationsCount);
    m_outputDataSync.SetSampleRate(sampleRate);
    if (setup.applyDefaults)
        LoadDefaultPreset();

    DSP::FilterSetupData filterSetup = setup;
    filterSetup.applyDefaults = false;
    LockDSPState();
    m_filter->Setup(sampleRate, filterSetup);
    UnlockDSPState();
    if (const DSP::IIOConfiguration* config = m_filter->GetIOConfiguration()) {
        m_connectedInputs.SetValue(setup.inputsCount == -1 ? config->GetInputs().GetCount() : setup.inputsCount);
        m_connectedOutputs.SetValue(setup.outputsCount == -1 ? config->GetOutputs().GetCount() : setup.outputsCount);
        m_inputBusses.SetValue(DSP::ProcessInfoUtils::GetInputBussesCount(*config));
        m_outputBusses.SetValue(DSP::ProcessInfoUtils::GetOutputBussesCount(*config));
    }
    m_bypassManager.Setup(m_filter, sampleRate, setup.maxBlockSize);
    m_bypassManager.SetFadeTime(10.0);
    m_inputsApplied = false;
    m_samplesProcessed = false;

    {
        // Values that process audio themselves get the new set-up as a new value: shared
        // values are never changed in place.
        const Core::CAutoLock guard(m_inputObjectsLock);
        CAudioSetup audioSetup;
        FillAudioSetup(audioSetup);
        for (int i = 0; i < m_inputCustomProperties.GetCount(); ++i) {
            auto& factory = m_inputCustomProperties.GetFactory(i);
            auto* item = factory.GetCurrentItem();
            if (item == nullptr || item->GetItem() == nullptr || !IsAudioObject(*item->GetItem()))
                continue;
            DataModel::Objects::IDynamicPropertyValue* clone = item->GetItem()->Clone();
            if (ApplyAudioSetup(*clone, audioSetup))
                factory.AdoptValue(clone);
            else
                delete clone;
        }
    }

    ApplyInputChangesNow();
    LockDSPState();
    m_filter->ComputeOutputData();
    UnlockDSPState();
    CopyOutputsToGUI(true);
    std::fill(m_lastOutputCC.begin(), m_lastOutputCC.end(), -1);

    m_setUp = true;
    m_processLock.Unlock();
    m_blockSeen = true;
}

// The flags are only stored when they change and without a full fence: the watchdog reads them
// later, and the process lock orders everything else.
void CAudioPluginInternalsBase::BeginProcessing()
{
    m_blockSeen.store(true, std::memory_order_release);
    m_processLock.Lock();
    if (!m_processLock.value.load(std::memory_order_relaxed))
        m_processLock.value = true;
}

// The unlock is the block's last touch: a close waits for it, then frees the instance.
void CAudioPluginInternalsBase::EndProcessing()
{
    m_blockSeen.store(true, std::memory_order_release);
    m_processLock.Unlock();
}

void CAudioPluginInternalsBase::Reset()
{
    m_blockSeen = true;
    m_processLock.Lock();
    m_processLock.value = true;
    LockDSPState();
    m_filter->Suspend();
    UnlockDSPState();
    m_processLock.Unlock();
    m_blockSeen = true;
}

bool CAudioPluginInternalsBase::MayHaveInputChanges() const
{
    const bool hostInputsRaised =
        m_hostInputs != nullptr && (m_hostInputsChanged == nullptr || m_hostInputsChanged->IsRaised());
    return !m_inputsApplied || hostInputsRaised || m_inputObjectsLock.IsChanged();
}

DSP::CFilterProperties* CAudioPluginInternalsBase::RecordInputChanges()
{
    DSP::CFilterProperties& end = m_properties.GetEndSet();
    bool recorded = false;
    // The end set holds the host inputs' values since the last look, unless a set-up resized it
    // since (inputs not applied): only a raised flag can bring new ones.
    const bool lookAtHostInputs =
        m_hostInputs != nullptr && (m_hostInputsChanged == nullptr || m_hostInputsChanged->Take() || !m_inputsApplied);
    if (lookAtHostInputs) {
        Containers::IValueVector<double>& params = end.GetParamsValues();
        Containers::IVector<Core::IDirty>& changes = end.GetChanges(DSP::kKindParams);
        const int count = std::min(params.GetCount(), m_hostInputs->GetCount() - 1);
        for (int i = 0; i < count; ++i) {
            const double value = m_hostInputs->GetAt(i + 1)->GetValue();
            if (value != params.GetValueAt(i)) {
                params.SetValueAt(i, value);
                changes.GetAt(i)->SetDirty();
                recorded = true;
            }
        }
    }
    // Only a factory's release of the lock can bring new items: no lock at the other blocks.
    if (m_inputObjectsLock.TakeChanged() && HasInputObjects()) {
        const Core::CAutoLock guard(m_inputObjectsLock.GetLock());
        recorded = RecordChangedItems(m_inputStrings, end.GetStringsValues(), end.GetChanges(DSP::kKindStrings)) || recorded;
        recorded = RecordChangedItems(m_inputCurves, end.GetCurvesValues(), end.GetChanges(DSP::kKindCurves)) || recorded;
        recorded =
            RecordChangedItems(m_inputSurfaces, end.GetSurfacesValues(), end.GetChanges(DSP::kKindSurfaces)) || recorded;
        recorded = RecordChangedItems(m_inputCustomProperties, end.GetCustomPropertiesValues(),
                                      end.GetChanges(DSP::kKindCustomProperties)) ||
                   recorded;
    }
    if (!m_inputsApplied) {
        MarkAllChanged(end);
        return &end;
    }
    return recorded ? &end : nullptr;
}

const DSP::IConstFilterPropertiesVariations* CAudioPluginInternalsBase::CollectInputChanges(int samplesCount)
{
    const DSP::IConstFilterPropertiesVariations* result = nullptr;
    // The usual block: its flags are read without taking them, and nothing more is looked at.
    if (MayHaveInputChanges() && RecordInputChanges() != nullptr) {
        if (m_samplesProcessed) {
            m_properties.GetStartSet().ClearChanges();
            m_properties.ComputeVariations(samplesCount);
        } else {
            // The first block after a set-up starts from the new values at once.
            m_properties.Commit(false);
        }
        result = &m_properties;
    }
    m_samplesProcessed = m_samplesProcessed || samplesCount > 0;
    return result;
}

void CAudioPluginInternalsBase::ApplyInputChangesNow()
{
    if (DSP::CFilterProperties* end = RecordInputChanges()) {
        m_inputsApplied = true;
        LockDSPState();
        m_filter->UpdateInputs(*end);
        UnlockDSPState();
    }
    m_properties.Commit(true);
}

void CAudioPluginInternalsBase::LockDSPState()
{
    if (m_hasDSPState)
        m_dspStateLock.Lock();
}

void CAudioPluginInternalsBase::UnlockDSPState()
{
    if (m_hasDSPState)
        m_dspStateLock.Unlock();
}

void CAudioPluginInternalsBase::AdvanceOutputClock(int samplesCount)
{
    if (m_filterOutputSync == nullptr)
        m_outputDataSync.Advance(samplesCount);
    AdvanceMIDIEditTimers(samplesCount);
}

bool CAudioPluginInternalsBase::IsOutputDataReady()
{
    return m_filterOutputSync != nullptr ? m_filterOutputSync->IsReady() : m_outputDataSync.IsReady();
}

void CAudioPluginInternalsBase::AcknowledgeOutputData()
{
    if (m_filterOutputSync != nullptr)
        m_filterOutputSync->Acknowledge();
    else
        m_outputDataSync.Acknowledge();
}

void CAudioPluginInternalsBase::SetOutputDataRate(double rate)
{
    if (m_filterOutputSync != nullptr)
        m_filterOutputSync->SetRate(rate);
    else
        m_outputDataSync.SetRate(rate);
}

bool CAudioPluginInternalsBase::CopyOutputsToGUI(bool force)
{
    const bool copied = CopyOutputs(force, force);
    NotifyCopiedOutputs();
    return copied;
}

// Without mayAllocate (the audio thread), values that need new storage are left to the message
// loop (RunDeferredOutputCopy). The listeners of what was copied are told by
// NotifyCopiedOutputs, after the output-objects lock is released.
bool CAudioPluginInternalsBase::CopyOutputs(bool force, bool mayAllocate)
{
    const Containers::IConstValueVector<double>& privateValues = m_filter->GetPrivateOutputParamValues();
    // A value the capture already holds is not set again: each set takes the capture's lock, and
    // a filter publishes hundreds of values of which few change between two steps.
    for (int i = 0; i < m_outputParamCaptures.GetCount() && i < privateValues.GetCount(); ++i) {
        DataModel::Objects::CMTCaptureParam& capture = m_outputParamCaptures.GetVector()[i];
        const double value = privateValues.GetValueAt(i);
        if (capture.GetValue() != value)
            capture.SetValue(value);
    }

    if (m_outputStrings.GetCount() + m_outputCurves.GetCount() + m_outputSurfaces.GetCount() +
            m_outputCustomProperties.GetCount() == 0)
        return true;
    if (force)
        m_outputObjectsLock.Lock();
    else if (!m_outputObjectsLock.TryLock())
        return false;

    LockDSPState();
    m_filter->RefreshOutputObjects();
    UnlockDSPState();
    bool deferred = false;
    CopyChangedOutputs(m_outputStrings, m_filter->GetOutputStringValues(), m_filter->GetOutputStringChanges(),
                       mayAllocate, deferred);
    CopyChangedOutputs(m_outputCurves, m_filter->GetOutputCurveValues(), m_filter->GetOutputCurveChanges(), mayAllocate,
                       deferred);
    CopyChangedOutputs(m_outputSurfaces, m_filter->GetOutputSurfaceValues(), m_filter->GetOutputSurfaceChanges(),
                       mayAllocate, deferred);
    CopyChangedOutputs(m_outputCustomProperties, m_filter->GetOutputCustomPropertyValues(),
                       m_filter->GetOutputCustomPropertyChanges(), mayAllocate, deferred);
    // Every copy runs under the process lock, so no other copy changes the flag meanwhile.
    if (deferred && !m_outputCopyDeferred)
        m_outputsWanted.Raise();
    m_outputCopyDeferred = deferred;
    m_outputObjectsLock.Unlock();
    return true;
}

void CAudioPluginInternalsBase::NotifyCopiedOutputs()
{
    NotifyMarkedOutputs(m_outputStrings);
    NotifyMarkedOutputs(m_outputCurves);
    NotifyMarkedOutputs(m_outputSurfaces);
    NotifyMarkedOutputs(m_outputCustomProperties);
}

// On the message loop, between two blocks: the copies the audio thread could not make without
// allocating. A block that arrives meanwhile waits for the process lock, as for the watchdog.
void CAudioPluginInternalsBase::RunDeferredOutputCopy()
{
    if (!m_outputCopyDeferred || !m_processLock.TryLock())
        return;
    if (m_filter != nullptr)
        CopyOutputs(false, true);
    m_processLock.Unlock();
    // Blocks need not wait for the listeners.
    NotifyCopiedOutputs();
}

void CAudioPluginInternalsBase::RunBlockOutputDataStep(Core::ICommand* hostStep)
{
    if (IsOutputDataReady()) {
        AcknowledgeOutputData();
        LockDSPState();
        m_filter->ComputeOutputData();
        UnlockDSPState();
        if (hostStep != nullptr)
            hostStep->Execute();
        m_guiCopyPending = !CopyOutputsToGUI(false);
    }
    if (m_guiCopyPending)
        m_guiCopyPending = !CopyOutputsToGUI(false);
}

void CAudioPluginInternalsBase::RunOutputDataStep()
{
    if (IsOutputDataReady()) {
        AcknowledgeOutputData();
        ApplyInputChangesNow();
        LockDSPState();
        m_filter->ComputeOutputData();
        UnlockDSPState();
        if (Core::ICommand* command = m_hostOutputCommand.load())
            command->Execute();
        m_guiCopyPending = !CopyOutputs(false, true);
    }
    if (m_guiCopyPending)
        m_guiCopyPending = !CopyOutputs(false, true);
    NotifyCopiedOutputs();
}

// With the editor closed on the instance's own loop, nobody but a host reading outputs needs
// the idle output step (and each step calls the filter's script): the watchdog then runs only
// when asked, and keeps asking itself a period later until its work is done.
bool CAudioPluginInternalsBase::RunWatchdog()
{
    if (!IsWatchdogFlagged()) {
        LookForIdleOutputs();
        return true;
    }
    if (m_outputsWanted.Take() && !LookForIdleOutputs())
        m_outputsWanted.Raise();
    return true;
}

bool CAudioPluginInternalsBase::LookForIdleOutputs()
{
    if (!m_setUp)
        return true;
    if (m_readingState)
        return false;
    RunDeferredOutputCopy();
    if (m_hostOutputCommand.load() == nullptr)
        return !m_outputCopyDeferred;
    const int counted = CountLookMilliseconds(m_watchdogPeriod);
    if (m_blockSeen.exchange(false)) {
        m_idleMilliseconds = 0;
    } else if (m_processLock.value) {
        m_idleMilliseconds += counted;
        if (m_idleMilliseconds >= 1500 && m_processLock.TryLock()) {
            m_idleMilliseconds = 0;
            m_processLock.value = false;
            m_processLock.Unlock();
        }
    } else {
        m_idleMilliseconds = 0;
    }

    if (m_processLock.value || !m_processLock.TryLock())
        return false;
    if (m_processLock.value) {
        m_processLock.Unlock();
        return false;
    }
    AdvanceOutputClock(static_cast<int>(m_sampleRate.GetValue() * counted / 1000.0));
    RunOutputDataStep();
    // Read before the lock goes: the next block writes it.
    const bool copied = !m_guiCopyPending;
    m_processLock.Unlock();
    return copied && !m_outputCopyDeferred && !m_midiEditRunning.IsRaised();
}

// Looks are not all a period apart: the first one after the period changed comes as soon as it is
// asked for, and a loop may run one late.
int CAudioPluginInternalsBase::CountLookMilliseconds(int period)
{
    const std::int64_t now = m_timers->GetMilliseconds();
    const std::int64_t elapsed = m_lastLookMilliseconds < 0 ? 0 : now - m_lastLookMilliseconds;
    m_lastLookMilliseconds = now;
    return static_cast<int>(std::clamp<std::int64_t>(elapsed, 0, period));
}

bool CAudioPluginInternalsBase::RunProgramChangeTimer()
{
    m_programChangeRaised.Take();
    int pending = 1;
    if (!m_options.guiThreadProgramChanges && m_programChangePending.compare_exchange_strong(pending, 0))
        SelectPresetByProgramChange(m_programBank, m_program);
    return true;
}

bool CAudioPluginInternalsBase::RunReleaseTimer()
{
    m_releaseRaised.Take();
    auto release = [](auto& factories) {
        for (int i = 0; i < factories.GetCount(); ++i)
            factories.GetFactory(i).ReleaseRetiredValues();
    };
    release(m_inputStrings);
    release(m_inputCurves);
    release(m_inputSurfaces);
    if (!m_options.guiThreadCustomProperties)
        release(m_inputCustomProperties);
    // What the audio side still holds is looked at again a period later.
    if (HasRetiredInputValues())
        m_releaseRaised.Raise();
    return true;
}

bool CAudioPluginInternalsBase::RequestRelease()
{
    m_releaseRaised.Raise();
    // A new input value may hold a running plug-in.
    m_renewalWanted.Raise();
    return true;
}

bool CAudioPluginInternalsBase::HasRetiredInputValues()
{
    auto hasRetired = [](auto& factories) {
        for (int i = 0; i < factories.GetCount(); ++i)
            if (factories.GetFactory(i).GetRetiredCount() > 0)
                return true;
        return false;
    };
    return hasRetired(m_inputStrings) || hasRetired(m_inputCurves) || hasRetired(m_inputSurfaces)
        || (!m_options.guiThreadCustomProperties && hasRetired(m_inputCustomProperties));
}

bool CAudioPluginInternalsBase::RunGUIThreadCommand()
{
    if (m_options.guiThreadCustomProperties) {
        RenewCustomPropertyValues();
        for (int i = 0; i < m_inputCustomProperties.GetCount(); ++i) {
            auto& factory = m_inputCustomProperties.GetFactory(i);
            factory.RestrictToThisThread();
            factory.ReleaseRetiredValues();
        }
    }
    int pending = 1;
    if (m_options.guiThreadProgramChanges && m_programChangePending.compare_exchange_strong(pending, 0))
        SelectPresetByProgramChange(m_programBank, m_program);
    return true;
}

bool CAudioPluginInternalsBase::RunRenewalTimer()
{
    m_renewalWanted.Take();
    bool watched = false;
    if (!m_options.guiThreadCustomProperties)
        watched = RenewCustomPropertyValues();
    // The editor keeps values of its own while no window shows them.
    if (m_gui != nullptr)
        watched = m_gui->RenewStateValues() || watched;
    // Values that may still go bad are looked at again a period later.
    if (watched)
        m_renewalWanted.Raise();
    return true;
}

bool CAudioPluginInternalsBase::RenewCustomPropertyValues()
{
    bool mayGoBad = false;
    for (int i = 0; i < m_inputCustomProperties.GetCount(); ++i) {
        auto& factory = m_inputCustomProperties.GetFactory(i);
        auto* item = factory.TakeCurrentItem();
        if (item == nullptr)
            continue;
        const auto* renewable = DataModel::Objects::FindRenewable(item->GetItem());
        DataModel::Objects::IDynamicPropertyValue* renewed =
            renewable != nullptr ? renewable->MakeRenewedValue() : nullptr;
        if (renewed != nullptr)
            factory.ReplaceItem(item, renewed);
        else
            mayGoBad = mayGoBad || (renewable != nullptr && renewable->MayGoBad());
        // Never the last reference: the factory holds the item, current or retired.
        item->Release();
    }
    return mayGoBad;
}

} // namespace Zorvik::Audio::Plugin
