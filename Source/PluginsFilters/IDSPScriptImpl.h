#pragma once

#include "PluginsFilters/CQuilloryFilter.h"

namespace Zorvik::Core {
class IMessageLog;
}

namespace PluginsFilters {

// One loaded DSP script, AngelScript source or a native module, behind the filter. An entry
// point the script does not have makes its call succeed without doing anything. The filter
// calls it in its worker's turn when RunsOnWorkerThread says so (on the calling thread when that
// thread can keep the script's data for its calls, else on the worker), else on the calling
// thread with no turn.
class CQuilloryFilter::IDSPScriptImpl {
public:
    virtual bool Load(const char* path, Zorvik::Core::IMessageLog* log) = 0;
    // Whether a set-up change can start this script over without building it again: it was
    // built, no call of it was stopped and its files still read as they did.
    virtual bool CanLoadAgain() const = 0;
    // Starts the script over for the set-up now in the script data, as a load of the same files
    // would, after Shutdown: fresh globals, initialisation, descriptions. Same result as Load.
    virtual bool LoadAgain(Zorvik::Core::IMessageLog* log) = 0;
    // The log the later calls write to, which Load and LoadAgain set.
    virtual void SetLog(Zorvik::Core::IMessageLog* log) = 0;
    virtual bool RunsOnWorkerThread() const = 0;
    // Whether its deletion unloads a library (a native module).
    virtual bool HoldsLibrary() const = 0;
    virtual bool HasProcessBlock() const = 0;
    virtual bool HasProcessSample() const = 0;
    virtual bool HasComputeOutputData() const = 0;
    virtual bool UsesTransport() const = 0;
    virtual bool HasUpdateInputParametersForBlock() const = 0;
    virtual bool HasReset() const = 0;
    virtual bool HasGetTailSize() const = 0;
    virtual bool HasGetLatency() const = 0;
    virtual bool HasWantSilence() const = 0;
    virtual int GetInputParametersCount() const = 0;
    virtual int GetInputStringsCount() const = 0;
    virtual int GetOutputParametersCount() const = 0;
    virtual bool HasOutputParameters() const = 0;
    virtual bool GetOutputParameter(int index, double& value) const = 0;
    virtual bool Reset() = 0;
    virtual bool UpdateInputs() = 0;
    virtual bool UpdateInputParameters() = 0;
    virtual bool CountInputParameters() = 0;
    virtual bool GetTailSize(int& samples) = 0;
    virtual bool GetLatency(int& samples) = 0;
    virtual bool WantSilence(bool& wanted) = 0;
    virtual bool ComputeOutputData() = 0;
    virtual bool UpdateInputParametersForBlock() = 0;
    virtual bool ProcessBlock(const Zorvik::Audio::DSP::FilterProcessData& data) = 0;
    virtual bool BeginSampleProcessing() = 0;
    // Reads the frame's inputs, runs the script and writes its outputs; false when the script
    // can run no more (a native module that failed), not for a script's frame that failed.
    virtual bool ProcessSample(SampleFrame& frame) = 0;
    // Frees what the calling thread keeps for the script's calls: the filter's worker keeps
    // it, other threads that called release it after each call.
    virtual void ReleaseCallingThreadData() = 0;
    // True when the calling thread can run the script's calls without allocating for them:
    // what it needs is kept already or, when asked to make it, made now from what
    // PutThreadDataAside prepared. False with nothing prepared left. Never allocates, never
    // waits, makes no system call.
    virtual bool KeepCallingThreadData(bool makeWhenMissing) = 0;
    // Hands what the calling thread kept back to those PutThreadDataAside prepared, once its
    // call is over, so that a thread that ends leaves nothing behind. Never allocates, never
    // waits, makes no system call.
    virtual void GiveBackCallingThreadData() {}
    // Prepares, off the audio thread, what one more thread needs to keep its data.
    virtual void PutThreadDataAside() = 0;
    // Stops the call running on another thread as soon as it can; it then fails.
    virtual void AbortCall() = 0;
    // Undoes AbortCall after the call succeeded all the same (the abort came as it ended): the
    // script runs on as if it had not come, its shutdown included.
    virtual void ForgetAbort() = 0;
    // Runs the script's shutdown entry point, once; the filter calls it under its watchdog
    // before deleting the implementation.
    virtual void Shutdown() = 0;
    // Frees what the script holds (its globals and objects, whose destructors are script code),
    // once; the filter calls it under its watchdog, after Shutdown, before deleting the
    // implementation.
    virtual void ReleaseScript() = 0;
    // Releases everything. An AngelScript script's shutdown runs here when Shutdown was not
    // called; a native module's never does (no call into it stands in a destructor).
    virtual ~IDSPScriptImpl() = default;
};

} // namespace PluginsFilters
