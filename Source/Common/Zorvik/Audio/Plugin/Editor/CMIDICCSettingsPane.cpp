/*
 * Builds the table of MIDI settings whenever the page's window is made and takes it apart when
 * that goes. Controls are bound to capture objects, and links between those objects carry the
 * behaviour: learning in one row at a time, the "All Parameters" row, and greying while the global
 * setting is in use. Links, controls and bindings are kept in separate lists because they point at
 * one another and must go in a fixed order. During the building the links are held back, so that
 * filling the table does not overwrite settings.
 */
#include "Zorvik/Audio/Plugin/Editor/CMIDICCSettingsPane.h"

#include "Zorvik/Audio/Plugin/Editor/MIDICCSettingsTable.h"
#include "Zorvik/Audio/Plugin/Editor/SettingsPaneParts.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/CCaptureParamLink.h"
#include "Zorvik/DataModel/Objects/CMultipleCaptureParamLink.h"
#include "Zorvik/DataModel/TConstCaptureValueWrapper.h"
#include "Zorvik/GUI/LightWidgets/CTextLightWidget.h"

namespace Zorvik::Audio::Plugin {

using namespace SettingsPaneParts;
using DataModel::GUIWidgets::CGUISysParamCheckBox;
using DataModel::Objects::CMultipleCaptureParamLink;

namespace {

using CLastMessageValue =
    DataModel::TConstCaptureValueWrapper<IConstMIDICCMessage, DataModel::Objects::IConstParamInfo,
                                         DataModel::Objects::CParamInfo, int>;

// The exclusive-learn link writes 0 into every learn object but the one pressed.
double MuxZero(DataModel::Objects::CMuxValues&) { return 0.0; }

// The getter picks the part of the message to show, so channel and number share this helper and
// the same changed event.
DataModel::Objects::IConstCaptureParam* NewLastMessageValue(IConstMIDICCMessage& message, int (IConstMIDICCMessage::*getter)() const,
                                                           const DataModel::Objects::CParamInfo& info)
{
    auto* value = new CLastMessageValue(&message, getter, message.GetChangedEvent(), nullptr);
    // The wrapper is made without a description; its range is copied in afterwards, so the
    // caller's temporary need not last.
    value->GetDescription().CopyFrom(info);
    return value;
}

} // namespace

CMIDICCSettingsPane::CMIDICCSettingsPane(IConstMIDICCMessage& lastMessage, const Params& params, Settings& settings,
                                         Core::TIValue<bool>* useGlobal)
    : CWidgetEventsTarget(*CScrollablePane::GetWidgetEventsTarget()), m_lastMessage(lastMessage), m_params(params),
      m_settings(settings), m_useGlobal(useGlobal), m_content(NewPaneContent())
{
    SetHorizontalLineStep(5);
    SetVerticalLineStep(20);
}

CMIDICCSettingsPane::~CMIDICCSettingsPane()
{
    // The content belongs to m_content, so the pane gives it up before the members are destroyed.
    SetContent(nullptr, false);
    // Done in the destructor's body, while the lists that OnDestroy empties still exist.
    if (IsCreated())
        DestroySystemObject();
}

CMultipleCaptureParamLink* CMIDICCSettingsPane::NewMultipleLink()
{
    // The list owns the link. The plain pointer returned stays valid when the list grows, but only
    // until OnDestroy clears it.
    auto* link = m_multipleLinks.emplace_back(std::make_unique<CMultipleCaptureParamLink>()).get();
    link->Enable(true);
    // Building the page writes nothing: a link acts when one of its sources changes.
    link->SetTriggerOnModificationOnly(true);
    return link;
}

DataModel::Objects::ICaptureParam* CMIDICCSettingsPane::NewObject(int type, double min, double max, double defaultValue)
{
    // An object of the page's own, tied to no setting; the "All Parameters" row uses such objects
    // as sources for its links.
    auto* object = Keep(new DataModel::Objects::CCaptureParam);
    // The range comes before the value, so the default is set with its own limits in place.
    object->GetWritableInfo().Assign(MakeInfo(type, min, max, defaultValue));
    object->SetValue(defaultValue);
    return object;
}

void CMIDICCSettingsPane::LinkEnableToUseGlobal(Core::IEnable& control, CMultipleCaptureParamLink& link)
{
    // Without a global switch no binding is made and the control is never greyed by the link.
    if (m_useGlobal == nullptr)
        return;
    link.AddTarget(Keep(NewEnableBinding(control)));
}

bool CMIDICCSettingsPane::OnCreate(const GUI::IWindowCreateEvent& event)
{
    CWidgetEventsTarget::OnCreate(event);
    // The table is built hidden and shown once laid out: each control shown into a visible
    // page would repaint the page and the controls around it.
    m_content->Show(false);
    if (!m_content->CreateInWidget(*this))
        return false;
    SetContent(m_content.get(), false);
    const MIDICCSettingsFonts fonts;

    // Channel and number of the last message are made before any row, with the ranges the table
    // uses: channels up to 16, numbers 0 to 127.
    m_lastChannel = Keep(NewLastMessageValue(m_lastMessage, &IConstMIDICCMessage::GetChannel,
                                             MakeInfo(kInteger, GetMinChannel(), 16, GetMinChannel())));
    m_lastNumber = Keep(NewLastMessageValue(m_lastMessage, &IConstMIDICCMessage::GetNumber, MakeInfo(kInteger, 0, 127, 0)));
    m_exclusiveLearnLink = NewMultipleLink();
    m_exclusiveLearnLink->SetMuxFunction(&MuxZero);

    Layout::CGroupLayoutCell main(0, 0, 15, 5, 15, Layout::kLayoutVertical);
    m_useGlobalLink = NewMultipleLink();
    // The targets get the opposite of the switch: use global = 1 writes 0 to each enable binding.
    m_useGlobalLink->SetReversed(true);
    if (m_useGlobal != nullptr) {
        DataModel::Objects::ICaptureParam* useGlobal = Keep(NewBoolBinding(*m_useGlobal));
        m_useGlobalLink->AddSource(useGlobal);
        auto* row = new Layout::CGroupLayoutCell(0, 0, 0, 0, 5, Layout::kLayoutHorizontal);
        m_useGlobalCheckBox = KeepControl(new CGUISysParamCheckBox(useGlobal));
        m_useGlobalCheckBox->CreateInWidget(*m_content);
        row->AddCell(new GUI::CWidgetLayoutCell(m_useGlobalCheckBox, 0, 0, 0, Layout::kLayoutHorizontal),
                     Layout::CLayoutOptions(), 1);
        GUI::ILightWidget* label = NewLabel("Use global setting", fonts.standard);
        m_content->GetRootLightWidget()->AddChild(label, true, nullptr);
        row->AddCell(new GUI::CLightWidgetLayoutCell(label, 0, 0, 0, Layout::kLayoutHorizontal), Layout::CLayoutOptions(),
                     1);
        Layout::CLayoutOptions left;
        left.SetHAlign(Core::Align::kHAlignLeft);
        main.AddCell(row, left, 1);
    }

    auto* table = new Layout::CTableLayoutCell(0, 0, 0, 0, 10, 5);
    main.AddCell(table, Layout::CLayoutOptions(), 1);
    CMIDICCSettingsTableBuilder builder(*table, *m_content);
    AddHeaderRow(builder, fonts);
    builder.AddRow();
    AddAllParametersRow(builder, fonts);
    builder.AddRow(5);
    // A row needs both a parameter and a setting: 10 parameters with 8 settings give 8 rows.
    const int rows = std::min(m_params.GetCount(), m_settings.GetCount());
    m_rows.reserve(static_cast<std::size_t>(rows));
    for (int index = 0; index < rows; ++index)
        AddParameterRow(builder, fonts, index);
    // Greys what is to be greyed once, now that every control is a target.
    m_useGlobalLink->SetTriggerOnModificationOnly(false);
    // Enabling a link that may act without a change makes it write its state at once. Switching it
    // off first ensures that this really is an enabling, as NewMultipleLink has already switched
    // it on.
    m_useGlobalLink->Enable(false);
    m_useGlobalLink->Enable(true);

    main.Layout();
    m_content->SetSize(main.GetSize());
    // Shown while the content is still hidden, so the whole table appears in one go with the call
    // below.
    for (auto& control : m_controls)
        control->Show(true);
    m_content->Show(true);
    ShowVerticalScrollBar(true);
    ShowHorizontalScrollBar(true);
    return true;
}

void CMIDICCSettingsPane::OnDestroy(const GUI::IEvent& event)
{
    // Links go first, since they hold plain pointers to the bindings, and disconnecting keeps them
    // from writing while the controls disappear.
    for (auto& link : m_links) {
        link->SetCaptureObject(nullptr);
        link->Disconnect();
    }
    for (auto& link : m_multipleLinks)
        link->Disconnect();
    m_links.clear();
    m_multipleLinks.clear();
    // The rows and the pointers below only refer to controls owned by m_controls, so they are
    // emptied before it is.
    m_rows.clear();
    m_allRow = CRowControls();
    m_useGlobalCheckBox = nullptr;
    // Hidden first: the table's controls and widgets leave without repainting what they covered.
    m_content->Show(false);
    m_controls.clear();
    m_content->Clear();
    // Last of all: the controls were built over these objects and have to be gone by now.
    m_bindings.clear();
    CWidgetEventsTarget::OnDestroy(event);
}

void CMIDICCSettingsPane::AddHeaderRow(CMIDICCSettingsTableBuilder& table, const MIDICCSettingsFonts& fonts)
{
    const Graphics::IFont& header = *fonts.header;
    table.AddRow();
    table.AddHeading("Parameter Name", nullptr, header, header);
    // The automation column exists for outputs only. The rows below must test the same flag, or
    // their cells would slide under the wrong headings.
    if (isOutput)
        table.AddHeading("Enable", "Autom.", header, header);
    table.AddHeading("Enable", "MIDI", header, header);
    table.AddHeading("Channel", isOutput ? "(1-16)" : "(0-16)", header, fonts.standard);
    table.AddHeading("CC", "(0-127)", header, fonts.standard);
    table.AddEmpty(3);
    table.AddHeading("Control", "Response", header, header);
    table.AddHeading("Control", "Min", header, header);
    table.AddHeading("Control", "Max", header, header);
}

void CMIDICCSettingsPane::AddAllParametersRow(CMIDICCSettingsTableBuilder& table, const MIDICCSettingsFonts& fonts)
{
    table.AddRow();
    table.AddLabel("All Parameters ", *fonts.italicHeader, Core::Align::kHAlignLeft);
    // Taken by reference, so the new links land in the member array: 0 is automation, 1 MIDI, 2
    // channel and 3 response. For inputs, link 0 is made too but gets no source here.
    for (auto*& link : m_allLinks)
        link = NewMultipleLink();
    if (isOutput) {
        // Starts at 0 whatever the parameters hold; as the links act on modification only, this
        // start value is not passed on to them.
        DataModel::Objects::ICaptureParam* automation = NewObject(kBoolean, 0, 1, 0);
        m_allLinks[0]->AddSource(automation);
        m_allRow.automation = KeepControl(new CGUISysParamCheckBox(automation));
        table.AddControl(*m_allRow.automation);
        LinkEnableToUseGlobal(*m_allRow.automation, *m_useGlobalLink);
    }
    DataModel::Objects::ICaptureParam* midi = NewObject(kBoolean, 0, 1, 0);
    m_allLinks[1]->AddSource(midi);
    m_allRow.midi = KeepControl(new CGUISysParamCheckBox(midi));
    table.AddControl(*m_allRow.midi);
    LinkEnableToUseGlobal(*m_allRow.midi, *m_useGlobalLink);

    // The lowest channel serves as both limit and default, so the box starts at the bottom of its
    // range.
    DataModel::Objects::ICaptureParam* channel = NewObject(kInteger, GetMinChannel(), 16, GetMinChannel());
    m_allLinks[2]->AddSource(channel);
    m_allRow.channel = KeepControl(NewWholeNumberBox(channel));
    table.AddControl(*m_allRow.channel);
    LinkEnableToUseGlobal(*m_allRow.channel, *m_useGlobalLink);
    // Skips the CC column and the three unnamed ones after it (1 + 3 = 4), so the next control
    // lands under "Control Response".
    table.AddEmpty(4);

    // Thirteen values, 0 to 12, starting at the middle one, 6.
    DataModel::Objects::ICaptureParam* response = NewObject(kInteger, 0, 12, 6);
    m_allLinks[3]->AddSource(response);
    m_allRow.response = KeepControl(NewResponseList(response, fonts.standard));
    table.AddControl(*m_allRow.response);
    AddResponseNames(*m_allRow.response, isOutput);
    LinkEnableToUseGlobal(*m_allRow.response, *m_useGlobalLink);
}

} // namespace Zorvik::Audio::Plugin
