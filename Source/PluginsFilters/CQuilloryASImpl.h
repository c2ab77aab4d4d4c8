#pragma once

#include "PluginsFilters/CQuilloryScriptSources.h"
#include "PluginsFilters/IDSPScriptImpl.h"
#include "PluginsFilters/QuilloryScriptTypes.h"
#include "Zorvik/AngelScriptEngine/CASEngine.h"
#include "Zorvik/AngelScriptEngine/CASThreadRecords.h"

#include <atomic>
#include <memory>

namespace AngelScript {
class CScriptArray;
}

namespace PluginsFilters {

// A DSP script in AngelScript: the file built into a module of its own in the filter's engine,
// which keeps its registrations from one script to the next (the host's values among them, as
// global properties of the filter's script data); each entry point is found by its exact
// declaration at load and called directly, the host's objects passed as its argument.
// Everything runs in the filter's worker's turn, so the engine runs one module at a time: a
// script's module is discarded when the script is deleted, before the next one is built.
class CQuilloryFilter::CASImpl : public CQuilloryFilter::IDSPScriptImpl {
public:
    CASImpl(ScriptData& data, Zorvik::AngelScriptEngine::CASEngine& engine);
    CASImpl(const CASImpl&) = delete;
    CASImpl& operator=(const CASImpl&) = delete;
    ~CASImpl() override;

    bool Load(const char* path, Zorvik::Core::IMessageLog* log) override;
    bool CanLoadAgain() const override;
    bool LoadAgain(Zorvik::Core::IMessageLog* log) override;
    void SetLog(Zorvik::Core::IMessageLog* log) override { m_log = log; }
    bool RunsOnWorkerThread() const override { return true; }
    bool HoldsLibrary() const override { return false; }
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
    bool Reset() override { return Run(m_reset.get()); }
    bool UpdateInputs() override;
    bool UpdateInputParameters() override;
    bool CountInputParameters() override;
    bool GetTailSize(int& samples) override { return Evaluate(m_getTailSize.get(), &samples); }
    bool GetLatency(int& samples) override { return Evaluate(m_getLatency.get(), &samples); }
    bool WantSilence(bool& wanted) override { return Evaluate(m_wantSilence.get(), &wanted); }
    bool ComputeOutputData() override { return Run(m_computeOutputData.get()); }
    bool UpdateInputParametersForBlock() override;
    bool ProcessBlock(const Zorvik::Audio::DSP::FilterProcessData& data) override;
    bool BeginSampleProcessing() override;
    void ReleaseCallingThreadData() override { Zorvik::AngelScriptEngine::CASEngine::ReleaseCallingThreadData(); }
    bool KeepCallingThreadData(bool makeWhenMissing) override
    {
        using Zorvik::AngelScriptEngine::CASThreadRecords;
        return makeWhenMissing ? CASThreadRecords::KeepForCallingThread() : CASThreadRecords::IsKeptForCallingThread();
    }
    void GiveBackCallingThreadData() override
    {
        Zorvik::AngelScriptEngine::CASThreadRecords::GiveBackForCallingThread();
    }
    void PutThreadDataAside() override { Zorvik::AngelScriptEngine::CASThreadRecords::PutRecordsAside(); }
    void AbortCall() override;
    void ForgetAbort() override;
    void Shutdown() override;
    void ReleaseScript() override;
    // An exception is logged for the first failing frame of a block only.
    bool ProcessSample(SampleFrame& frame) override;

private:
    // Registers the script API and the host's values on a new engine, once for all its scripts.
    bool PrepareEngine();
    bool RegisterHostGlobals();
    bool BindProcessing();
    bool BindBlockProcessing();
    void FillBlockParameters(const Zorvik::Audio::DSP::FilterProcessData& data);
    int GetIOSampleCount() const;
    bool RunInitialize();
    void LogRefusedStart();
    // Sizes the I/O sample array and the block's channels to the set-up in the script data.
    void SizeForSetup();
    // The script's parameter and string arrays, found again after its globals were made.
    void FindScriptGlobals();
    void PrepareOptionalCalls();
    void ReadScriptTexts();
    void ReadDescriptions();
    // The call of an entry point declared in the module, or null; with an argument slot, the
    // entry point is given the object the slot holds.
    std::unique_ptr<Zorvik::AngelScriptEngine::IASScript> PrepareCall(const char* declaration,
                                                                      void* const* argument = nullptr);
    // An absent snippet succeeds.
    bool Run(Zorvik::AngelScriptEngine::IASScript* snippet);
    template <class T>
    bool Evaluate(Zorvik::AngelScriptEngine::IASScript* snippet, T* result);
    void* FindGlobal(const char* declaration) const;

    ScriptData& m_data;
    Zorvik::AngelScriptEngine::CASEngine& m_engine;
    Zorvik::Core::IMessageLog* m_log = nullptr;
    std::unique_ptr<Zorvik::AngelScriptEngine::IASScript> m_processSample;
    std::unique_ptr<Zorvik::AngelScriptEngine::IASScript> m_processBlock;
    std::unique_ptr<Zorvik::AngelScriptEngine::IASScript> m_computeOutputData;
    std::unique_ptr<Zorvik::AngelScriptEngine::IASScript> m_updateInputParameters;
    std::unique_ptr<Zorvik::AngelScriptEngine::IASScript> m_updateForBlock;
    std::unique_ptr<Zorvik::AngelScriptEngine::IASScript> m_reset;
    std::unique_ptr<Zorvik::AngelScriptEngine::IASScript> m_getTailSize;
    std::unique_ptr<Zorvik::AngelScriptEngine::IASScript> m_getLatency;
    std::unique_ptr<Zorvik::AngelScriptEngine::IASScript> m_wantSilence;
    std::unique_ptr<Zorvik::AngelScriptEngine::IASScript> m_shutdown;
    AngelScript::CScriptArray* m_ioSample = nullptr;
    CScriptBlockData* m_blockData = nullptr;
    // The objects the processing and transport entry points are given.
    void* m_ioSampleArgument = nullptr;
    void* m_blockDataArgument = nullptr;
    void* m_transportArgument = nullptr;
    bool m_sampleFailed = false;
    // Set once the script's objects and module were freed.
    bool m_released = false;
    // Set once the build succeeded; a set-up change keeps it while these files are unchanged.
    CQuilloryScriptSources m_sources;
    // The context a watchdog on another thread may abort; set once the engine exists.
    std::atomic<AngelScript::asIScriptContext*> m_abortableContext{nullptr};
    std::atomic<bool> m_callAborted{false};
    AngelScript::CScriptArray* m_inputParameters = nullptr;
    AngelScript::CScriptArray* m_inputStrings = nullptr;
    AngelScript::CScriptArray* m_outputParameters = nullptr;
};

} // namespace PluginsFilters
