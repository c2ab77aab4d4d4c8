/*
 * Turns the plug-in in a slot into an impulse file by working on a copy of the slot's value.
 * Connect looks up the slot property and the audio parameters, and Execute needs the property and
 * the sample rate from it. Execute then builds the set-up, copies the value, looks for a file
 * number not yet taken and passes the copy's processor to CaptureImpulse. The file counter is
 * shared by the whole process and moves on only after a successful capture.
 */
#include "Zorvik/Audio/PluginHost/CCapturePluginAsImpulseAction.h"

#include "Platform/System/FileSystem.h"
#include "Zorvik/Audio/Plugin/IAudioPlugin.h"
#include "Zorvik/Audio/PluginHost/AudioInitSetup.h"
#include "Zorvik/Audio/PluginHost/SlotValueCopy.h"
#include "Zorvik/Runtime/INamedObjectsFactory.h"
#include "Zorvik/DataModel/AppEngine/GetTypedObject.h"
#include "Zorvik/DataModel/AppEngine/IAppModelConnect.h"
#include "Zorvik/System/ModuleAndUserFolders.h"
#include "Zorvik/System/PathFunctions.h"

#include <memory>
#include <string>

namespace Zorvik::Audio::PluginHost {

namespace {

using DataModel::Objects::IConstCaptureParam;
using DataModel::Objects::IDynamicPropertyValue;

// The number of the next capture file, shared by every slot of the process; only the skin's
// thread captures.
int g_captureCounter = 1;

// "IRCapture<number>.wav" in the folder.
Core::CCharString MakeCapturePath(const char* folder, int number)
{
    Core::CCharString path(folder);
    System::AppendPathComponent(path, "IRCapture");
    path.Append(std::to_string(number).c_str());
    path.Append(".wav");
    return path;
}

// The Documents folder (made when missing).
Core::CCharString GetDocumentsFolder()
{
    char* folder = nullptr;
    System::GetDocumentsFolder(folder);
    // The text is copied before the buffer is freed, and a null folder becomes an empty string.
    Core::CCharString text(folder != nullptr ? folder : "");
    delete[] folder;
    return text;
}

} // namespace

Core::IMessageLog* CCapturePluginAsImpulseAction::SetMessageLog(Core::IMessageLog* log)
{
    Core::IMessageLog* previous = m_log;
    // Connect hands this log to its lookups, so it has to be set before connecting to receive
    // their messages.
    m_log = log;
    return previous;
}

bool CCapturePluginAsImpulseAction::Connect(AppEngine::IAppModelConnect& model)
{
    using AppEngine::GetTypedObject;
    // Drops what an earlier model supplied, so a failed lookup cannot leave an old pointer behind.
    Disconnect();
    m_invoker = model.GetThreadInvoker();
    m_pluginProperty = GetTypedObject<DataModel::Objects::IConstCaptureCustomProperty>(
        model, m_pluginPropertyId.GetString(), m_log, "object");
    const auto param = [&](const char* id) { return GetTypedObject<IConstCaptureParam>(model, id, m_log, "object"); };
    m_audioParams.sampleRate = param(m_sampleRateParamId.GetString());
    m_audioParams.maxBlockSize = param(m_maxBlockSizeParamId.GetString());
    m_audioParams.connectedInputs = param("dsp.connected_inputs_count");
    m_audioParams.connectedOutputs = param("dsp.connected_outputs_count");
    m_audioParams.inputBusses = param("dsp.input_busses_count");
    m_audioParams.outputBusses = param("dsp.output_busses_count");
    m_preferences = GetTypedObject<Runtime::INamedObjectsFactory>(model, "global", m_log, "object");
    // The other parameters and the preferences may be missing without failing the connection.
    return m_pluginProperty != nullptr && m_audioParams.sampleRate != nullptr;
}

void CCapturePluginAsImpulseAction::Disconnect()
{
    // With the property null, Execute returns false until the next Connect.
    m_pluginProperty = nullptr;
    m_audioParams = {};
    m_preferences = nullptr;
}

DSP::CAudioInitSettings CCapturePluginAsImpulseAction::BuildAudioInitSetup() const
{
    return BuildAudioInitSettings(m_audioParams);
}

int CCapturePluginAsImpulseAction::GetCaptureCounter() { return g_captureCounter; }

bool CCapturePluginAsImpulseAction::Execute()
{
    // Cleared before the first test, so an early return does not leave the previous capture's path
    // standing.
    m_lastCapturePath = "";
    if (m_pluginProperty == nullptr || m_audioParams.sampleRate == nullptr)
        return false;
    // The running plug-in is only read: its state is saved, nothing of it changes.
    const IDynamicPropertyValue& value = m_pluginProperty->GetValue();
    if (value.GetInterface(Plugin::IAudioPlugin::InterfaceGUID) == nullptr)
        return false;
    // Built once and used twice: the copy is set up with the same maximum block size that
    // CaptureImpulse later receives.
    const DSP::CAudioInitSettings setup = BuildAudioInitSetup();
    // The second instance goes with its value at the end of the capture.
    const std::unique_ptr<IDynamicPropertyValue> copy =
        CopySlotValue(value, &m_pluginProperty->GetInfo(), m_preferences, setup);
    if (copy == nullptr)
        return false;
    // This pointer comes from the copy, which therefore has to stay alive until CaptureImpulse has
    // returned.
    auto* plugin = static_cast<Plugin::IAudioPlugin*>(copy->GetInterface(Plugin::IAudioPlugin::InterfaceGUID));
    if (plugin == nullptr)
        return false;

    const Core::CCharString folder = GetDocumentsFolder();
    int number = g_captureCounter;
    // With the counter at 3 and files 3 and 4 present, the loop stops at 5 and the counter becomes
    // 6 after the capture.
    while (Platform::PathExists(MakeCapturePath(folder.GetString(), number).GetString()))
        ++number;
    const Core::CCharString path = MakeCapturePath(folder.GetString(), number);
    if (!CaptureImpulse(plugin->GetAudioProcessor(), m_audioParams.sampleRate->GetValue(), setup.maxBlockSize,
                        path.GetString()))
        return false;
    // Reached only when the file was written, so a failed capture leaves its number free for the
    // next try.
    g_captureCounter = number + 1;
    m_lastCapturePath = path;
    return true;
}

} // namespace Zorvik::Audio::PluginHost
