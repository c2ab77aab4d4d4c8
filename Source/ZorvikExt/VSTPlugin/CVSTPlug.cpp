// Construction of the effect and its answers to the host outside the audio road.
#include "ZorvikExt/VSTPlugin/CVSTPlug.h"

#include "Platform/Vst2/AEffEditor.h"
#include "Zorvik/Audio/DSP/FilterExtensions.h"
#include "Zorvik/Audio/DSP/IFilter.h"
#include "Zorvik/Audio/Plugin/CAudioPluginDllFilePaths.h"
#include "Zorvik/Audio/Plugin/IPluginGUI.h"
#include "Zorvik/Audio/Plugin/TAudioPluginConfig.h"
#include "Zorvik/DataModel/Objects/IParamValueToText.h"
#include "ZorvikExt/VSTPlugin/CVSTProcessingScopes.h"
#include "ZorvikExt/VSTPlugin/VSTCallFailure.h"
#include "ZorvikExt/VSTPlugin/VSTEffectTables.h"
#include "ZorvikExt/VSTPlugin/VSTParameterTexts.h"
#include "ZorvikExt/VSTPlugin/VSTPlugEditor.h"
#include "ZorvikExt/VSTPlugin/VSTStateChunk.h"
#include "ZorvikExt/VSTPlugin/VSTVendorQueries.h"

#include <algorithm>

namespace ZorvikExt::VSTPlugin {

namespace DSP = Zorvik::Audio::DSP;
namespace Plugin = Zorvik::Audio::Plugin;
namespace Vst2 = Platform::Vst2;

namespace {

// The bypass, then the filter's inputs and outputs.
int CountHostParameters(const Plugin::CAudioPluginDefinition& definition)
{
    // The count goes to the AudioEffectX base before m_internals is constructed, so it is taken
    // from the definition's filter. Without a filter only the bypass is counted.
    if (definition.filter == nullptr)
        return 1;
    return definition.filter->GetInputParams().GetCount() + definition.filter->GetOutputParams().GetCount() + 1;
}

Plugin::IStaticSettings* ProcessSettings(const Plugin::CAudioPluginDefinition& definition)
{
    return &Plugin::TAudioPluginConfig<Plugin::CAudioPluginDllFilePaths>::GetInstance(definition.packageInfo);
}

const char* TextOrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

} // namespace

CVSTPlug::CVSTPlug(Vst2::audioMasterCallback host, const Plugin::CAudioPluginDefinition& definition)
    : CVSTPlug(host, definition, ProcessSettings(definition), nullptr)
{
}

CVSTPlug::CVSTPlug(Vst2::audioMasterCallback host, const Plugin::CAudioPluginDefinition& definition,
    Plugin::IStaticSettings* settings, Zorvik::System::ITimerProvider* timers)
    : AudioEffectX(host, 1, CountHostParameters(definition)), m_internals(definition, settings, timers),
      m_blockTransport(this)
{
    Construct();
}

// Runs in a fixed order: parameters and speaker counts first, since connecting and setting up the
// processing use them, then the latency and tail size of the filter that was set up, and the
// latency timer at the end.
void CVSTPlug::Construct()
{
    DSP::IFilter* filter = m_internals.GetFilter();
    const int inputCount = filter->GetInputParams().GetCount();
    m_inputParams.Build(this, m_internals.GetInputParams(), m_internals.GetMIDIController().GetInputCCSettings(), 0);
    // With 3 filter inputs the bypass is index 0, the inputs are 1 to 3 and the outputs start at
    // 4. AdapterAtHostIndex relies on the input collection holding the same 4 adapters.
    if (const auto* outputs = m_internals.GetOutputParams())
        m_outputParams.Build(this, *outputs, m_internals.GetMIDIController().GetOutputCCSettings(), inputCount + 1);
    m_outputScratchEvent.SetSize(3);
    programsAreChunks();

    int inputs = 0;
    int outputs = 0;
    m_internals.GetDefaultChannelCounts(inputs, outputs);
    setNumInputs(inputs);
    setNumOutputs(outputs);
    // The default counts stand as connected until the host sets an arrangement. They must be in
    // place before MakeSetup below, because ChooseConfiguration picks the configuration by them.
    m_speakers.connectedInputs = inputs;
    m_speakers.connectedOutputs = outputs;
    canProcessReplacing();
    if (m_internals.GetProductInfo()->GetCategory() == DSP::kCategoryInstrument)
        isSynth();

    const DSP::IProcessInfo* info = filter->GetProcessInfo();
    const int infoInputs = info != nullptr ? info->GetInputs().GetCount() : 0;
    const int infoOutputs = info != nullptr ? info->GetOutputs().GetCount() : 0;
    m_inputStreamsCount = infoInputs;
    // The larger count wins, so every output announced to the host has a stream: 2 outputs in the
    // process info and 8 announced give 8 streams.
    m_outputStreamsCount = std::max(infoOutputs, outputs);
    if (m_inputStreamsCount > 0)
        m_inputStreams.reset(new DSP::CAudioStream[m_inputStreamsCount]);
    if (m_outputStreamsCount > 0)
        m_outputStreams.reset(new DSP::CAudioStream[m_outputStreamsCount]);

    m_internals.Connect(&m_inputParams, &m_outputParams, nullptr, &m_outputUpdateCommand, &m_inputParams.GetChangeFlag());
    // No block size or channel counts are passed yet, and the filter's defaults are asked for.
    // SetupForConnectedChannels later passes the real numbers with applyDefaults off.
    m_internals.SetupProcessing(getSampleRate(), MakeSetup(true, -1, -1, -1));
    {
        // Once set up, the message loop's watchdog may run output steps: the filter is asked in turn.
        const CVSTProcessingScope processing(m_internals);
        setInitialDelay(filter->GetLatency() + GetAdditionalLatency());
        m_tailSize = filter->GetTailSize();
    }
    m_internals.GetTimerProvider()->AddFlaggedTimer(100, &m_latencyReportCommand, m_latency.GetChangedFlag());
}

CVSTPlug::~CVSTPlug()
{
    // A host that closes while its audio thread is still in a block breaks the contract, but the
    // block ends before anything of the instance goes.
    m_internals.AwaitRunningBlock();
    // The timer was given a pointer to a member of this object, so it has to be removed before the
    // members are destroyed.
    m_internals.GetTimerProvider()->RemoveTimer(&m_latencyReportCommand, false);
    // A fork's child never touches the editor object whose windows stayed on the parent's editor
    // thread: another thread of the parent may have held their locks at the fork.
    if (const auto* editor = dynamic_cast<const VSTPlugEditor*>(getEditor());
        editor != nullptr && editor->AreWindowsInParentProcess())
        m_internals.LeaveGUIAsForked();
    // The editor wrapper works on the editor object, which the internals' shut-down disconnects.
    setEditor(nullptr);
    m_internals.Shutdown();
}

Vst2::VstIntPtr CVSTPlug::dispatcher(Vst2::VstInt32 opcode, Vst2::VstInt32 index, Vst2::VstIntPtr value, void* ptr,
                                     float opt)
{
    // The timers run before the base class handles the idle call, so the editor's idle work comes
    // after whatever they changed.
    if (opcode == Vst2::effEditIdle)
        m_internals.RunTimersFromHostIdle();
    const Vst2::VstIntPtr result = AudioEffectX::dispatcher(opcode, index, value, ptr, opt);
    // Left until the base class has closed the editor: from then on no idle calls are expected to
    // drive the timers, and the loop takes them over.
    if (opcode == Vst2::effEditClose)
        m_internals.LeaveTimersToLoop();
    return result;
}

void CVSTPlug::TellFailedCall(const char* call, int opcode, const char* reason)
{
    // The namespace must be named, since the plain name would find this member. The free function
    // also takes the reason before the opcode.
    VSTPlugin::TellFailedCall(call, reason, opcode);
}

void CVSTPlug::TellFailedHostCall(int opcode, const char* reason)
{
    // Without the namespace this would call itself without end.
    VSTPlugin::TellFailedHostCall(opcode, reason);
}

void CVSTPlug::InstallEditor(Platform::AEffEditor* editor)
{
    setEditor(editor);
    // The GUI is connected after the wrapper is in place; without a GUI only the wrapper is set.
    if (Plugin::IPluginGUI* gui = m_internals.GetGUI())
        gui->Connect(&m_internals.GetConnections());
}

DSP::FilterSetupData CVSTPlug::MakeSetup(bool applyDefaults, int maxBlockSize, int inputs, int outputs) const
{
    DSP::FilterSetupData setup;
    setup.applyDefaults = applyDefaults;
    setup.maxBlockSize = maxBlockSize;
    setup.variationsCount = 1;
    // Chosen from the connected counts in m_speakers and not from the inputs and outputs passed
    // in, so the setup at construction gets a matching configuration although it passes -1 for
    // both.
    setup.ioConfigurationIndex = ChooseConfiguration();
    setup.inputsCount = inputs;
    setup.outputsCount = outputs;
    return setup;
}

void CVSTPlug::SetupForConnectedChannels()
{
    DSP::FilterSetupData setup = MakeSetup(false, getBlockSize(), m_speakers.connectedInputs, m_speakers.connectedOutputs);
    // The process level is asked at each setup, so a host's change to or from offline rendering
    // reaches the filter with the next setup, not at once.
    setup.offline = getCurrentProcessLevel() == Vst2::kVstProcessLevelOffline;
    m_internals.SetupProcessing(getSampleRate(), setup);
}

int CVSTPlug::ChooseConfiguration() const
{
    const DSP::IProcessInfo* info = const_cast<CVSTPlug*>(this)->m_internals.GetFilter()->GetProcessInfo();
    // A filter without process info has no configurations to choose from, which -1 reports.
    if (info == nullptr)
        return -1;
    return ChooseIOConfiguration(*info, m_speakers.connectedInputs, m_speakers.connectedOutputs);
}

const DSP::IIOConfiguration* CVSTPlug::CurrentConfiguration() const
{
    return const_cast<CVSTPlug*>(this)->m_internals.GetFilter()->GetIOConfiguration();
}

void CVSTPlug::open()
{
    char sendsTime[] = "sendVstTimeInfo";
    // Only 1 counts as yes; the answers 0 (not known) and -1 (no) both leave the flag false.
    m_hostSendsTimeInfo = canHostDo(sendsTime) == 1;
}

// Parameters. Hosts may ask past the last index: reads answer 0 or "Unknown", writes do
// nothing.

CVSTParamAdapter* CVSTPlug::AdapterAtHostIndex(Vst2::VstInt32 index)
{
    // With 4 input adapters, index 3 is the last input and index 5 is output 1. A negative index
    // goes to the input side and one past the end to the output side, where GetAdapter answers
    // null for both.
    const int inputCount = m_inputParams.GetCount();
    return index < inputCount ? m_inputParams.GetAdapter(index) : m_outputParams.GetAdapter(index - inputCount);
}

void CVSTPlug::setParameter(Vst2::VstInt32 index, float value)
{
    CVSTParamAdapter* adapter = AdapterAtHostIndex(index);
    if (adapter == nullptr)
        return;
    adapter->SetNormalized(value);
    // Read back from the adapter and not from the argument, so a value that is not a number leaves
    // the bypass as it was. Exactly 0.5 counts as off.
    if (index == 0)
        m_bypassed = adapter->GetValue() > 0.5;
}

float CVSTPlug::getParameter(Vst2::VstInt32 index)
{
    // Indexes past the inputs belong to the output side, whose values come from the filter, so
    // they are asked for before the adapter is read.
    if (index >= m_inputParams.GetCount())
        m_internals.AskForOutputs();
    const CVSTParamAdapter* adapter = AdapterAtHostIndex(index);
    return adapter != nullptr ? adapter->GetNormalized() : 0.0f;
}

bool CVSTPlug::IsAutomatedOutput(int outputIndex)
{
    const Plugin::IMIDICCSetting* setting = m_internals.GetMIDIController().GetOutputCCSettings().GetAt(outputIndex);
    // An output without a setting counts as not automated.
    return setting != nullptr && setting->IsAutomationEnabled();
}

void CVSTPlug::setParameterAutomated(Vst2::VstInt32 index, float value)
{
    const int inputCount = m_inputParams.GetCount();
    // With 4 input adapters and 2 outputs, index 5 is output 1. Index 6 gives 2, which is no
    // output, and goes on to the base class like an input.
    const int output = index >= inputCount ? index - inputCount : -1;
    if (output >= 0 && output < m_outputParams.GetCount() && !IsAutomatedOutput(output)) {
        // The value is still stored through the normal path, but the host records no automation
        // for an output whose automation is off.
        setParameter(index, value);
        return;
    }
    AudioEffectX::setParameterAutomated(index, value);
}

void CVSTPlug::getParameterName(Vst2::VstInt32 index, char* text)
{
    GetHostParameterName(*m_internals.GetFilter(), index, text);
}

void CVSTPlug::getParameterLabel(Vst2::VstInt32 index, char* text)
{
    GetHostParameterLabel(*m_internals.GetFilter(), index, text);
}

void CVSTPlug::getParameterDisplay(Vst2::VstInt32 index, char* text)
{
    // The bypass shows the flag kept by setParameter and needs no text converter.
    if (index == 0) {
        Vst2::CopyHostText(text, m_bypassed ? "On" : "Off", kVSTParameterTextLength + 1);
        return;
    }
    const CVSTParamAdapter* adapter = AdapterAtHostIndex(index);
    const Zorvik::DataModel::Objects::IParamValueToText* toText =
        adapter != nullptr ? adapter->GetInfo().GetValueToText() : nullptr;
    // Stays null when there is no converter, which then shows as an empty text. A text the
    // converter hands back is an array owned here and freed below.
    char* display = nullptr;
    if (toText != nullptr)
        toText->ValueToText(adapter->GetValue(), display);
    Vst2::CopyHostText(text, TextOrEmpty(display), kVSTParameterTextLength + 1);
    delete[] display;
}

bool CVSTPlug::setBypass(bool on)
{
    // Goes through parameter 0, so the adapter, its change flag and m_bypassed stay in step
    // whichever way the host switches the bypass.
    setParameter(0, on ? 1.0f : 0.0f);
    return true;
}

// Programs and state.

void CVSTPlug::getProgramName(char* name)
{
    Vst2::CopyHostText(name, "User Program", Vst2::kVstMaxProgNameLen);
}

bool CVSTPlug::getProgramNameIndexed(Vst2::VstInt32, Vst2::VstInt32, char* text)
{
    getProgramName(text);
    return true;
}

Vst2::VstInt32 CVSTPlug::getChunk(void** data, bool)
{
    // The text is kept in a member because the host reads it after this call returns; the next
    // getChunk writes it anew. The preset flag is ignored, so a bank and a program hold the same
    // state.
    const int size = WriteStateChunk(*this, m_chunkText);
    *data = size > 0 ? const_cast<char*>(m_chunkText.GetString()) : nullptr;
    return size;
}

Vst2::VstInt32 CVSTPlug::setChunk(void* data, Vst2::VstInt32 byteSize, bool)
{
    return ReadStateChunk(data, byteSize, *this) ? 1 : 0;
}

bool CVSTPlug::SerializeTo(Zorvik::Serialization::IWriteDataStream& stream) const
{
    return m_internals.SerializeTo(stream);
}

bool CVSTPlug::DeSerializeFrom(const Zorvik::Serialization::IReadDataStream& stream)
{
    // While the state is read, SetValue uses plain setParameter and captures send no edit
    // gestures, so loading a state is not recorded as the user's automation. Both sides are
    // switched on again whether or not the reading succeeded.
    m_inputParams.SetHostNotification(false);
    m_outputParams.SetHostNotification(false);
    const bool read = m_internals.DeSerializeFrom(stream);
    m_inputParams.SetHostNotification(true);
    m_outputParams.SetHostNotification(true);
    return read;
}

// Channels.

Vst2::VstInt32 CVSTPlug::FillPin(bool inputSide, Vst2::VstInt32 index, Vst2::VstPinProperties* properties)
{
    const DSP::IProcessInfo* info = m_internals.GetFilter()->GetProcessInfo();
    // Without process info no pin can be described, and both property calls answer false.
    if (info == nullptr)
        return 0;
    return FillPinProperties(CurrentConfiguration(), *info, inputSide, index,
        inputSide ? m_speakers.inputArrangement : m_speakers.outputArrangement,
        inputSide ? m_speakers.connectedInputs : m_speakers.connectedOutputs, properties);
}

bool CVSTPlug::getInputProperties(Vst2::VstInt32 index, Vst2::VstPinProperties* properties)
{
    return FillPin(true, index, properties) != 0;
}

bool CVSTPlug::getOutputProperties(Vst2::VstInt32 index, Vst2::VstPinProperties* properties)
{
    return FillPin(false, index, properties) != 0;
}

bool CVSTPlug::setSpeakerArrangement(Vst2::VstSpeakerArrangement* inputs, Vst2::VstSpeakerArrangement* outputs)
{
    const bool taken =
        ApplySpeakerArrangement(m_speakers, inputs, outputs, getAeffect()->numInputs, getAeffect()->numOutputs);
    // Runs even when the arrangement was not taken, so the filter is set up for whatever counts
    // m_speakers holds after the attempt.
    SetupForConnectedChannels();
    return taken;
}

// Texts and capabilities.

bool CVSTPlug::getEffectName(char* name)
{
    // A missing name becomes an empty text and the answer is still true; the product and vendor
    // texts do the same.
    Vst2::CopyHostText(name, TextOrEmpty(m_internals.GetProductInfo()->GetShortName()), Vst2::kVstMaxEffectNameLen);
    return true;
}

bool CVSTPlug::getProductString(char* text)
{
    Vst2::CopyHostText(text, TextOrEmpty(m_internals.GetProductInfo()->GetName()), Vst2::kVstMaxProductStrLen);
    return true;
}

bool CVSTPlug::getVendorString(char* text)
{
    Vst2::CopyHostText(text, TextOrEmpty(m_internals.GetProductInfo()->GetManufacturer()), Vst2::kVstMaxVendorStrLen);
    return true;
}

Vst2::VstInt32 CVSTPlug::getVendorVersion()
{
    return GetProcessVendorVersion(m_internals.GetProductInfo()->GetVersion());
}

Vst2::VstInt32 CVSTPlug::getPlugCategory()
{
    return PlugCategoryOfProduct(m_internals.GetProductInfo()->GetCategory());
}

Vst2::VstInt32 CVSTPlug::canDo(char* text)
{
    return CanDoOfEffect(text);
}

Vst2::VstIntPtr CVSTPlug::vendorSpecific(Vst2::VstInt32 index, Vst2::VstIntPtr value, void* ptr, float)
{
    // Only these three extension queries, under the one index, reach the filter; any other pair
    // answers 0 without a call. The pointer is passed on as an integer.
    if (index != kVendorQueryIndex || (value != DSP::kExtensionScriptFailed && value != DSP::kExtensionScriptFailure &&
                                       value != DSP::kExtensionBlocksPassedWhileLoading))
        return 0;
    return m_internals.GetFilter()->CallExtension(value, reinterpret_cast<std::intptr_t>(ptr), 0);
}

Vst2::VstInt32 CVSTPlug::getGetTailSize()
{
    m_internals.AskForOutputs();
    // Read once, so that the tests and the answer below work on the same number.
    const int tailSize = m_tailSize;
    // In VST 2 an answer of 1 means no tail and 0 means that nothing is known, so the filter's 0
    // becomes 1, a negative size becomes 0, and 44100 is passed on as it is.
    if (tailSize == 0)
        return 1;
    return tailSize < 0 ? 0 : tailSize;
}

} // namespace ZorvikExt::VSTPlugin
