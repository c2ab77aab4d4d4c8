#pragma once

#include "PluginsFilters/CQuilloryNativeFailure.h"
#include "PluginsFilters/IDSPScriptImpl.h"
#include "PluginsFilters/QuilloryNativeModule.h"
#include "Platform/System/HostCancellation.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/System/ModuleFunctions.h"

#include <atomic>
#include <exception>
#include <string>
#include <vector>

namespace PluginsFilters {

// The elements of an array a module exports; none when the module gave no storage for them.
template <class TRecord>
int CountNativeArray(const TRecord* array)
{
    return array != nullptr && array->values != nullptr ? static_cast<int>(array->count) : 0;
}

// A DSP script compiled to a native module. The module is loaded from a copy in memory, so the
// file itself can be rebuilt and loaded again while an instance runs, and no copy outlives the
// process however it ends. A module without "processSample" and "processBlock" fails to load. A
// module with "processBlock" (and without "processSample") runs on the filter's worker; otherwise
// every call runs on the thread that calls the filter. Every call into the module is guarded: an
// exception out of an entry, or a thread's end unwinding out of it, fails the call and the module,
// which is called no more (its shutdown included) and is told in the log with the entry and the
// reason; a thread's end goes on unwinding.
class CQuilloryFilter::CNativeImpl : public CQuilloryFilter::IDSPScriptImpl {
public:
    explicit CNativeImpl(ScriptData& data);
    CNativeImpl(const CNativeImpl&) = delete;
    CNativeImpl& operator=(const CNativeImpl&) = delete;
    // Unloads the module with its copy. Its shutdown runs only through Shutdown: a call into the
    // module is no place for a destructor, through which a thread's end cannot pass.
    ~CNativeImpl() override;

    bool Load(const char* path, Zorvik::Core::IMessageLog* log) override;
    // A native module is loaded again from its file: nothing is built that could be kept.
    bool CanLoadAgain() const override { return false; }
    bool LoadAgain(Zorvik::Core::IMessageLog*) override { return false; }
    void SetLog(Zorvik::Core::IMessageLog* log) override { m_log = log; }
    bool RunsOnWorkerThread() const override { return HasProcessBlock(); }
    bool HoldsLibrary() const override { return true; }
    bool HasProcessBlock() const override { return m_processBlock != nullptr; }
    bool HasProcessSample() const override { return m_processSample != nullptr; }
    bool HasComputeOutputData() const override { return m_computeOutputData != nullptr; }
    bool UsesTransport() const override { return HasUpdateInputParametersForBlock(); }
    bool HasUpdateInputParametersForBlock() const override { return m_updateForBlock != nullptr; }
    bool HasReset() const override { return m_reset != nullptr; }
    bool HasGetTailSize() const override { return m_getTailSize != nullptr; }
    bool HasGetLatency() const override { return m_getLatency != nullptr; }
    bool HasWantSilence() const override { return m_wantSilence != nullptr; }
    int GetInputParametersCount() const override;
    int GetInputStringsCount() const override;
    int GetOutputParametersCount() const override;
    bool HasOutputParameters() const override { return m_outputParameters != nullptr; }
    bool GetOutputParameter(int index, double& value) const override;
    bool Reset() override;
    bool UpdateInputs() override;
    bool UpdateInputParameters() override;
    bool CountInputParameters() override;
    bool GetTailSize(int& samples) override;
    bool GetLatency(int& samples) override;
    bool WantSilence(bool& wanted) override;
    bool ComputeOutputData() override;
    bool UpdateInputParametersForBlock() override;
    bool ProcessBlock(const Zorvik::Audio::DSP::FilterProcessData& data) override;
    bool BeginSampleProcessing() override;
    bool ProcessSample(SampleFrame& frame) override;
    // Machine code cannot be stopped from outside: a call that runs too long ends when it ends.
    void ReleaseCallingThreadData() override {}
    bool KeepCallingThreadData(bool) override { return true; }
    void PutThreadDataAside() override {}
    // The watchdog's abort stops nothing here. A shutdown still running then holds its thread
    // for good: that is told once, naming the module, on standard error and in the plug-in's log.
    void AbortCall() override;
    void ForgetAbort() override {}
    void Shutdown() override;
    // A native module's memory is its own: nothing of it runs when the module is unloaded.
    void ReleaseScript() override {}

private:
    // One MIDI queue as a module sees it, with the events the host keeps for it.
    struct CMidiQueue {
        QvyNativeMidiQueue record{};
        std::vector<QvyNativeMidiEvent> events;

        CMidiQueue();
        // Points the record at the events.
        void Publish();
        void Clear();
    };

    static void HostPrint(void* host, const char* text);
    static void PushMidiEvent(QvyNativeMidiQueue* queue, const QvyNativeMidiEvent* event);

    bool LoadCopy(const char* path);
    void Log(const char* error);
    // Runs a call into the module's entry (a static text); false, without running it, once the
    // module failed, and false when it fails now.
    template <class TCall>
    bool CallEntry(const char* entry, TCall&& call);
    // Keeps the module's first failure and logs it.
    void RecordFailure(const char* entry, const char* reason, bool threadEnded);
    bool CanProcess();
    void WriteDataExports();
    bool RunInitialize();
    void BindFunctions();
    void ReadModuleTexts();
    void BindArrays();
    void ReadDescriptions();
    template <class T>
    T* FindExport(const char* name) const;
    int GetIOSampleCount() const;
    void FillTransport(const Zorvik::Audio::DSP::ITransportInfo& transport);
    void FillBlockChannels(const Zorvik::Audio::DSP::FilterProcessData& data);

    ScriptData& m_data;
    Zorvik::Core::IMessageLog* m_log = nullptr;
    // The module's file, as loaded, for what is told of a shutdown that does not return.
    std::string m_modulePath;
    // Set while "shutdown" runs, read by the watchdog's thread; and whether its hang was told.
    std::atomic<bool> m_shuttingDown{false};
    std::atomic<bool> m_hangTold{false};
    CQuilloryNativeFailure m_failure;
    Zorvik::System::ModuleHandle m_module = nullptr;

    void (*m_processSample)(double*) = nullptr;
    void (*m_processBlock)(QvyNativeBlockData*) = nullptr;
    void (*m_computeOutputData)() = nullptr;
    void (*m_updateInputParameters)() = nullptr;
    void (*m_updateForBlock)(const QvyNativeTransportInfo*) = nullptr;
    void (*m_reset)() = nullptr;
    std::int32_t (*m_getTailSize)() = nullptr;
    std::int32_t (*m_getLatency)() = nullptr;
    bool (*m_wantSilence)() = nullptr;
    void (*m_shutdown)() = nullptr;

    QvyNativeDoubleArray* m_inputParameters = nullptr;
    QvyNativeTextArray* m_inputStrings = nullptr;
    QvyNativeDoubleArray* m_outputParameters = nullptr;

    std::vector<double> m_ioSample;
    std::vector<std::vector<double>> m_channels;
    std::vector<double*> m_channelPointers;
    std::vector<double> m_beginValues;
    std::vector<double> m_endValues;
    CMidiQueue m_inputQueue;
    CMidiQueue m_outputQueue;
    QvyNativeTransportInfo m_transport{};
    QvyNativeBlockData m_block{};
    // The texts "inputStrings" points at, one per element.
    std::vector<std::string> m_hostTexts;
};

template <class TCall>
bool CQuilloryFilter::CNativeImpl::CallEntry(const char* entry, TCall&& call)
{
    if (m_failure.HasFailed())
        return false;
    try {
        call();
        return true;
    } catch (const Platform::ThreadEnding&) {
        RecordFailure(entry, nullptr, true);
        throw;
    } catch (const std::exception& error) {
        RecordFailure(entry, error.what(), false);
    } catch (...) {
        RecordFailure(entry, nullptr, false);
    }
    return false;
}

} // namespace PluginsFilters
