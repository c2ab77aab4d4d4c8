#include "PluginsFilters/CQuilloryASImpl.h"

#include <angelscript/scriptarray.h>

#include <algorithm>
#include <string>

using namespace AngelScript;
using Zorvik::AngelScriptEngine::IASScript;

namespace PluginsFilters {

namespace {

// Input strings up to this length are assigned without allocating.
constexpr asUINT kReservedInputStringLength = 512;
constexpr std::size_t kReservedMidiEvents = 2048;
// What a script's arrays may hold together: room for long delay lines and sample tables, while
// a script that keeps growing an array meets "Out of memory" long before the host's memory or
// the watchdog's time runs out.
constexpr std::size_t kScriptMemoryLimit = std::size_t{256} << 20;

} // namespace

CQuilloryFilter::CASImpl::CASImpl(ScriptData& data, Zorvik::AngelScriptEngine::CASEngine& engine)
    : m_data(data), m_engine(engine)
{
}

// A script whose call was aborted runs nothing more, its shutdown included.
void CQuilloryFilter::CASImpl::Shutdown()
{
    std::unique_ptr<IASScript> shutdown = std::move(m_shutdown);
    if (!m_callAborted)
        Run(shutdown.get());
}

CQuilloryFilter::CASImpl::~CASImpl()
{
    Shutdown();
    ReleaseScript();
    m_abortableContext = nullptr;
}

// The calls go before the module whose functions they hold, the host's objects before the
// script's own, which the module's discard frees.
void CQuilloryFilter::CASImpl::ReleaseScript()
{
    if (m_released)
        return;
    m_released = true;
    m_processSample.reset();
    m_processBlock.reset();
    m_computeOutputData.reset();
    m_updateInputParameters.reset();
    m_updateForBlock.reset();
    m_reset.reset();
    m_getTailSize.reset();
    m_getLatency.reset();
    m_wantSilence.reset();
    m_shutdown.reset();
    if (m_ioSample != nullptr)
        m_ioSample->Release();
    m_ioSample = nullptr;
    DestroyScriptBlockData(m_blockData);
    m_blockData = nullptr;
    m_inputParameters = nullptr;
    m_inputStrings = nullptr;
    m_outputParameters = nullptr;
    m_engine.DiscardModule();
}

bool CQuilloryFilter::CASImpl::PrepareEngine()
{
    if (m_engine.GetEngine() != nullptr)
        return true;
    if (m_engine.Init(m_log) && RegisterHostGlobals())
        return true;
    // An engine whose registration failed builds nothing: the next load starts it over.
    m_engine.Shutdown();
    return false;
}

// The addresses lie in the filter's script data, which outlives its engine.
bool CQuilloryFilter::CASImpl::RegisterHostGlobals()
{
    struct {
        const char* declaration;
        void* address;
    } const globals[] = {
        {"const uint audioInputsCount", &m_data.audioInputsCount},
        {"const uint auxAudioInputsCount", &m_data.auxAudioInputsCount},
        {"const uint audioOutputsCount", &m_data.audioOutputsCount},
        {"const uint auxAudioOutputsCount", &m_data.auxAudioOutputsCount},
        {"const int maxBlockSize", &m_data.maxBlockSize},
        {"const double sampleRate", &m_data.sampleRate},
        {"const string scriptFilePath", &m_data.scriptFilePath},
        {"const string userDocumentsPath", &m_data.userDocumentsPath},
    };
    bool registered = true;
    for (const auto& global : globals)
        registered = m_engine.RegisterGlobalProperty(global.declaration, global.address, m_log) && registered;
    if (registered)
        RegisterQuilloryScriptTypes(m_engine.GetEngine());
    return registered;
}

std::unique_ptr<IASScript> CQuilloryFilter::CASImpl::PrepareCall(const char* declaration, void* const* argument)
{
    asIScriptModule* module = m_engine.GetModule();
    asIScriptFunction* function = module != nullptr ? module->GetFunctionByDecl(declaration) : nullptr;
    return std::unique_ptr<IASScript>(m_engine.MakeCall(function, argument));
}

int CQuilloryFilter::CASImpl::GetIOSampleCount() const
{
    return static_cast<int>(std::max(m_data.audioInputsCount + m_data.auxAudioInputsCount,
                                     m_data.audioOutputsCount + m_data.auxAudioOutputsCount));
}

bool CQuilloryFilter::CASImpl::BindProcessing()
{
    asIScriptModule* module = m_engine.GetModule();
    if (module->GetFunctionByDecl("void processSample(array<double>&)") == nullptr)
        return BindBlockProcessing();
    asITypeInfo* arrayType = m_engine.GetEngine()->GetTypeInfoByDecl("array<double>");
    m_ioSample = arrayType != nullptr ? CScriptArray::Create(arrayType, static_cast<asUINT>(GetIOSampleCount())) : nullptr;
    if (m_ioSample == nullptr)
        return false;
    m_ioSampleArgument = m_ioSample;
    m_processSample = PrepareCall("void processSample(array<double>&)", &m_ioSampleArgument);
    return m_processSample != nullptr;
}

bool CQuilloryFilter::CASImpl::BindBlockProcessing()
{
    if (m_engine.GetModule()->GetFunctionByDecl("void processBlock(BlockData&)") == nullptr)
        return true;
    m_blockData = CreateScriptBlockData(m_engine.GetEngine());
    if (m_blockData == nullptr)
        return false;
    SizeForSetup();
    CScriptBlockData::CHostRecords& block = m_blockData->host;
    block.inputMidiEvents->Reserve(kReservedMidiEvents);
    block.outputMidiEvents->Reserve(kReservedMidiEvents);
    m_blockDataArgument = m_blockData;
    m_processBlock = PrepareCall("void processBlock(BlockData&)", &m_blockDataArgument);
    return m_processBlock != nullptr;
}

// Channel arrays are reserved here, so that ordinary blocks do not allocate.
void CQuilloryFilter::CASImpl::SizeForSetup()
{
    const auto channels = static_cast<asUINT>(GetIOSampleCount());
    if (m_ioSample != nullptr)
        m_ioSample->Resize(channels);
    if (m_blockData == nullptr)
        return;
    CScriptBlockData::CHostRecords& block = m_blockData->host;
    block.samples->Resize(channels);
    for (asUINT channel = 0; channel < block.samples->GetSize(); ++channel)
        static_cast<CScriptArray*>(block.samples->At(channel))->Reserve(static_cast<asUINT>(m_data.sampleBufferLength));
}

bool CQuilloryFilter::CASImpl::RunInitialize()
{
    std::unique_ptr<IASScript> initialize = PrepareCall("bool initialize()");
    if (initialize != nullptr)
    {
        bool initialized = false;
        if (!initialize->Evaluate(&initialized, asTYPEID_BOOL, m_log))
            return false;
        if (!initialized)
            LogRefusedStart();
        return initialized;
    }
    initialize = PrepareCall("void initialize()");
    return initialize == nullptr || initialize->Execute(m_log);
}

// The script ran and refused to start: the author learns which function said so, and where it
// is. The library tells a function's line only through the lines with code: the first line from
// which it finds some is the function's own.
void CQuilloryFilter::CASImpl::LogRefusedStart()
{
    constexpr int kLongestScript = 1 << 20;
    if (m_log == nullptr)
        return;
    asIScriptModule* module = m_engine.GetModule();
    asIScriptFunction* function = module != nullptr ? module->GetFunctionByDecl("bool initialize()") : nullptr;
    const char* section = function != nullptr ? function->GetScriptSectionName() : nullptr;
    std::string text = "Error: 'initialize' returned false";
    if (section != nullptr)
    {
        text += " in " + std::string(section);
        int line = 1;
        while (line <= kLongestScript && function->FindNextLineWithCode(line) < 0)
            ++line;
        if (line <= kLongestScript)
            text += "(" + std::to_string(line) + ")";
    }
    text += ": the script refused to start";
    m_log->LogMessage(Zorvik::Core::kMessageError, text.c_str(), 0);
}

void CQuilloryFilter::CASImpl::PrepareOptionalCalls()
{
    m_reset = PrepareCall("void reset()");
    m_updateInputParameters = PrepareCall("void updateInputParameters()");
    m_computeOutputData = PrepareCall("void computeOutputData()");
    m_getTailSize = PrepareCall("int getTailSize()");
    m_getLatency = PrepareCall("int getLatency()");
    m_wantSilence = PrepareCall("bool wantSilence()");
    m_shutdown = PrepareCall("void shutdown()");
    m_updateForBlock = PrepareCall("void updateInputParametersForBlock(const TransportInfo@)", &m_transportArgument);
}

// The script is given the transport cache, or null while the host gives no transport.
bool CQuilloryFilter::CASImpl::UpdateInputParametersForBlock()
{
    m_transportArgument = const_cast<Zorvik::Audio::DSP::ITransportInfo*>(m_data.transportCache.GetHandle());
    return Run(m_updateForBlock.get());
}

void* CQuilloryFilter::CASImpl::FindGlobal(const char* declaration) const
{
    asIScriptModule* module = m_engine.GetModule();
    if (module == nullptr)
        return nullptr;
    const int index = module->GetGlobalVarIndexByDecl(declaration);
    return index >= 0 ? module->GetAddressOfGlobalVar(static_cast<asUINT>(index)) : nullptr;
}

void CQuilloryFilter::CASImpl::ReadScriptTexts()
{
    const auto* description = static_cast<const std::string*>(FindGlobal("string description"));
    const auto* name = static_cast<const std::string*>(FindGlobal("string name"));
    const auto* author = static_cast<const std::string*>(FindGlobal("string author"));
    m_data.description = description != nullptr ? description->c_str() : "";
    if (name != nullptr)
        m_data.name = name->c_str();
    m_data.author = author != nullptr ? author->c_str() : "";
}

void CQuilloryFilter::CASImpl::FindScriptGlobals()
{
    m_inputParameters = static_cast<CScriptArray*>(FindGlobal("array<double> inputParameters"));
    m_inputStrings = static_cast<CScriptArray*>(FindGlobal("array<string> inputStrings"));
    m_outputParameters = static_cast<CScriptArray*>(FindGlobal("array<double> outputParameters"));
    if (m_blockData != nullptr && m_inputParameters != nullptr)
    {
        m_blockData->host.beginParamValues->Resize(m_inputParameters->GetSize());
        m_blockData->host.endParamValues->Resize(m_inputParameters->GetSize());
    }
    for (int i = 0; m_inputStrings != nullptr && i < static_cast<int>(m_inputStrings->GetSize()); ++i)
    {
        auto* text = static_cast<std::string*>(m_inputStrings->At(static_cast<asUINT>(i)));
        if (text->size() <= kReservedInputStringLength)
            text->reserve(kReservedInputStringLength);
    }
}

bool CQuilloryFilter::CASImpl::Load(const char* path, Zorvik::Core::IMessageLog* log)
{
    m_log = log;
    bool ok = false;
    const bool prepared = PrepareEngine();
    // The host's audio thread may run the next calls: what it needs is ready before the first.
    PutThreadDataAside();
    m_engine.SetMemoryLimit(kScriptMemoryLimit);
    m_abortableContext = m_engine.GetContext();
    if (prepared && m_engine.AddScriptFile(path, log) && m_engine.Build(log) && m_engine.GetModule() != nullptr)
    {
        m_sources.Remember(m_engine.ListSections());
        ok = BindProcessing();
        ok = RunInitialize() && ok;
        PrepareOptionalCalls();
        ReadScriptTexts();
        // The host's audio thread may run the first block.
        for (IASScript* call : {m_processBlock.get(), m_processSample.get()})
            if (call != nullptr)
                call->ReserveContext();
    }
    // A build the script library stopped in abandoned the engine with its context.
    m_abortableContext = m_engine.GetContext();
    FindScriptGlobals();
    ReadDescriptions();
    return ok;
}

bool CQuilloryFilter::CASImpl::CanLoadAgain() const
{
    return !m_callAborted && m_engine.GetModule() != nullptr && m_sources.AreUnchanged();
}

// The module, its entry points' snippets and the host's objects stay; the script's own globals
// are made again, so that their initialisers and initialize read the new set-up.
bool CQuilloryFilter::CASImpl::LoadAgain(Zorvik::Core::IMessageLog* log)
{
    m_log = log;
    m_sampleFailed = false;
    SizeForSetup();
    bool ok = false;
    if (m_engine.ResetGlobals(log))
    {
        ok = RunInitialize();
        m_shutdown = PrepareCall("void shutdown()");
        ReadScriptTexts();
    }
    FindScriptGlobals();
    ReadDescriptions();
    return ok;
}

} // namespace PluginsFilters
