/*
 * Runs a script that is a native module: it loads a copy, writes the host's data into the module's
 * exported variables, runs its initialize and then binds its functions, texts and arrays. Host and
 * module share memory from then on: the module's arrays are used in place, and its records point
 * at vectors and strings owned here. Much of the code therefore keeps addresses steady, by sizing
 * storage before its address is handed out. Shutdown has to run before the destructor, which only
 * unloads the module.
 */
#include "PluginsFilters/CQuilloryNativeImpl.h"

#include "PluginsFilters/QuilloryScriptDescriptionLists.h"
#include "Zorvik/Audio/DSP/FilterExtensions.h"
#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/System/ErrorOutput.h"
#include "Zorvik/System/FileFunctions.h"

#include <algorithm>

using Zorvik::Core::CCharString;

namespace PluginsFilters {

namespace {

// Texts for "inputStrings" up to this length are written without allocating.
constexpr std::size_t kNativeReservedTextLength = 512;
// Reserved in each queue. A block with more events makes the vector grow, which allocates.
constexpr std::size_t kNativeReservedMidiEvents = 2048;
// The DSP log keeps a message of this level to itself: what the plug-in's log must have is
// written there once, as an error line.
constexpr unsigned kNativeRoutineLevel = 1;

// A missing array gives an empty list. Of texts only the pointers are copied, so the characters
// stay in the module and go with it.
template <class TRecord, class T>
void CopyNativeArray(const TRecord* array, std::vector<T>& list)
{
    const int count = CountNativeArray(array);
    list.assign(array != nullptr ? array->values : nullptr, array != nullptr ? array->values + count : nullptr);
}

} // namespace

CQuilloryFilter::CNativeImpl::CMidiQueue::CMidiQueue()
{
    record.pushEvent = &CNativeImpl::PushMidiEvent;
    // Leads PushMidiEvent from the plain record back to this object, so a queue must not be copied
    // or moved once it is built.
    record.hostQueue = this;
}

void CQuilloryFilter::CNativeImpl::CMidiQueue::Publish()
{
    // The vector's storage moves when it grows, so the record's pointer and length are taken again
    // after each change.
    record.events = events.data();
    record.length = static_cast<std::uint32_t>(events.size());
}

void CQuilloryFilter::CNativeImpl::CMidiQueue::Clear()
{
    events.clear();
    Publish();
}

CQuilloryFilter::CNativeImpl::CNativeImpl(ScriptData& data) : m_data(data)
{
    // The block record keeps these addresses for good, which ties it to this object's place in
    // memory.
    m_block.inputMidiEvents = &m_inputQueue.record;
    m_block.outputMidiEvents = &m_outputQueue.record;
}

void CQuilloryFilter::CNativeImpl::Shutdown()
{
    auto shutdown = m_shutdown;
    // Cleared before the call, so that shutdown is entered once, even if it fails or Shutdown is
    // called again.
    m_shutdown = nullptr;
    if (shutdown == nullptr)
        return;
    // AbortCall speaks only while this is set, so it has to cover the whole call.
    m_shuttingDown.store(true);
    CallEntry("shutdown", shutdown);
    m_shuttingDown.store(false);
}

void CQuilloryFilter::CNativeImpl::AbortCall()
{
    // Stops nothing: it only tells of a shutdown that hangs. The flag is tested first, so a call
    // outside a shutdown does not use up the one telling.
    if (!m_shuttingDown.load() || m_hangTold.exchange(true))
        return;
    CCharString line(Zorvik::Audio::DSP::kHungShutdownTold);
    line.Append(m_modulePath.c_str());
    line.Append(" (its instance's script thread stays in it until the process ends; other instances go on)");
    if (m_log != nullptr)
        m_log->LogMessage(Zorvik::Core::kMessageError, line.GetString(), kNativeRoutineLevel);
    Zorvik::System::WriteErrorLine(line.GetString(), Zorvik::Core::kMessageError, m_modulePath.c_str());
}

CQuilloryFilter::CNativeImpl::~CNativeImpl()
{
    // These point into the module's own memory, which is gone after FreeModule.
    m_inputParameters = nullptr;
    m_inputStrings = nullptr;
    m_outputParameters = nullptr;
    Zorvik::System::FreeModule(m_module);
}

// The module's calls of ours let no exception into its code, which may be C: a line or an event
// without the memory for it is left out. A thread's end passes, as it does through the module.
void CQuilloryFilter::CNativeImpl::HostPrint(void* host, const char* text)
{
    // The host argument is the pointer written to the module's "host" export, handed back by the
    // module.
    auto* self = static_cast<CNativeImpl*>(host);
    if (self == nullptr || self->m_log == nullptr || text == nullptr)
        return;
    try {
        self->m_log->LogMessage(Zorvik::Core::kMessageInformation, text, 0);
    } catch (const std::exception&) {
    }
}

void CQuilloryFilter::CNativeImpl::PushMidiEvent(QvyNativeMidiQueue* queue, const QvyNativeMidiEvent* event)
{
    if (queue == nullptr || event == nullptr)
        return;
    auto* owner = static_cast<CMidiQueue*>(queue->hostQueue);
    try {
        owner->events.push_back(*event);
    } catch (const std::exception&) {
    }
    // Runs after a failed push too: the events are then as they were, and the record still matches
    // them.
    owner->Publish();
}

template <class T>
T* CQuilloryFilter::CNativeImpl::FindExport(const char* name) const
{
    // Gives the address of the export, or null without one. For a variable T is the variable's own
    // type; functions are looked up as void and cast by the caller.
    return static_cast<T*>(Zorvik::System::GetModuleFunction(m_module, name));
}

int CQuilloryFilter::CNativeImpl::GetIOSampleCount() const
{
    // One list of channels serves both directions, so the larger side counts: 2 inputs with 1
    // auxiliary input and 2 outputs give max(3, 2) = 3.
    return static_cast<int>(std::max(m_data.audioInputsCount + m_data.auxAudioInputsCount,
                                     m_data.audioOutputsCount + m_data.auxAudioOutputsCount));
}

// Loads from a copy of its own, so that the file can be replaced while the module is loaded.
bool CQuilloryFilter::CNativeImpl::LoadCopy(const char* path)
{
    // A missing module says nothing of its own: the failed load is told.
    if (!Zorvik::System::FileExists(path))
        return false;
    m_module = Zorvik::System::LoadModuleCopy(path);
    if (m_module != nullptr)
        return true;
    Log("Error: Failed to load module:");
    CCharString reason;
    if (Zorvik::System::GetLastSystemErrorText(reason))
        Log(reason.GetString());
    return false;
}

void CQuilloryFilter::CNativeImpl::Log(const char* error)
{
    if (m_log != nullptr)
        m_log->LogMessage(Zorvik::Core::kMessageError, error, 0);
}

// On the audio thread too: the line is composed in the failure's own room, and the log takes a
// block's message without allocating or waiting.
void CQuilloryFilter::CNativeImpl::RecordFailure(const char* entry, const char* reason, bool threadEnded)
{
    // Record is true for the first failure only, so the log gets one line however often entries
    // fail.
    if (m_failure.Record(m_modulePath.c_str(), entry, reason, threadEnded))
        Log(m_failure.GetText());
}

void CQuilloryFilter::CNativeImpl::WriteDataExports()
{
    // Each export is optional, and one that is absent is skipped. The type of the value decides
    // how many bytes are written, so it must match the module's declaration; hence the casts
    // below.
    auto write = [this]<class T>(const char* name, T value) {
        if (T* target = FindExport<T>(name))
            *target = value;
    };
    write("audioInputsCount", m_data.audioInputsCount);
    write("auxAudioInputsCount", m_data.auxAudioInputsCount);
    write("audioOutputsCount", m_data.audioOutputsCount);
    write("auxAudioOutputsCount", m_data.auxAudioOutputsCount);
    write("maxBlockSize", static_cast<std::int32_t>(m_data.maxBlockSize));
    write("sampleRate", m_data.sampleRate);
    // The module gets pointers into m_data's strings, not copies: changing either string while the
    // module is loaded could leave it with a dangling pointer.
    write("scriptFilePath", m_data.scriptFilePath.c_str());
    write("userDocumentsPath", m_data.userDocumentsPath.c_str());
    write("host", static_cast<void*>(this));
    write("hostPrint", static_cast<QvyNativeHostPrint>(&CNativeImpl::HostPrint));
}

// A module without a processing function would pass the audio through unchanged, however well it
// loaded: it fails as a script that does not build does, before any of its code runs.
bool CQuilloryFilter::CNativeImpl::CanProcess()
{
    // Looks the names up without calling them, so it can run before the data exports are written.
    if (FindExport<void>("processSample") != nullptr || FindExport<void>("processBlock") != nullptr)
        return true;
    Log("Error: The native module exports neither processSample nor processBlock, and has nothing to process "
        "audio with (an export is marked QVY_EXPORT, and in C++ stands in an extern \"C\" block)");
    return false;
}

bool CQuilloryFilter::CNativeImpl::RunInitialize()
{
    auto* initialize = reinterpret_cast<bool (*)()>(FindExport<void>("initialize"));
    // Stays true for a module without an initialize, which counts as started.
    bool started = true;
    // A call that fails leaves here; the line below is for an initialize that ran and refused.
    if (initialize != nullptr && !CallEntry("initialize", [&] { started = initialize(); }))
        return false;
    if (started)
        return true;
    Log("'initialize' function returned false");
    return false;
}

void CQuilloryFilter::CNativeImpl::BindFunctions()
{
    // The member's type gives the signature, which nothing checks against the module. A missing
    // export sets the member to null, which marks the function as absent.
    auto bind = [this]<class F>(const char* name, F& function) {
        function = reinterpret_cast<F>(FindExport<void>(name));
    };
    // processSample wins: a module that exports both is not bound to its processBlock, and gets no
    // block buffers.
    bind("processSample", m_processSample);
    if (m_processSample != nullptr)
        m_ioSample.assign(static_cast<std::size_t>(GetIOSampleCount()), 0.0);
    else
    {
        bind("processBlock", m_processBlock);
        if (m_processBlock != nullptr)
        {
            // Room for the longest block and the usual number of events, so blocks do not allocate.
            m_channels.assign(static_cast<std::size_t>(GetIOSampleCount()),
                              std::vector<double>(static_cast<std::size_t>(m_data.sampleBufferLength), 0.0));
            // Taken once the channels have their final size: resizing m_channels or one of its
            // vectors later would leave these pointers dangling.
            m_channelPointers.resize(m_channels.size());
            for (std::size_t j = 0; j < m_channels.size(); ++j)
                m_channelPointers[j] = m_channels[j].data();
            m_block.samples = m_channelPointers.data();
            m_inputQueue.events.reserve(kNativeReservedMidiEvents);
            m_outputQueue.events.reserve(kNativeReservedMidiEvents);
            // After the reserve, which gives the vectors new storage, so that the records do not
            // keep the old address.
            m_inputQueue.Publish();
            m_outputQueue.Publish();
        }
    }
    bind("reset", m_reset);
    bind("updateInputParameters", m_updateInputParameters);
    bind("updateInputParametersForBlock", m_updateForBlock);
    bind("computeOutputData", m_computeOutputData);
    bind("getTailSize", m_getTailSize);
    bind("getLatency", m_getLatency);
    bind("wantSilence", m_wantSilence);
    // Bound only after initialize has succeeded, so a module that refused to start gets no
    // shutdown call.
    bind("shutdown", m_shutdown);
}

void CQuilloryFilter::CNativeImpl::ReadModuleTexts()
{
    auto text = [this](const char* name) -> const char* {
        // The export is a variable that holds a pointer: the lookup gives the variable's address,
        // and reading it gives the text. Either may be null.
        const char* const* variable = FindExport<const char* const>(name);
        return variable != nullptr ? *variable : nullptr;
    };
    const char* description = text("description");
    const char* name = text("name");
    const char* author = text("author");
    m_data.description = description != nullptr ? description : "";
    // A module without a name keeps the one already in m_data, while a missing description or
    // author is emptied.
    if (name != nullptr)
        m_data.name = name;
    m_data.author = author != nullptr ? author : "";
}

void CQuilloryFilter::CNativeImpl::BindArrays()
{
    m_inputParameters = FindExport<QvyNativeDoubleArray>("inputParameters");
    m_inputStrings = FindExport<QvyNativeTextArray>("inputStrings");
    m_outputParameters = FindExport<QvyNativeDoubleArray>("outputParameters");
    if (m_processBlock != nullptr)
    {
        // One value per input parameter for the block's begin and one for its end. This relies on
        // BindFunctions having run, as m_processBlock decides whether they are needed.
        const auto values = static_cast<std::size_t>(CountNativeArray(m_inputParameters));
        m_beginValues.assign(values, 0.0);
        m_endValues.assign(values, 0.0);
        m_block.beginParamValues = m_beginValues.data();
        m_block.endParamValues = m_endValues.data();
    }
    const auto strings = static_cast<std::size_t>(CountNativeArray(m_inputStrings));
    // All strings are made before any address is taken, as a later resize could move them.
    m_hostTexts.resize(strings);
    for (std::size_t i = 0; i < strings; ++i)
    {
        m_hostTexts[i].reserve(kNativeReservedTextLength);
        // Replaces the module's own text with the host's buffer. The address holds while a text
        // fits the reserved room; a longer one may move the string, and the pointer must then be
        // written again.
        m_inputStrings->values[i] = m_hostTexts[i].c_str();
    }
}

void CQuilloryFilter::CNativeImpl::ReadDescriptions()
{
    auto texts = [this](const char* name, std::vector<const char*>& list) {
        // An absent export leaves its list empty, so a module may describe as much or as little as
        // it likes.
        CopyNativeArray(FindExport<const QvyNativeTextArray>(name), list);
    };
    auto numbers = [this](const char* name, std::vector<double>& list) {
        CopyNativeArray(FindExport<const QvyNativeDoubleArray>(name), list);
    };
    ScriptDescriptionLists lists;
    texts("inputStringsNames", lists.inputStringNames);
    texts("inputParametersNames", lists.inputs.names);
    texts("outputParametersNames", lists.outputs.names);
    numbers("inputParametersMin", lists.inputs.mins);
    numbers("inputParametersMax", lists.inputs.maxs);
    numbers("inputParametersDefault", lists.inputs.defaults);
    CopyNativeArray(FindExport<const QvyNativeIntArray>("inputParametersSteps"), lists.inputs.steps);
    numbers("outputParametersMin", lists.outputs.mins);
    numbers("outputParametersMax", lists.outputs.maxs);
    numbers("outputParametersDefault", lists.outputs.defaults);
    texts("inputParametersUnits", lists.inputs.units);
    texts("outputParametersUnits", lists.outputs.units);
    texts("inputParametersEnums", lists.inputs.enums);
    texts("outputParametersEnums", lists.outputs.enums);
    texts("inputParametersFormats", lists.inputs.formats);
    texts("outputParametersFormats", lists.outputs.formats);
    // The lists hold pointers into the module, so they are used up here while it is still loaded.
    ReadScriptDescriptions(lists, m_data);
}

bool CQuilloryFilter::CNativeImpl::Load(const char* path, Zorvik::Core::IMessageLog* log)
{
    m_log = log;
    m_modulePath = path;
    // The module is looked into only if it loaded; otherwise CanProcess would add a misleading
    // line about missing exports.
    bool loaded = LoadCopy(path) && CanProcess();
    if (loaded)
    {
        // Before initialize, so that the module can already read the channel counts, sample rate
        // and paths there and print through hostPrint.
        WriteDataExports();
        loaded = RunInitialize();
    }
    if (loaded)
    {
        // After initialize, so that the texts it sets are the ones read. BindFunctions also has to
        // come before BindArrays, which looks at m_processBlock.
        BindFunctions();
        ReadModuleTexts();
    }
    // Without a module these find nothing, and the descriptions take their defaults.
    BindArrays();
    // After a refused initialize the module is still loaded, so its own descriptions are read
    // although Load returns false.
    ReadDescriptions();
    return loaded;
}

} // namespace PluginsFilters
