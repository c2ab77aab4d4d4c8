/*
 * Runs the two settings dialogs, one for the current preset and one for the global defaults. Both
 * fill local copies, let the dialog edit those through OpenSettingsDialog, and write them back
 * after OK, so a cancelled dialog changes no settings. Afterwards the wanted skin is worked out
 * under m_lock, and a reload follows once the lock is released. The preset dialog writes to the
 * MIDI controller and its flags, the global one to the default settings, which it also saves.
 */
#include "Zorvik/Audio/Plugin/Editor/CAudioPluginSkinGUI.h"

#include "Zorvik/Audio/DSP/CFilterProductInfo.h"
#include "Zorvik/Audio/Plugin/CMIDICCMessage.h"
#include "Zorvik/Audio/Plugin/CMIDICCSetting.h"
#include "Zorvik/Audio/Plugin/Editor/CConstMIDICCMessageTimerProxy.h"
#include "Zorvik/Audio/Plugin/Editor/CPluginSettingsDialog.h"
#include "Zorvik/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Zorvik/Audio/Plugin/IMIDIController.h"
#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/Core/TValue.h"
#include "Zorvik/CoreUtilities/TDynamicCollection.h"
#include "Zorvik/GUI/CenterWindow.h"
#include "Zorvik/Serialization/IHistoryManager.h"

#include <string>

namespace Zorvik::Audio::Plugin {

namespace {

using CInputSettingsCopy = CoreUtilities::TDynamicCollection<CInputMIDICCSetting, IMIDICCSetting>;
using COutputSettingsCopy = CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting>;

// The plug-in's parameters as the pages read them; without parameters, none.
template <class TParams>
class TParamsView : public virtual CMIDICCSettingsPane::Params {
public:
    // Holds the bare pointer, so the parameters must outlive the view.
    explicit TParamsView(const TParams* params) : m_params(params) {}
    int GetCount() const override { return m_params != nullptr ? m_params->GetCount() : 0; }
    const DataModel::Objects::IConstCaptureParam* GetAt(int index) const override
    {
        return m_params != nullptr ? m_params->GetAt(index) : nullptr;
    }

private:
    const TParams* m_params;
};

// Sizes the copy to the source first, so that CopyMIDICCSettings finds a slot for each setting.
template <class TCopy>
void CopySettings(const Containers::IConstVector<IMIDICCSetting>& source, TCopy& copy)
{
    copy.GetVector().Resize(source.GetCount(), true);
    CopyMIDICCSettings(source, copy);
}

// A missing flag reads as false.
bool ValueOf(const Core::TIValue<bool>* value) { return value != nullptr && value->GetValue(); }

// The product's name, a blank and the dialog's title; the title alone without product info.
std::string SettingsTitle(const DSP::IConstFilterProductInfo* product, const char* title)
{
    if (product == nullptr || product->GetName() == nullptr)
        return title;
    return std::string(product->GetName()) + " " + title;
}

} // namespace

// Shows a prepared dialog and returns true when it was closed with OK; a dialog that could not be
// created gives false, just like a cancelled one. The window stays hidden while title, position,
// layout and tab are set, so the user does not see it being arranged.
bool CAudioPluginSkinGUI::OpenSettingsDialog(CPluginSettingsDialog& dialog, const char* title,
                                             Serialization::CMemDataObject& layout, int tab)
{
    dialog.SetShowSkinChoice(m_connections.GetOptions().editorOptions[kSkinSelectionOption]);
    dialog.Show(false);
    if (!(IsWindowOpen() ? dialog.CreateInWidget(m_skin) : dialog.Create(nullptr)))
        return false;
    dialog.SetTitle(SettingsTitle(m_connections.GetProductInfo(), title).c_str());
    GUI::CenterWindow(dialog);
    dialog.DeSerializeFrom(layout);
    // Comes after the layout is read, so the tab asked for by the caller has the last word.
    dialog.SelectTab(tab);
    dialog.Show(true);
    const bool ok = dialog.ShowModal();
    // The layout is kept after a cancel too. Old values are removed first, so entries from an
    // earlier run do not linger.
    layout.RemoveAllValues();
    dialog.SerializeTo(layout);
    return ok;
}

// Edits the settings that travel with the preset. All pages are applied together on OK, whichever
// tab was opened first.
void CAudioPluginSkinGUI::OpenPresetSettings(int tab)
{
    IMIDIController* midi = m_connections.GetMIDIController();
    if (midi == nullptr)
        return;
    CInputSettingsCopy inputSettings;
    COutputSettingsCopy outputSettings;
    CopySettings(midi->GetInputCCSettings(), inputSettings);
    CopySettings(midi->GetOutputCCSettings(), outputSettings);
    Core::TValue<bool> inputDefault(ValueOf(m_connections.GetMIDIInputDefault()));
    Core::TValue<bool> outputDefault(ValueOf(m_connections.GetMIDIOutputDefault()));
    Core::TValue<bool> useGlobalSkin(m_useGlobalSkin);
    DataModel::CCaptureText skinPath(m_skinFile.GetString());
    CConstMIDICCMessageTimerProxy message(midi->GetLastCCMessage(), m_skin.GetTimerProvider());
    const TParamsView<HostParams> inputParams(m_connections.GetHostInputParams());
    const TParamsView<ConstHostParams> outputParams(m_connections.GetHostOutputParams());
    CPluginSettingsDialog dialog(message, skinPath, inputParams, inputSettings, outputParams, outputSettings, nullptr,
                                 &useGlobalSkin, &inputDefault, &outputDefault);
    if (!OpenSettingsDialog(dialog, "Current Preset Settings", m_presetSettingsLayout, tab))
        return;

    IAudioPluginDefaultSettings* defaults = m_connections.GetDefaultSettings();
    // With the default box ticked, the controller receives the global settings and the edits on
    // that page are dropped. Without default settings there is nothing to take them from, so the
    // edited copy is used even when the box is ticked. Outputs follow the same rule.
    if (inputDefault.GetValue() && defaults != nullptr)
        defaults->GetInputCCSettings(midi->GetInputCCSettings());
    else
        CopyMIDICCSettings(inputSettings, midi->GetInputCCSettings());
    if (outputDefault.GetValue() && defaults != nullptr)
        defaults->GetOutputCCSettings(midi->GetOutputCCSettings());
    else
        CopyMIDICCSettings(outputSettings, midi->GetOutputCCSettings());
    if (Core::TIValue<bool>* flag = m_connections.GetMIDIInputDefault(); flag != nullptr)
        flag->SetValue(inputDefault.GetValue());
    if (Core::TIValue<bool>* flag = m_connections.GetMIDIOutputDefault(); flag != nullptr)
        flag->SetValue(outputDefault.GetValue());

    // Decided under the lock and acted on after it, so the skin is not loaded while this guard is
    // held.
    bool reload = false;
    {
        const Core::CAutoLock guard(m_lock);
        m_useGlobalSkin = useGlobalSkin.GetValue();
        Core::CCharString wanted(skinPath.GetValue());
        // Following the global skin overrides any path typed in the dialog.
        if (m_useGlobalSkin)
            GetDefaultSkin(wanted);
        if (!(wanted == m_skinFile) && IsWindowOpen()) {
            m_skinFile = wanted;
            reload = true;
        }
    }
    if (reload)
        LoadSkinWithFallback();
    // Reached after each OK, whether or not a value differs from before.
    MarkChangedSincePresetLoaded();
    RecordUndoStep();
    m_stateChanged.Notify();
}

// Edits the defaults shared beyond the current preset. No use-default flags are passed, as these
// settings are themselves the defaults.
void CAudioPluginSkinGUI::OpenGlobalSettings()
{
    IAudioPluginDefaultSettings* defaults = m_connections.GetDefaultSettings();
    if (defaults == nullptr)
        return;
    const TParamsView<HostParams> inputParams(m_connections.GetHostInputParams());
    const TParamsView<ConstHostParams> outputParams(m_connections.GetHostOutputParams());
    // One slot per host parameter, made before the defaults fill them in.
    CInputSettingsCopy inputSettings(inputParams.GetCount());
    COutputSettingsCopy outputSettings(outputParams.GetCount());
    defaults->GetInputCCSettings(inputSettings);
    defaults->GetOutputCCSettings(outputSettings);
    Core::TValue<double> refreshRate(defaults->GetOutputRefreshRate());
    Core::CCharString globalSkin;
    GetDefaultSkin(globalSkin);
    DataModel::CCaptureText skinPath(globalSkin.GetString());
    IMIDIController* midi = m_connections.GetMIDIController();
    // Without a controller nothing is learnt: the pages read a message that never changes.
    CMIDICCMessage noMessage;
    // The fallback message is declared before the proxy, so it is destroyed after it and the
    // proxy's pointer stays valid.
    CConstMIDICCMessageTimerProxy message(midi != nullptr ? midi->GetLastCCMessage() : &noMessage,
                                          m_skin.GetTimerProvider());
    CPluginSettingsDialog dialog(message, skinPath, inputParams, inputSettings, outputParams, outputSettings,
                                 &refreshRate, nullptr, nullptr, nullptr);
    if (!OpenSettingsDialog(dialog, "Global Settings", m_globalSettingsLayout, -1))
        return;

    defaults->SetInputCCSettings(inputSettings);
    defaults->SetOutputCCSettings(outputSettings);
    defaults->SetSkinFile(skinPath.GetValue());
    defaults->SetOutputRefreshRate(refreshRate.GetValue());
    // The setters above come first, so this one call saves all four changes.
    defaults->Save();
    bool reload = false;
    {
        const Core::CAutoLock guard(m_lock);
        Core::CCharString wanted;
        GetDefaultSkin(wanted);
        // A preset with its own skin is left alone; one that follows the global skin changes when
        // the path differs and the window is open.
        if (m_useGlobalSkin && !(wanted == m_skinFile) && IsWindowOpen()) {
            m_skinFile = wanted;
            reload = true;
        }
    }
    // With the shown skin unchanged, the preset is neither marked as changed nor given a history
    // step.
    if (!reload)
        return;
    LoadSkinWithFallback();
    MarkChangedSincePresetLoaded();
    if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager(); history != nullptr)
        history->AddStep();
}

// Opens the same dialog as the preset settings, at tab 1; the output command asks for tab 2.
void CAudioPluginSkinGUI::OpenControlInputSettings()
{
    OpenPresetSettings(1);
}

void CAudioPluginSkinGUI::OpenControlOutputSettings()
{
    OpenPresetSettings(2);
}

} // namespace Zorvik::Audio::Plugin
