#pragma once

#include "Zorvik/Audio/Plugin/Editor/CMIDILearner.h"
#include "Zorvik/Audio/Plugin/Editor/MIDICCSettingsTable.h"
#include "Zorvik/Audio/Plugin/IMIDICCMessage.h"
#include "Zorvik/Audio/Plugin/IMIDICCSetting.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/ICapture.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/GUI/CNativeWidgetEventsHandler.h"
#include "Zorvik/GUI/CWindow.h"
#include "Zorvik/SkinEngine/CSkinModel.h"

#include <memory>
#include <vector>

namespace Zorvik::GUI {
class CLightWidgetAdapter;
}

namespace Zorvik::Audio::Plugin {


// The small window in which the user edits the MIDI and automation setting of one parameter:
// automation (output parameters only), MIDI on, channel, controller with "Learn", response
// curve and the range the controller covers. There is no OK or Cancel: every edit goes into
// the setting at once, and the controls follow changes made to it elsewhere. Its controls are
// bound by name to the objects of a model of its own ("automationEnabled", "midiEnabled",
// "channel", "number", "curve", "min", "max", "learn"), which wrap the setting and the
// learner. The owner creates, places and shows the window, and may create it again once
// closed; the controls exist only while it does.
class CGUIControlSetupDialog : public GUI::CWindow, public GUI::CWidgetEventsTarget {
public:
    // The window's controls, null for those it has not, or while it does not exist.
    using CControls = CMIDICCSettingControls;

    // Nothing is owned; all must outlive the dialog. The gesture target is told when an edit
    // of the dialog's begins and ends.
    CGUIControlSetupDialog(IMIDICCSetting& setting, IConstMIDICCMessage& message,
                           const DataModel::Objects::IConstParamInfo& description, Core::ICapture& gestureTarget,
                           bool isOutput);
    CGUIControlSetupDialog(const CGUIControlSetupDialog&) = delete;
    CGUIControlSetupDialog& operator=(const CGUIControlSetupDialog&) = delete;
    ~CGUIControlSetupDialog() override;

    // A transient tool window over its owner.
    bool Create(Platform::HWND parent) override { return CreateDialogClassWindow(parent, 0); }
    GUI::IWidgetEventsTarget* GetWidgetEventsTarget() override { return this; }
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    void OnDestroy(const GUI::IEvent& event) override;

    // Notified whenever a value changes through one of the dialog's controls.
    Core::IEventProvider* GetChangedEvent() { return &m_changed; }
    AppEngine::ISkinModel& GetModel() { return m_model; }
    const CControls& GetControls() const { return m_controls; }
    GUI::CLightWidgetAdapter& GetContentAdapter() { return *m_content; }

private:
    // What a control tells of its edits: the start and end of its gesture and its value.
    struct CConnection {
        Core::IEventProvider* begin;
        Core::IEventProvider* end;
        Core::IEventProvider* value;
    };

    void AddModelObjects();
    void AddRows(CMIDICCSettingsTableBuilder& table, const MIDICCSettingsFonts& fonts);
    template <class TControl>
    TControl* KeepControl(TControl* control);
    DataModel::GUIWidgets::CGUISysParamCheckBox* NewCheckBox(const char* object);
    DataModel::GUIWidgets::CGUISysParamTextEditBox* NewEditBox(const char* object);
    DataModel::Objects::ICaptureParam* FindObject(const char* name);
    void Connect(const CConnection& connection);
    void DisconnectAll();
    void BeginGesture();
    void EndGesture();
    void OnControlValueChanged();
    // The setting may also change on another thread (a state the host loads): the controls
    // hear of it on the window's thread.
    void RelaySettingChanged();

    IMIDICCSetting& m_setting;
    const DataModel::Objects::IConstParamInfo& m_description;
    Core::ICapture& m_gestureTarget;
    const bool m_isOutput;
    // Declared before the model, whose objects listen to it and to the learner.
    Core::CEventProvider m_settingChanged;
    CMIDILearner m_learner;
    AppEngine::CSkinModel m_model;
    std::unique_ptr<GUI::CLightWidgetAdapter> m_content;
    std::vector<std::unique_ptr<GUI::IWidget>> m_createdWidgets;
    CControls m_controls;
    Core::CEventProvider m_changed;
    Core::TCommand<CGUIControlSetupDialog, void> m_settingRelay{this, &CGUIControlSetupDialog::RelaySettingChanged};
    Core::TCommand<Core::CEventProvider, void> m_notifySettingChanged{&m_settingChanged, &Core::CEventProvider::Notify};
    Core::TCommand<CGUIControlSetupDialog, void> m_beginCommand{this, &CGUIControlSetupDialog::BeginGesture};
    Core::TCommand<CGUIControlSetupDialog, void> m_endCommand{this, &CGUIControlSetupDialog::EndGesture};
    Core::TCommand<CGUIControlSetupDialog, void> m_changeCommand{this, &CGUIControlSetupDialog::OnControlValueChanged};
    std::vector<CConnection> m_connections;
    // Gestures of the controls begun and not yet ended: a value changes through a control only
    // inside one, and those still open when the window goes are ended with it.
    int m_openGestures = 0;
};

} // namespace Zorvik::Audio::Plugin
