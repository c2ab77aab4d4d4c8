/*
 * Ties a plug-in slot to the application model. Connect looks up the slot's property, parameters
 * and strings by id, adds listeners for their changes and takes over the values they already hold;
 * Disconnect undoes this in an order that keeps each pointer until its last use. Optional objects
 * are left null when their id is empty, so later code tests them before use. Because the listeners
 * sit on the model's objects, Disconnect has to run while that model still exists.
 */
#include "Zorvik/Audio/PluginHost/CLoadAudioPluginAction.h"

#include "Zorvik/Audio/PluginHost/AudioInitSetup.h"
#include "Zorvik/Audio/PluginHost/CPluginEditorWindow.h"
#include "Zorvik/Audio/PluginHost/SlotObjectHints.h"

#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysStringFineEditDialog.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CLaunchObjectSaveDialogAction.h"
#include "Zorvik/SkinEngine/UI/GUIActions/CLoadObjectAction.h"
#include "Zorvik/GUI/IWidget.h"
#include "Zorvik/Runtime/INamedObjectsFactory.h"
#include "Zorvik/DataModel/AppEngine/GetTypedObject.h"
#include "Zorvik/DataModel/AppEngine/IAppModelConnect.h"

#include <charconv>
#include <cstring>
#include <string>
#include <type_traits>

namespace Zorvik::Audio::PluginHost {

namespace {

constexpr const char kSlotPrefix[] = "dsp.input_property";

} // namespace

CLoadAudioPluginAction::CLoadAudioPluginAction(Core::ICapture* editBracket, Core::ICommand* changeNotifier,
                                               IGenericEditorFactory* genericEditors)
    : m_genericEditors(genericEditors), m_editBracket(editBracket), m_changeNotifier(changeNotifier)
{
}

CLoadAudioPluginAction::~CLoadAudioPluginAction()
{
    // Work still queued on the skin's thread finds nothing.
    m_live->Revoke();
    DestroyObjectFileActions();
}

Core::IMessageLog* CLoadAudioPluginAction::SetMessageLog(Core::IMessageLog* log)
{
    Core::IMessageLog* previous = m_log;
    m_log = log;
    // The two file actions may not exist at this moment; those that do have to follow the change,
    // or they would go on using the previous log.
    if (m_saveObjectAction != nullptr)
        m_saveObjectAction->SetMessageLog(log);
    if (m_loadObjectAction != nullptr)
        m_loadObjectAction->SetMessageLog(log);
    return previous;
}

int CLoadAudioPluginAction::ComputeSlotIndex(const char* pluginPropertyId)
{
    Core::CCharString rest(pluginPropertyId != nullptr ? pluginPropertyId : "");
    // "dsp.input_property3" leaves "3" and gives 3, while a bare "dsp.input_property" leaves
    // nothing and gives -1. Parsing stops at the first character that is no digit, so
    // "dsp.input_property12x" gives 12.
    rest.ReplaceAll(kSlotPrefix, "");
    const char* begin = rest.GetString();
    const char* end = begin + rest.GetLength();
    int index = -1;
    // A number out of the int's range is no index either.
    const auto [next, error] = std::from_chars(begin, end, index);
    return error == std::errc() && next != begin ? index : -1;
}

// The skin element that declares an object of the kind a slot looks for.
template <class T>
constexpr const char* DeclaringElement()
{
    using namespace DataModel::Objects;
    // Chosen at compile time from the type asked for. Types outside these groups, such as the
    // widget, get null, so the hint has no element to name.
    if constexpr (std::is_same_v<T, ICaptureString>)
        return "STRING";
    else if constexpr (std::is_same_v<T, ICaptureCustomProperty> || std::is_same_v<T, IConstCaptureCustomProperty>)
        return "PROPERTY";
    else if constexpr (std::is_same_v<T, ICaptureParam> || std::is_same_v<T, IConstCaptureParam>)
        return "PARAM";
    else
        return nullptr;
}

template <class T>
T* CLoadAudioPluginAction::Find(AppEngine::IAppModelConnect& model, const char* id) const
{
    T* object = AppEngine::GetTypedObject<T>(model, id, m_log, "object");
    // The hint is for an id the model does not know at all. An object that exists but has another
    // type is not missing, and is left to what GetTypedObject does with the log.
    if (object == nullptr && m_log != nullptr && model.GetObject(id) == nullptr)
        LogMissingSlotObject(*m_log, m_settings.pluginPropertyId.GetString(), id, DeclaringElement<T>());
    return object;
}

template <class T>
T* CLoadAudioPluginAction::Find(AppEngine::IAppModelConnect& model, const Core::CCharString& id) const
{
    // An empty id means the setting is not used, so nothing is looked up or logged. The overload
    // for plain character pointers has no such test, and Connect uses it for the ids it does not
    // treat as optional.
    if (id.GetLength() == 0)
        return nullptr;
    return Find<T>(model, id.GetString());
}

bool CLoadAudioPluginAction::Connect(AppEngine::IAppModelConnect& model)
{
    using namespace DataModel::Objects;
    // Makes a repeated Connect start clean; otherwise the listeners would be added a second time
    // and the mapping lists would grow behind their old entries.
    Disconnect();
    m_invoker = model.GetThreadInvoker();
    const char* propertyId = m_settings.pluginPropertyId.GetString();
    // Looked up without a log, because the read-only lookup of the same id follows with one and
    // would report the same missing object again.
    m_pluginProperty = AppEngine::GetTypedObject<ICaptureCustomProperty>(model, propertyId, nullptr, "object");
    m_constPluginProperty = Find<IConstCaptureCustomProperty>(model, propertyId);
    m_slotIndex = ComputeSlotIndex(propertyId);

    m_sampleRate = Find<IConstCaptureParam>(model, m_settings.sampleRateParamId.GetString());
    m_maxBlockSize = Find<IConstCaptureParam>(model, m_settings.maxBlockSizeParamId.GetString());
    m_connectedInputs = Find<IConstCaptureParam>(model, "dsp.connected_inputs_count");
    m_connectedOutputs = Find<IConstCaptureParam>(model, "dsp.connected_outputs_count");
    m_inputBusses = Find<IConstCaptureParam>(model, "dsp.input_busses_count");
    m_outputBusses = Find<IConstCaptureParam>(model, "dsp.output_busses_count");
    m_alive = Find<IConstCaptureParam>(model, "alive");
    m_widget = Find<GUI::IWidget>(model, "zorvikUI.widget");
    m_global = Find<Runtime::INamedObjectsFactory>(model, "global");

    m_pluginName = Find<ICaptureString>(model, m_settings.pluginNameStringId);
    m_customName = Find<ICaptureString>(model, m_settings.customNameStringId);
    m_error = Find<ICaptureParam>(model, m_settings.errorParamId);
    m_bypass = Find<ICaptureParam>(model, m_settings.bypassParamId);
    m_loaded = Find<ICaptureParam>(model, m_settings.loadedParamId);
    m_showEditor = Find<ICaptureParam>(model, m_settings.showEditorParamId);
    m_editorHPosition = Find<ICaptureParam>(model, m_settings.editorHPositionParamId);
    m_editorVPosition = Find<ICaptureParam>(model, m_settings.editorVPositionParamId);
    m_trackUndoParam = Find<ICaptureParam>(model, m_settings.trackUndoParamId);
    m_alwaysOnTop = Find<IConstCaptureParam>(model, m_settings.alwaysOnTopParamId);
    m_vstPath = Find<ICaptureString>(model, m_settings.vstPathStringId);
    m_paramMapping = Find<ICaptureCustomProperty>(model, m_settings.paramMappingPropertyId);
    m_midiRouting = Find<ICaptureCustomProperty>(model, m_settings.midiRoutingPropertyId);
    m_message = Find<ICaptureString>(model, m_settings.messageStringId);
    // A parameter that is not found is still added, as null, so that each entry keeps the position
    // of its id in the settings. The two lists below follow the same rule.
    for (const Core::CCharString& id : m_settings.mappingParameterIds)
        m_mappingParams.push_back(Find<ICaptureParam>(model, id));
    for (const Core::CCharString& id : m_settings.mappingNameStringIds)
        m_mappingNameStrings.push_back(Find<ICaptureString>(model, id));
    for (const Core::CCharString& id : m_settings.mappingEnabledParamIds)
        m_mappingEnabledParams.push_back(Find<ICaptureParam>(model, id));

    // Without write access to the property there is no listener, and the slot is loaded just once,
    // by the call below.
    if (m_pluginProperty != nullptr)
        m_pluginProperty->GetValueChangedEvent()->AddListener(&m_reloadCommand);
    // A listener hears only later changes, so the value already present has to be loaded by hand.
    // ApplyMapping and UpdatePluginName are called below for the same reason.
    ReloadPlugin();
    if (m_paramMapping != nullptr)
        m_paramMapping->GetValueChangedEvent()->AddListener(&m_mappingCommand);
    ApplyMapping();
    if (m_customName != nullptr)
        m_customName->GetValueChangedEvent()->AddListener(&m_customNameCommand);
    UpdatePluginName();
    // From here on the listeners are added after the first load, so a change that the load makes
    // to one of these parameters does not come back through them.
    if (m_trackUndoParam != nullptr)
        m_trackUndoParam->GetValueChangedEvent()->AddListener(&m_trackUndoCommand);
    if (m_bypass != nullptr)
        m_bypass->GetValueChangedEvent()->AddListener(&m_bypassCommand);
    if (m_alive != nullptr)
        m_alive->GetValueChangedEvent()->AddListener(&m_aliveCommand);
    if (m_showEditor != nullptr)
        m_showEditor->GetValueChangedEvent()->AddListener(&m_showEditorCommand);
    // Both coordinates share one command, so a move in either direction ends in the same handler.
    for (WritableParam* position : {m_editorHPosition, m_editorVPosition})
        if (position != nullptr)
            position->GetValueChangedEvent()->AddListener(&m_positionCommand);
    ConnectWidgetListeners(true);
    // The capture action reads these ids inside its own Connect, so they have to be in place
    // before that call.
    m_captureAction.SetPluginPropertyId(propertyId);
    m_captureAction.SetSampleRateParamId(m_settings.sampleRateParamId.GetString());
    m_captureAction.SetMaxBlockSizeParamId(m_settings.maxBlockSizeParamId.GetString());
    ConnectObjectFileActions(&model);
    // Kept out of the condition below, where a missing slot object would short-circuit it and
    // leave the capture action unconnected.
    const bool captureConnected = m_captureAction.Connect(model);
    // The read-only property is the one required, so a slot that cannot be written still connects.
    return m_constPluginProperty != nullptr && m_sampleRate != nullptr && m_alive != nullptr && captureConnected;
}

// Can be called on an action that never connected, as Connect itself does: listeners are removed
// only from objects that were found.
void CLoadAudioPluginAction::Disconnect()
{
    ConnectObjectFileActions(nullptr);
    // The dialog edits the custom name, which goes with the model.
    m_renameDialog.reset();
    ConnectWidgetListeners(false);
    m_captureAction.Disconnect();
    // The removals need the pointers that Connect stored, so all of them come before the block
    // that sets those pointers to null. Each must name the same command that was added.
    if (m_pluginProperty != nullptr)
        m_pluginProperty->GetValueChangedEvent()->RemoveListener(&m_reloadCommand);
    if (m_paramMapping != nullptr)
        m_paramMapping->GetValueChangedEvent()->RemoveListener(&m_mappingCommand);
    if (m_customName != nullptr)
        m_customName->GetValueChangedEvent()->RemoveListener(&m_customNameCommand);
    if (m_trackUndoParam != nullptr)
        m_trackUndoParam->GetValueChangedEvent()->RemoveListener(&m_trackUndoCommand);
    if (m_bypass != nullptr)
        m_bypass->GetValueChangedEvent()->RemoveListener(&m_bypassCommand);
    if (m_alive != nullptr)
        m_alive->GetValueChangedEvent()->RemoveListener(&m_aliveCommand);
    if (m_showEditor != nullptr)
        m_showEditor->GetValueChangedEvent()->RemoveListener(&m_showEditorCommand);
    for (WritableParam* position : {m_editorHPosition, m_editorVPosition})
        if (position != nullptr)
            position->GetValueChangedEvent()->RemoveListener(&m_positionCommand);
    // The window goes while the widget and the position parameters are still set, and before the
    // plug-in it belongs to is unloaded.
    DestroyEditorWindow(false);
    m_pluginProperty = nullptr;
    m_constPluginProperty = nullptr;
    m_sampleRate = m_maxBlockSize = m_connectedInputs = m_connectedOutputs = nullptr;
    m_inputBusses = m_outputBusses = m_alwaysOnTop = m_alive = nullptr;
    m_pluginName = m_customName = m_vstPath = m_message = nullptr;
    // Cleared ahead of UnloadPlugin, which therefore finds no model parameter to write to while
    // the slot is being disconnected.
    m_error = m_bypass = m_loaded = m_showEditor = m_editorHPosition = m_editorVPosition = m_trackUndoParam = nullptr;
    m_paramMapping = m_midiRouting = nullptr;
    m_widget = nullptr;
    m_global = nullptr;
    // The listeners of the plug-in's parameters go through the invoker, after what it holds
    // for them.
    UnloadPlugin();
    m_invoker = nullptr;
    // Emptied because Connect appends to these lists and relies on their starting at position 0.
    m_mappingParams.clear();
    m_mappingEnabledParams.clear();
    m_mappingNameStrings.clear();
}

DSP::CAudioInitSettings CLoadAudioPluginAction::BuildAudioInitSetup() const
{
    // The order is the meaning here: all six are pointers of the same type, so two swapped entries
    // would still compile. The capture action builds its set-up through the same helper, which
    // gives both instances a set-up made by the same rules.
    return BuildAudioInitSettings({m_sampleRate, m_maxBlockSize, m_connectedInputs, m_connectedOutputs, m_inputBusses,
                                   m_outputBusses});
}

} // namespace Zorvik::Audio::PluginHost
