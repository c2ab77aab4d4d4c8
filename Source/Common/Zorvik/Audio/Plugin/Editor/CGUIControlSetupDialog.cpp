/*
 * Builds the dialog that edits the MIDI and automation setting of one parameter. The constructor
 * makes a model of named objects bound to the setting; when the window is created, each control is
 * made for one of these objects, looked up by name. Changes of the setting pass through a relay to
 * the window's thread, where the objects hear of them. In the other direction, the controls'
 * begin, end and value events are passed to the gesture target and to the dialog's own changed
 * event. The end of the window undoes the connections and controls, while the model stays until
 * the dialog goes.
 */
#include "Zorvik/Audio/Plugin/Editor/CGUIControlSetupDialog.h"

#include "Zorvik/Audio/Plugin/Editor/MIDICCSettingsTable.h"
#include "Zorvik/Audio/Plugin/Editor/SettingsPaneParts.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Zorvik/GUI/CLightWidgetAdapter.h"
#include "Zorvik/System/IThreadInvoker.h"

#include "Platform/Win32/WindowState.h"

#include <string>

namespace Zorvik::Audio::Plugin {

using namespace SettingsPaneParts;
using DataModel::GUIWidgets::CGUISysParamCheckBox;
using DataModel::GUIWidgets::CGUISysParamTextEditBox;
using DataModel::Objects::CParamInfo;

namespace {

// One end of the range: the parameter's own description, that end as its default.
CParamInfo RangeEndInfo(const DataModel::Objects::IConstParamInfo& description, double defaultValue)
{
    CParamInfo info(description);
    info.SetDefaultValue(defaultValue);
    return info;
}

} // namespace

// The setting is used up to the destructor, which takes the listener off it, so it must outlive
// the dialog.
CGUIControlSetupDialog::CGUIControlSetupDialog(IMIDICCSetting& setting, IConstMIDICCMessage& message,
                                               const DataModel::Objects::IConstParamInfo& description,
                                               Core::ICapture& gestureTarget, bool isOutput)
    : CWidgetEventsTarget(*CWindow::GetWidgetEventsTarget()), m_setting(setting), m_description(description),
      m_gestureTarget(gestureTarget), m_isOutput(isOutput), m_learner(&message, &setting, false),
      m_model(GetTimerProvider(), GetThreadInvoker(), nullptr, nullptr), m_content(NewPaneContent())
{
    AddModelObjects();
    m_setting.GetChangedEvent()->AddListener(&m_settingRelay);
}

CGUIControlSetupDialog::~CGUIControlSetupDialog()
{
    // The relay is taken off first, so that the setting's changes no longer reach a dialog being
    // taken down. The window is then destroyed in this body, while the members its controls use
    // still exist.
    m_setting.GetChangedEvent()->RemoveListener(&m_settingRelay);
    if (IsCreated())
        DestroySystemObject();
}

// The setting may change on any thread, but m_settingChanged is raised on the window's thread
// only. The queued command is a member used for each relay, not one allocated per call.
void CGUIControlSetupDialog::RelaySettingChanged()
{
    System::IThreadInvoker& invoker = *GetThreadInvoker();
    // Without a window there is no control to tell: the objects read the setting when asked.
    if (invoker.IsInvokerThread())
        m_settingChanged.Notify();
    else
        invoker.InvokeAsync(&m_notifySettingChanged, false);
}

void CGUIControlSetupDialog::AddModelObjects()
{
    // TProperty is deduced from the getter and the setter, so both must use the same type. The
    // bindings listen to m_settingChanged, not to the setting's own event, which may come on
    // another thread.
    const auto add = [this]<class TProperty>(const char* name, TProperty (IMIDICCSetting::*getter)() const,
                                             void (IMIDICCSetting::*setter)(TProperty), const CParamInfo& info) {
        m_model.AddParam(name,
                         NewBinding<IMIDICCSetting, TProperty>(&m_setting, getter, setter, &m_settingChanged, info),
                         nullptr, true);
    };
    // AddRows looks this object up under the same condition; the two must stay in step.
    if (m_isOutput)
        add("automationEnabled", &IMIDICCSetting::IsAutomationEnabled, &IMIDICCSetting::EnableAutomation,
                             MakeInfo(kBoolean, 0, 1, 0));
    add("midiEnabled", &IMIDICCSetting::IsMIDIEnabled, &IMIDICCSetting::EnableMIDI,
                         MakeInfo(kBoolean, 0, 1, 0));
    // Channel 0, any channel, is for what comes in only: an output is sent on one channel.
    const int minChannel = m_isOutput ? 1 : 0;
    // An output gets 1 to 16 with 1 as its default, an input 0 to 16 with 0.
    add("channel", &IMIDICCSetting::GetChannel, &IMIDICCSetting::SetChannel,
                        MakeInfo(kInteger, minChannel, 16, minChannel));
    add("number", &IMIDICCSetting::GetNumber, &IMIDICCSetting::SetNumber, MakeInfo(kInteger, 0, 127, 65));
    add("curve", &IMIDICCSetting::GetCurve, &IMIDICCSetting::SetCurve, MakeInfo(kInteger, 0, 12, 6));
    // Both ends may take any value of the parameter's range. For a range of 20 to 500, "min" has
    // 20 as its default and "max" has 500.
    add("min", &IMIDICCSetting::GetMin, &IMIDICCSetting::SetMin,
                           RangeEndInfo(m_description, m_description.GetMin()));
    add("max", &IMIDICCSetting::GetMax, &IMIDICCSetting::SetMax,
                           RangeEndInfo(m_description, m_description.GetMax()));
    // Bound to the learner rather than to the setting, so the control switches learning on and
    // off.
    m_model.AddParam("learn", NewEnableBinding(m_learner), nullptr, true);
}

DataModel::Objects::ICaptureParam* CGUIControlSetupDialog::FindObject(const char* name)
{
    // The name has to be one that AddModelObjects registered; the compiler cannot check it.
    return m_model.GetObjects()->GetParam(name, false);
}

template <class TControl>
TControl* CGUIControlSetupDialog::KeepControl(TControl* control)
{
    // Controls kept here are shown at the end of OnCreate and let go in OnDestroy. The two range
    // controls are not among them: they go to the table as light widgets.
    m_createdWidgets.emplace_back(control);
    return control;
}

CGUISysParamCheckBox* CGUIControlSetupDialog::NewCheckBox(const char* object)
{
    auto* box = KeepControl(new CGUISysParamCheckBox(FindObject(object)));
    // A check box reports its value as a position change, an edit box as a value change; Connect
    // treats both alike.
    Connect({box->GetControl().GetBeginCaptureEvent(), box->GetControl().GetEndCaptureEvent(),
             box->GetControl().GetPositionChangedEvent()});
    return box;
}

CGUISysParamTextEditBox* CGUIControlSetupDialog::NewEditBox(const char* object)
{
    auto* box = KeepControl(NewWholeNumberBox(FindObject(object)));
    Connect({box->GetControl().GetBeginCaptureEvent(), box->GetControl().GetEndCaptureEvent(),
             box->GetControl().GetValueChangedEvent()});
    return box;
}

bool CGUIControlSetupDialog::OnCreate(const GUI::IWindowCreateEvent& event)
{
    SetCloseOnEscape(true);
    if (!CWidgetEventsTarget::OnCreate(event))
        return false;
    const char* name = m_description.GetName();
    // Appended piece by piece: gcc's -O2 warns of an overlapping copy for "\"" + std::string.
    std::string title = "\"";
    // A parameter without a name gives an empty pair of quotes in the title.
    title += name != nullptr ? name : "";
    title += "\" - MIDI & Automation Settings";
    SetTitle(title.c_str());
    GUI::IWidget* content = GetContent();
    if (content == nullptr || !m_content->CreateInWidget(*content))
        return false;
    const MIDICCSettingsFonts fonts;
    // The cells serve only to place the controls and are gone when this method returns; the sizes
    // they yield are copied to both content widgets.
    Layout::CGroupLayoutCell main(0, 0, 10, 10, 0, Layout::kLayoutVertical);
    auto* table = new Layout::CTableLayoutCell(0, 0, 0, 0, 10, 5);
    main.AddCell(table, Layout::CLayoutOptions(), 1);
    CMIDICCSettingsTableBuilder builder(*table, *m_content);
    AddRows(builder, fonts);
    main.Layout();
    m_content->SetSize(main.GetSize());
    content->SetSize(main.GetSize());
    // Shown only now, after the layout has given the controls their places.
    for (auto& control : m_createdWidgets)
        control->Show(true);
    return true;
}

void CGUIControlSetupDialog::AddRows(CMIDICCSettingsTableBuilder& table, const MIDICCSettingsFonts& fonts)
{
    const Graphics::IFont& bold = *fonts.header;
    if (m_isOutput) {
        table.AddRow();
        table.AddLabels("Enable", "Autom.", bold, bold);
        m_controls.automation = NewCheckBox("automationEnabled");
        table.AddControl(*m_controls.automation, Core::Align::kHAlignLeft);
    }
    table.AddRow();
    table.AddLabels("Enable", "MIDI", bold, bold);
    m_controls.midi = NewCheckBox("midiEnabled");
    table.AddControl(*m_controls.midi, Core::Align::kHAlignLeft);

    table.AddRow();
    table.AddLabels("Channel", m_isOutput ? "(1-16)" : "(0-16)", bold, fonts.standard);
    m_controls.channel = NewEditBox("channel");
    table.AddControl(*m_controls.channel, Core::Align::kHAlignLeft);
    table.AddRow();
    table.AddLabels("CC", "(0-127)", bold, fonts.standard);
    m_controls.number = NewEditBox("number");
    table.AddControl(*m_controls.number, Core::Align::kHAlignLeft);

    table.AddRow();
    table.AddEmpty(1);
    m_controls.learn = NewCheckBox("learn");
    // Drawn as a button, the check box still has a lasting state and shows whether learning is on.
    m_controls.learn->SetButtonStyle(true);
    m_controls.learn->SetSize(Core::C2DSize(60, 25));
    table.AddControl(*m_controls.learn, Core::Align::kHAlignLeft);
    Platform::SetWindowText(m_controls.learn->GetSystemObject(), "Learn");
    for (int row = 0; row < 2; ++row) {
        table.AddRow();
        table.AddEmpty(2);
    }

    table.AddRow();
    table.AddLabels("Control", "Response", bold, bold);
    m_controls.response = KeepControl(NewResponseList(FindObject("curve"), fonts.standard));
    Connect({m_controls.response->GetControl().GetBeginCaptureEvent(),
             m_controls.response->GetControl().GetEndCaptureEvent(),
             m_controls.response->GetControl().GetPositionChangedEvent()});
    table.AddControl(*m_controls.response, Core::Align::kHAlignLeft);
    AddResponseNames(*m_controls.response, m_isOutput);

    // Each pair holds the address of the member to fill, so one body serves both ends. The name is
    // compared as a std::string, since comparing two char pointers would compare addresses.
    for (auto [end, control] : {std::pair{"min", &m_controls.min}, std::pair{"max", &m_controls.max}}) {
        table.AddRow();
        table.AddLabels("Control", end == std::string("min") ? "Min" : "Max", bold, bold);
        *control = NewRangeControl(FindObject(end), fonts.standard);
        Connect({(*control)->GetControl().GetBeginCaptureEvent(), (*control)->GetControl().GetEndCaptureEvent(),
                 (*control)->GetControl().GetPositionChangedEvent()});
        table.AddLightWidget(*control, Core::Align::kHAlignLeft);
    }
}

// The order matters: the connections hold pointers to events inside the controls, so they are
// undone before any control goes. m_controls holds plain pointers and is reset together with the
// controls.
void CGUIControlSetupDialog::OnDestroy(const GUI::IEvent& event)
{
    CWidgetEventsTarget::OnDestroy(event);
    m_learner.Enable(false);
    DisconnectAll();
    m_content->Clear();
    m_controls = CControls();
    m_createdWidgets.clear();
}

void CGUIControlSetupDialog::Connect(const CConnection& connection)
{
    // Each control shares the same three commands, so a command does not know which control called
    // it; the gestures are therefore only counted.
    connection.begin->AddListener(&m_beginCommand);
    connection.end->AddListener(&m_endCommand);
    connection.value->AddListener(&m_changeCommand);
    m_connections.push_back(connection);
}

void CGUIControlSetupDialog::DisconnectAll()
{
    // The listeners go before the count is settled, so no control can begin or end a gesture in
    // between.
    for (const CConnection& connection : m_connections) {
        connection.begin->RemoveListener(&m_beginCommand);
        connection.end->RemoveListener(&m_endCommand);
        connection.value->RemoveListener(&m_changeCommand);
    }
    m_connections.clear();
    // A gesture the window's end cut short (an edit box that had the focus) is ended here: the
    // gesture target would stay captured.
    for (; m_openGestures > 0; --m_openGestures)
        m_gestureTarget.EndCapture();
}

// Gestures may overlap: a second one begun before the first has ended makes the count 2, and the
// target then gets two beginnings and two ends.
void CGUIControlSetupDialog::BeginGesture()
{
    ++m_openGestures;
    m_gestureTarget.BeginCapture();
}

void CGUIControlSetupDialog::EndGesture()
{
    // An end whose beginning came before the controls were connected is not ours to pass on.
    if (m_openGestures == 0)
        return;
    // Lowered before the target is told, so a control that follows a change made during EndCapture
    // is not taken for the user's edit once the count is 0.
    --m_openGestures;
    m_gestureTarget.EndCapture();
}

// A value event has to come between its control's begin and end events to be reported.
void CGUIControlSetupDialog::OnControlValueChanged()
{
    // Controls also follow changes made elsewhere; only the user's edits count.
    if (m_openGestures > 0)
        m_changed.Notify();
}

} // namespace Zorvik::Audio::Plugin
