/*
 * Keeps the action's plug-in in step with the value of the slot's property. ReloadPlugin compares
 * the holder in that value with the one the action has. When they differ it takes the old plug-in
 * down through UnloadPlugin, takes a reference to the new holder, attaches listeners and timers,
 * and then writes the name, reason, error, bypass and loaded parameters. What ReloadPlugin
 * attaches to the plug-in or the timer provider, UnloadPlugin has to detach before it releases
 * that reference.
 */
#include "Zorvik/Audio/DSP/CFilterProductInfo.h"
#include "Zorvik/Audio/Plugin/IAudioPlugin.h"
#include "Zorvik/Audio/Plugin/IAudioProcessor.h"
#include "Zorvik/Audio/PluginHost/CLoadAudioPluginAction.h"
#include "Zorvik/Audio/PluginHost/CPluginEditorWindow.h"
#include "Zorvik/Core/ICapture.h"
#include "Zorvik/Core/IEventProvider.h"
#include "Zorvik/GUI/IWidget.h"
#include "Zorvik/System/ITimerProvider.h"

namespace Zorvik::Audio::PluginHost {

namespace {

// How often the bypass of a processor without a bypass event is read.
constexpr int kBypassPollPeriod = 100;
// How often the running plug-in is looked at: one that failed leaves the slot well within half a
// second, whatever thread it failed on and however seldom the host calls in, and a save that
// went without its state is told.
constexpr int kRunningPluginPollPeriod = 200;

} // namespace

IAudioPluginPropertyValue* CLoadAudioPluginAction::GetSlotValue() const
{
    // Null means an empty slot, or a value of another kind; callers treat both as "no plug-in
    // value".
    if (m_constPluginProperty == nullptr)
        return nullptr;
    // The slot's plug-in is used through the value the property holds, as every holder of the
    // value does: the value itself is not changed.
    auto& value = const_cast<DataModel::Objects::IDynamicPropertyValue&>(m_constPluginProperty->GetValue());
    return static_cast<IAudioPluginPropertyValue*>(value.GetInterface(IAudioPluginPropertyValue::InterfaceGUID));
}

bool CLoadAudioPluginAction::HasPluginValue() const { return GetSlotValue() != nullptr; }

void CLoadAudioPluginAction::Write(WritableParam* param, double value) const
{
    if (param != nullptr)
        param->SetValue(value);
}

void CLoadAudioPluginAction::WriteCaptured(WritableParam* param, double value)
{
    if (param == nullptr)
        return;
    // Begin and end make the write a complete gesture of its own, unlike Write, which sets the
    // bare value.
    param->BeginCapture();
    param->SetValue(value);
    param->EndCapture();
}

void CLoadAudioPluginAction::ReloadPlugin()
{
    // Read first: the steps below may destroy the editor window or take its editor away.
    const bool editorWasShown = IsEditorShown();
    IAudioPluginPropertyValue* value = GetSlotValue();
    IAudioPluginPropertyValue::PluginRef* holder = value != nullptr ? value->GetPlugin() : nullptr;
    // The same holder keeps its listeners, timers and mapping untouched. Two nulls do not match
    // here, so an empty slot still gets its parameters written below.
    if (m_pluginRef != nullptr && holder == m_pluginRef) {
        // The same plug-in may have been given another state.
        WriteSlotReason();
        return;
    }
    m_lastPresetPath.Clear();
    if (m_pluginRef != nullptr) {
        // A slot left without a plug-in forgets where its editor was; another plug-in's
        // editor takes the window's place.
        if (holder == nullptr || holder->GetItem() == nullptr)
            DestroyEditorWindow(true);
        else if (m_editorWindow != nullptr)
            m_editorWindow->SetEditor(nullptr, nullptr, nullptr);
        // Works on the old m_pluginRef and m_plugin, so it has to run before both are overwritten.
        UnloadPlugin();
    }
    m_pluginRef = holder;
    // The action's own reference: the plug-in stays alive when the property takes another value,
    // until UnloadPlugin releases it.
    if (m_pluginRef != nullptr)
        m_pluginRef->AddRef();
    // A holder may be without an item. The slot then counts as having no plug-in: error 1, bypass
    // 0, loaded 0, and the name says that the plug-in is missing.
    m_plugin = m_pluginRef != nullptr ? m_pluginRef->GetItem() : nullptr;
    if (m_plugin != nullptr) {
        Plugin::IAudioProcessor& processor = m_plugin->GetAudioProcessor();
        ListenToHostedParams(true);
        Write(m_error, 0.0);
        Write(m_bypass, processor.IsBypassed() ? 1.0 : 0.0);
        m_pluginBypassEvent = processor.GetBypassChangedEvent();
        if (m_pluginBypassEvent != nullptr) {
            // Event and timer run the same command, so bypass changes take one path whichever of
            // the two the processor allows.
            m_pluginBypassEvent->AddListener(&m_pluginBypassCommand);
        } else if (m_widget != nullptr && m_bypass != nullptr && !m_bypassPolled) {
            m_bypassPolled = m_widget->GetTimerProvider()->AddTimer(kBypassPollPeriod, &m_pluginBypassCommand);
        }
        if (m_widget != nullptr && !m_stateRefusalPolled)
            m_stateRefusalPolled =
                m_widget->GetTimerProvider()->AddTimer(kRunningPluginPollPeriod, &m_stateRefusalCommand);
        // UnloadPlugin clears m_learnMode, so learning starts here only when the action had no
        // holder before this call.
        if (m_learnMode)
            StartLearning();
        ApplyMapping();
    } else if (m_constPluginProperty != nullptr) {
        // A value without a running plug-in is an error; no value at all is just an empty slot.
        Write(m_error, value != nullptr ? 1.0 : 0.0);
        Write(m_bypass, 0.0);
    }
    UpdatePluginName();
    WriteSlotReason();
    // Comes after the name, error and bypass, so whoever reacts to it finds those up to date.
    Write(m_loaded, m_plugin != nullptr ? 1.0 : 0.0);
    if (m_plugin == nullptr)
        return;
    if (editorWasShown && m_widget != nullptr)
        OpenEditorWindow();
    else if (m_editorWindow != nullptr)
        m_editorWindow->Show(false);
}

void CLoadAudioPluginAction::UnloadPlugin()
{
    // Learners and mapped parameters keep raw pointers to hosted parameters, so learning and
    // mapping end while the plug-in is still alive.
    m_learnMode = false;
    StopLearning();
    ClearMappedParameters();
    m_genericEditor.reset();
    if (m_pluginRef != nullptr) {
        if (m_plugin != nullptr) {
            ListenToHostedParams(false);
            if (m_pluginBypassEvent != nullptr)
                m_pluginBypassEvent->RemoveListener(&m_pluginBypassCommand);
        }
        m_pluginBypassEvent = nullptr;
        if (m_bypassPolled && m_widget != nullptr)
            m_widget->GetTimerProvider()->RemoveTimer(&m_pluginBypassCommand, false);
        m_bypassPolled = false;
        if (m_stateRefusalPolled && m_widget != nullptr)
            m_widget->GetTimerProvider()->RemoveTimer(&m_stateRefusalCommand, false);
        m_stateRefusalPolled = false;
        // The members are cleared before the release, so anything the release sets off finds the
        // action without a plug-in.
        IAudioPluginPropertyValue::PluginRef* holder = m_pluginRef;
        m_pluginRef = nullptr;
        m_plugin = nullptr;
        holder->Release();
    }
    const Core::CAutoLock guard(m_gestureLock);
    // A gesture open at unload gets no end event any more. Were its count of 1 kept, the next
    // plug-in's begin and end would go to 2 and back to 1, and no change would be committed.
    m_gestures = 0;
    m_changedDuringGesture = false;
}

void CLoadAudioPluginAction::ListenToHostedParams(bool listen)
{
    // The caller makes sure that m_plugin is set. Adding and removing walk the same list and skip
    // the same null entries.
    Containers::IVector<Plugin::IAudioProcessor::Param>& params = m_plugin->GetAudioProcessor().GetParams();
    for (int i = 0; i < params.GetCount(); ++i) {
        Plugin::IAudioProcessor::Param* param = params.GetAt(i);
        if (param == nullptr)
            continue;
        if (listen) {
            param->GetBeginCaptureEvent()->AddListener(&m_hostedBeginCommand);
            param->GetValueChangedEvent()->AddListener(&m_hostedValueCommand);
            param->GetEndCaptureEvent()->AddListener(&m_hostedEndCommand);
        } else {
            param->GetBeginCaptureEvent()->RemoveListener(&m_hostedBeginCommand);
            param->GetValueChangedEvent()->RemoveListener(&m_hostedValueCommand);
            param->GetEndCaptureEvent()->RemoveListener(&m_hostedEndCommand);
        }
    }
}

const char* CLoadAudioPluginAction::GetCustomName() const
{
    const char* custom = m_customName != nullptr ? m_customName->GetValue() : nullptr;
    // An empty name counts as none, so callers test for null alone.
    return custom != nullptr && custom[0] != '\0' ? custom : nullptr;
}

void CLoadAudioPluginAction::UpdatePluginName()
{
    if (m_plugin != nullptr) {
        const char* custom = GetCustomName();
        // With the custom name "Lead" the title prefix is the display prefix followed by "Lead /
        // "; without one it is the display prefix alone.
        Core::CCharString prefix(m_settings.displayPrefix);
        if (custom != nullptr) {
            prefix.Append(custom);
            prefix.Append(" / ");
        }
        if (m_pluginName != nullptr)
            m_pluginName->SetValue(custom != nullptr ? custom : m_plugin->GetProductInfo().GetName());
        m_titlePrefix = prefix;
        if (m_editorWindow != nullptr)
            m_editorWindow->SetTitlePrefix(m_titlePrefix.GetString());
        return;
    }
    if (m_pluginName == nullptr)
        return;
    m_pluginName->SetValue(HasPluginValue() ? "Plug-In Missing!" : m_settings.noPluginString.GetString());
}

} // namespace Zorvik::Audio::PluginHost
