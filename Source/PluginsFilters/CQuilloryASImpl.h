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

// A DSP script in AngelScript: the file built into one engine's module, the host's values as
// global properties, each entry point found by its exact declaration and called through a
// snippet compiled once at load. Everything runs in the filter's worker's turn.
class CQuilloryFilter::CASImpl : public CQuilloryFilter::IDSPScriptImpl {
public:
    explicit CASImpl(ScriptData& data);
    CASImpl(const CASImpl&) = delete;
    CASImpl& operator=(const CASImpl&) = delete;
    ~CASImpl() override;

    bool Load(const char* path, Zorvik::Core::IMessageLog* log) override;
    bool CanLoadAgain() const override;
    bool LoadAgain(Zorvik::Core::IMessageLog* log) override;
    bool RunsOnWorkerThread() const override { return true; }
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
    bool UpdateInputParametersForBlock() override { return Run(m_updateForBlock.get()); }
    bool ProcessBlock(const Zorvik::Audio::DSP::FilterProcessData& data) override;
    bool BeginSampleProcessing() override;
    void ReleaseCallingThreadData() override { Zorvik::AngelScriptEngine::CASEngine::ReleaseCallingThreadData(); }
    bool KeepCallingThreadData(bool makeWhenMissing) override
    {
        using Zorvik::AngelScriptEngine::CASThreadRecords;
        return makeWhenMissing ? CASThreadRecords::KeepForCallingThread() : CASThreadRecords::IsKeptForCallingThread();
    }
    void PutThreadDataAside() override { Zorvik::AngelScriptEngine::CASThreadRecords::PutBlockAside(); }
    void AbortCall() override;
    void Shutdown() override;
    // An exception is logged for the first failing frame of a block only.
    bool ProcessSample(SampleFrame& frame) override;

private:
    bool RegisterHostGlobals();
    bool BindProcessing();
    bool BindBlockProcessing();
    void FillBlockParameters(const Zorvik::Audio::DSP::FilterProcessData& data);
    int GetIOSampleCount() const;
    bool RunInitialize();
    // Sizes the I/O sample array and the block's channels to the set-up in the script data.
    void SizeForSetup();
    // The script's parameter and string arrays, found again after its globals were made.
    void FindScriptGlobals();
    void PrepareOptionalSnippets();
    void ReadScriptTexts();
    void ReadDescriptions();
    // The snippet for an entry point declared in the module, or null.
    std::unique_ptr<Zorvik::AngelScriptEngine::IASScript> PrepareCall(const char* declaration, const char* call,
                                                                      int returnTypeId = 0);
    // An absent snippet succeeds.
    bool Run(Zorvik::AngelScriptEngine::IASScript* snippet);
    template <class T>
    bool Evaluate(Zorvik::AngelScriptEngine::IASScript* snippet, T* result);
    void* FindGlobal(const char* declaration) const;

    ScriptData& m_data;
    Zorvik::AngelScriptEngine::CASEngine m_engine;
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
    bool m_sampleFailed = false;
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
