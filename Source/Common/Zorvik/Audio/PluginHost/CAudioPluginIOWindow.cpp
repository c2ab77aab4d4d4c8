/*
 * Shows a plug-in's channel routing as drop-down lists and writes each choice straight into the
 * shared map. The count lists and the mute box reach the map through parameter wrappers, the
 * channel lists through one command per row; a changed count comes back through UpdateChannelRows,
 * which greys and refills the rows. Parameters, lists and rows are made once in the constructor,
 * while OnCreate builds the labels and layout around them and OnDestroy drops these again. The
 * buttons post their work, which records the result and destroys the window, and ShowModal then
 * returns that result.
 */
#include "Zorvik/Audio/PluginHost/CAudioPluginIOWindow.h"

#include "Zorvik/Audio/DSP/IIOConfiguration.h"
#include "Zorvik/Audio/Plugin/IAudioProcessor.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/DataModel/Objects/CParamInfo.h"
#include "Zorvik/DataModel/TCaptureValueWrapper.h"
#include "Zorvik/GUI/CLightWidgetLayoutCell.h"
#include "Zorvik/GUI/CWidgetLayoutCell.h"
#include "Zorvik/GUI/CenterWindow.h"
#include "Zorvik/GUI/GUIFunctions.h"
#include "Zorvik/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zorvik/GUI/LightWidgets/CTextLightWidget.h"
#include "Zorvik/Graphics/CColorDrawer.h"
#include "Zorvik/Graphics/DefaultFont.h"
#include "Zorvik/Layout/CLayoutOptions.h"
#include "Zorvik/System/IThreadInvoker.h"

#include "Platform/Win32/WindowState.h"

#include <algorithm>

namespace Zorvik::Audio::PluginHost {

namespace {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::ICaptureParam;

constexpr int kIntegerType = 1;
constexpr int kBooleanType = 0;
constexpr int kListWidth = 110;
constexpr int kRowNumberWidth = 30;
constexpr int kCountLabelWidth = 90;

// Left in a row or in the column, centred across a row.
Layout::CLayoutOptions LeftOptions()
{
    Layout::CLayoutOptions options;
    options.SetHAlign(Core::Align::kHAlignLeft);
    options.SetVAlign(Core::Align::kVAlignCenter);
    return options;
}

// A parameter over one of the map's counts: -1 (automatic) up to the plug-in's largest count.
ICaptureParam* NewCountParam(DSP::CProcessorIOMap& map, int (DSP::CProcessorIOMap::*getter)() const,
                             void (DSP::CProcessorIOMap::*setter)(int), int largest)
{
    // The wrapper is tied to the map by the getter and setter, so a count picked in the list lands
    // in the map without a separate apply step. With a largest count of 8 the range is -1 to 8,
    // ten values, which matches the ten items AddCountItems makes.
    return DataModel::CreateCaptureValueWrapper<DSP::CProcessorIOMap, DataModel::Objects::IConstParamInfo, CParamInfo,
                                                int, int>(&map, CParamInfo(kIntegerType, -1, largest, -1), getter,
                                                          setter, nullptr, nullptr);
}

ICaptureParam* NewMuteParam(DSP::CProcessorIOMap& map)
{
    return DataModel::CreateCaptureValueWrapper<DSP::CProcessorIOMap, DataModel::Objects::IConstParamInfo, CParamInfo,
                                                bool, bool>(&map, CParamInfo(kBooleanType, 0, 1, 0),
                                                            &DSP::CProcessorIOMap::GetMuteUnusedChannels,
                                                            &DSP::CProcessorIOMap::SetMuteUnusedChannels, nullptr,
                                                            nullptr);
}

Core::CCharString Formatted(const char* format, int value)
{
    Core::CCharString text;
    text.Format(format, value);
    return text;
}

// "Automatic", with the count in use while the map leaves the choice to the slot, then one item
// per count: "0 Inputs", "1 Input", "2 Inputs" and so on.
void AddCountItems(DataModel::GUIWidgets::CGUISysParamDropDownList& list, int mapCount, int inUse, int largest,
                   const char* many)
{
    // One item for "Automatic" and one for each count from 0 to the largest: a largest count of 2
    // makes four items. Item 0 stands for -1, so an item's index is its count plus one, and the
    // order must stay in step with the parameter's range.
    list.ReserveItems(largest + 2, 16);
    // The formatted text is a temporary that lives until the end of this statement, which is long
    // enough for the call. A map count of -1 with 2 channels in use reads "Automatic (2)".
    list.AddItem(mapCount < 0 ? Formatted("Automatic (%d)", inUse).GetString() : "Automatic");
    for (int count = 0; count <= largest; ++count) {
        Core::CCharString item = Formatted(many, count);
        // Drops the last character, turning "1 Inputs" into "1 Input"; the format passed in must
        // therefore end in its plural "s".
        if (count == 1)
            item.Truncate(item.GetLength() - 1);
        list.AddItem(item.GetString());
    }
    list.Invalidate();
}

// A text greys out with its row, as the row's list does.
void EnableLabel(GUI::LightWidgets::CTextLightWidget* label, bool enable)
{
    // The labels exist only between OnCreate and OnDestroy, but a count can change the rows at
    // other times too, so a null label is simply skipped.
    if (label == nullptr)
        return;
    label->Enable(enable);
    label->m_drawer.SetTextColor(enable ? GUI::GetSystemColor(GUI::kSystemColorWindowText)
                                        : Graphics::CRGBColor(0x80, 0x80, 0x80));
}

void FillChannelList(GUI::Widgets::CDropDownList& list, int hostChannels, int hostChannel)
{
    list.RemoveAllItems();
    list.ReserveItems(hostChannels + 1, 16);
    list.AddItem("None");
    for (int channel = 1; channel <= hostChannels; ++channel)
        list.AddItem(Formatted("Channel %d", channel).GetString());
    // Item 0 is "None", so the map's zero-based channel sits one item further down: -1 selects
    // "None" and 0 selects "Channel 1". A channel the host does not have, such as 5 with two host
    // channels (item 6 of 3), is shown as "None" while the map keeps its value.
    const int item = hostChannel + 1;
    list.SetSelection(item < list.GetItemCount() ? item : 0);
}

} // namespace

// The lists and the mute box take their parameters in their member initialisers, so the three
// parameters must stay declared before them in the class. Both counts notify the window because
// the rows depend on them; muting changes no row and needs no listener. Negative host counts
// become 0, which leaves "None" as the only channel on offer.
CAudioPluginIOWindow::CAudioPluginIOWindow(DSP::CProcessorIOMap& map, const Plugin::IAudioProcessor& processor,
                                           int hostInputs, int hostOutputs)
    : CWidgetEventsTarget(*CWindow::GetWidgetEventsTarget()), m_map(map), m_processor(processor),
      m_hostInputs(std::max(hostInputs, 0)), m_hostOutputs(std::max(hostOutputs, 0)),
      m_inputsCount(NewCountParam(map, &DSP::CProcessorIOMap::GetInputsCount, &DSP::CProcessorIOMap::SetInputsCount,
                                  processor.GetProcessInfo().GetInputs().GetCount())),
      m_outputsCount(NewCountParam(map, &DSP::CProcessorIOMap::GetOutputsCount,
                                   &DSP::CProcessorIOMap::SetOutputsCount,
                                   processor.GetProcessInfo().GetOutputs().GetCount())),
      m_mute(NewMuteParam(map))
{
    m_inputsCount->GetValueChangedEvent()->AddListener(&m_countChangedCommand);
    m_outputsCount->GetValueChangedEvent()->AddListener(&m_countChangedCommand);
    m_okButton.GetClickEvent()->AddListener(&m_okClickCommand);
    m_cancelButton.GetClickEvent()->AddListener(&m_cancelClickCommand);
    MakeRows(m_inputRows, processor.GetProcessInfo().GetInputs().GetCount(),
             &CAudioPluginIOWindow::OnInputChannelChosen);
    MakeRows(m_outputRows, processor.GetProcessInfo().GetOutputs().GetCount(),
             &CAudioPluginIOWindow::OnOutputChannelChosen);
    GetDefaultButtonManager()->AddButton(&m_okButton);
    GetDefaultButtonManager()->SetDefaultButton(&m_okButton);
    SetCloseOnEscape(true);
}

// The window goes first, and with it the content that lays the lists out; then the lists.
CAudioPluginIOWindow::~CAudioPluginIOWindow()
{
    // The button is a member and is destroyed before the window base class, so the manager must
    // let go of it first.
    GetDefaultButtonManager()->SetDefaultButton(nullptr);
    m_okButton.GetClickEvent()->RemoveListener(&m_okClickCommand);
    m_cancelButton.GetClickEvent()->RemoveListener(&m_cancelClickCommand);
    m_inputsCount->GetValueChangedEvent()->RemoveListener(&m_countChangedCommand);
    m_outputsCount->GetValueChangedEvent()->RemoveListener(&m_countChangedCommand);
    // Each event holds a plain pointer to a command its row owns, so the commands are taken off
    // before the rows are cleared below.
    for (CChannelRows* rows : {&m_inputRows, &m_outputRows})
        for (CChannelRow& row : *rows)
            row.list->GetSelectionChangedEvent()->RemoveListener(row.chosen.get());
    // Done here rather than left to a base class, because virtual calls reach this class's
    // OnDestroy only while its own destructor is still running.
    if (IsCreated())
        DestroySystemObject();
    m_inputRows.clear();
    m_outputRows.clear();
}

// Makes the lists of one side without creating their system controls, which happens in AddControl.
// Each command carries its row index, so one handler serves the whole side. The count is clamped:
// 100 channels give 64 rows, and a negative count gives none.
void CAudioPluginIOWindow::MakeRows(CChannelRows& rows, int count, void (CAudioPluginIOWindow::*handler)(int))
{
    using CChosen = Core::TArgCommandWrapper<Core::TArgCommand<CAudioPluginIOWindow, int, void>>;
    rows.resize(static_cast<std::size_t>(std::clamp(count, 0, kMaxChannelRows)));
    for (std::size_t index = 0; index < rows.size(); ++index) {
        CChannelRow& row = rows[index];
        row.list = std::make_unique<GUI::Widgets::CDropDownList>();
        row.chosen = std::make_unique<CChosen>(this, handler, static_cast<int>(index));
        row.list->GetSelectionChangedEvent()->AddListener(row.chosen.get());
    }
}

GUI::ILightWidget* CAudioPluginIOWindow::GetInputChannelsLabel() const { return m_inputChannelsLabel; }

GUI::ILightWidget* CAudioPluginIOWindow::GetOutputChannelsLabel() const { return m_outputChannelsLabel; }

GUI::Widgets::CDropDownList* CAudioPluginIOWindow::GetInputChannelList(int row)
{
    return row >= 0 && row < GetInputRowsCount() ? m_inputRows[static_cast<std::size_t>(row)].list.get() : nullptr;
}

GUI::Widgets::CDropDownList* CAudioPluginIOWindow::GetOutputChannelList(int row)
{
    return row >= 0 && row < GetOutputRowsCount() ? m_outputRows[static_cast<std::size_t>(row)].list.get() : nullptr;
}

bool CAudioPluginIOWindow::ShowModal(GUI::IWidget* owner)
{
    // Only OnOk sets this to true, so every other outcome, a failed creation included, answers
    // false.
    m_result = false;
    if (!(owner != nullptr ? CreateInWidget(*owner) : Create(nullptr)))
        return false;
    // Centred before it is shown, so the window does not appear in one place and jump to another.
    GUI::CenterWindow(*this);
    Show(true);
    BringToFront();
    RunModal(true);
    return m_result;
}

// Needs m_content, since the label becomes a child of its root. The returned pointer is borrowed:
// it is good until OnDestroy clears the content, which is why the stored copies are set to null
// there.
GUI::LightWidgets::CTextLightWidget* CAudioPluginIOWindow::AddLabel(Layout::CGroupLayoutCell& group, const char* text)
{
    auto* label = new GUI::LightWidgets::CTextLightWidget(true);
    label->m_text.SetValue(text);
    label->m_drawer.SetFont(Graphics::GetDefaultFont());
    label->m_drawer.SetAutoSize(true);
    m_content->GetRootLightWidget()->AddChild(label, true, nullptr);
    group.AddCell(new GUI::CLightWidgetLayoutCell(label, 0, 0, 0, Layout::kLayoutHorizontal), LeftOptions(), 1);
    return label;
}

// Created hidden and shown once laid out: a shown control that moves redraws what lies around
// it, and there may be a hundred of them.
void CAudioPluginIOWindow::AddControl(Layout::CGroupLayoutCell& group, GUI::CWidget& control)
{
    control.Show(false);
    control.CreateInWidget(*m_content);
    // Plain pointers to controls that the window or its rows own; OnCreate goes through them to
    // show everything once the layout is done.
    m_placedControls.push_back(&control);
    group.AddCell(new GUI::CWidgetLayoutCell(&control, 0, 0, 0, Layout::kLayoutHorizontal), LeftOptions(), 1);
}

void CAudioPluginIOWindow::AddCountRow(DataModel::GUIWidgets::CGUISysParamDropDownList& list, const char* label)
{
    auto* row = new Layout::CGroupLayoutCell(0, 0, 0, 0, 6, Layout::kLayoutHorizontal);
    m_root->AddCell(row, LeftOptions(), 1);
    // The label sits in a cell of fixed width, so both count lists start at the same position
    // however long their texts are.
    auto* labelCell = new Layout::CGroupLayoutCell(kCountLabelWidth, 0, 0, 0, 0, Layout::kLayoutHorizontal);
    row->AddCell(labelCell, LeftOptions(), 1);
    AddLabel(*labelCell, label);
    list.SetSize(Core::C2DSize(kListWidth, 23));
    AddControl(*row, list);
}

void CAudioPluginIOWindow::AddChannelRows(CChannelRows& rows)
{
    for (std::size_t index = 0; index < rows.size(); ++index) {
        auto* line = new Layout::CGroupLayoutCell(0, 0, 0, 0, 6, Layout::kLayoutHorizontal);
        m_root->AddCell(line, LeftOptions(), 1);
        auto* number = new Layout::CGroupLayoutCell(kRowNumberWidth, 0, 0, 0, 0, Layout::kLayoutHorizontal);
        line->AddCell(number, LeftOptions(), 1);
        // Rows are numbered from 1 for the user while the map counts from 0: row 0 reads "01." and
        // row 9 reads "10.". The label is kept so that EnableRows can grey it with its list.
        rows[index].number = AddLabel(*number, Formatted("%02d.", static_cast<int>(index) + 1).GetString());
        rows[index].list->SetSize(Core::C2DSize(kListWidth, 23));
        AddControl(*line, *rows[index].list);
    }
}

void CAudioPluginIOWindow::AddButtons()
{
    m_okButton.SetText("Ok");
    m_cancelButton.SetText("Cancel");
    auto* buttons = new Layout::CGroupLayoutCell(0, 0, 0, 0, 6, Layout::kLayoutHorizontal);
    AddControl(*buttons, m_okButton);
    AddControl(*buttons, m_cancelButton);
    Layout::CLayoutOptions right;
    right.SetHAlign(Core::Align::kHAlignRight);
    m_root->AddCell(buttons, right, 1);
}

// The order matters: the content must exist before labels and controls can be put in it, and the
// rows before UpdateChannelRows can set their state. Only then is the layout run, since its result
// gives the size of both the adapter and the window's content. A failure at any of the early steps
// returns false before a row is built.
bool CAudioPluginIOWindow::OnCreate(const GUI::IWindowCreateEvent& event)
{
    if (!CWidgetEventsTarget::OnCreate(event))
        return false;
    GUI::IWidget* content = GetContent();
    if (content == nullptr)
        return false;
    auto* background = new GUI::LightWidgets::CGraphicsLightWidget(
        new Graphics::CColorDrawer(GUI::GetSystemColor(GUI::kSystemColorWindow), false), true);
    background->SetMouseSensitive(false);
    m_content = std::make_unique<GUI::CLightWidgetAdapter>(background, true);
    if (!m_content->CreateInWidget(*content))
        return false;
    m_root = std::make_unique<Layout::CGroupLayoutCell>(0, 0, 10, 10, 4, Layout::kLayoutVertical);

    // The configuration in use supplies the number shown behind "Automatic"; the process info
    // supplies the largest count each list offers.
    const DSP::IIOConfiguration& inUse = m_processor.GetIOConfiguration();
    const DSP::IIOConfiguration& largest = m_processor.GetProcessInfo();
    AddCountRow(m_inputsList, "Audio Inputs:");
    AddCountItems(m_inputsList, m_map.GetInputsCount(), inUse.GetInputs().GetCount(),
                  largest.GetInputs().GetCount(), "%d Inputs");
    AddCountRow(m_outputsList, "Audio Outputs:");
    AddCountItems(m_outputsList, m_map.GetOutputsCount(), inUse.GetOutputs().GetCount(),
                  largest.GetOutputs().GetCount(), "%d Outputs");
    m_inputChannelsLabel = AddLabel(*m_root, "Input Channels");
    AddChannelRows(m_inputRows);
    m_outputChannelsLabel = AddLabel(*m_root, "Output Channels");
    AddChannelRows(m_outputRows);
    m_muteBox.SetSize(Core::C2DSize(180, 20));
    AddControl(*m_root, m_muteBox);
    // The text goes to the system control itself, so this has to follow AddControl, which creates
    // it.
    Platform::SetWindowText(m_muteBox.GetSystemObject(), "Mute unused channels");
    AddButtons();
    m_okButton.SetDefault(true);

    UpdateChannelRows();
    m_root->Layout();
    m_content->SetSize(m_root->GetSize());
    content->SetSize(m_root->GetSize());
    for (GUI::CWidget* control : m_placedControls)
        control->Show(true);
    return true;
}

// The layout cells refer to the labels and controls, so they go before the content is cleared. The
// lists and their commands stay, as they belong to the rows and not to the built content; only the
// pointers to labels are reset.
void CAudioPluginIOWindow::OnDestroy(const GUI::IEvent& event)
{
    CWidgetEventsTarget::OnDestroy(event);
    m_root.reset();
    m_placedControls.clear();
    if (m_content != nullptr)
        m_content->Clear();
    m_inputChannelsLabel = m_outputChannelsLabel = nullptr;
    for (CChannelRows* rows : {&m_inputRows, &m_outputRows})
        for (CChannelRow& row : *rows)
            row.number = nullptr;
}

// With a count of 2, rows 0 and 1 are enabled and the rest greyed. "Automatic" is -1, which no
// index is below, so the heading and the whole side grey out just as they do for 0.
void CAudioPluginIOWindow::EnableRows(CChannelRows& rows, GUI::LightWidgets::CTextLightWidget* label, int count)
{
    EnableLabel(label, count > 0);
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const bool used = static_cast<int>(index) < count;
        rows[index].list->Enable(used);
        EnableLabel(rows[index].number, used);
    }
}

// Runs once from OnCreate and again whenever either count changes. The channel lists are read
// afresh from the map each time, so they show what it holds after the change.
void CAudioPluginIOWindow::UpdateChannelRows()
{
    EnableRows(m_inputRows, m_inputChannelsLabel, m_map.GetInputsCount());
    EnableRows(m_outputRows, m_outputChannelsLabel, m_map.GetOutputsCount());
    FillChannelLists();
}

void CAudioPluginIOWindow::FillChannelLists()
{
    // Without this flag, a selection event raised during the refill would reach the handlers as if
    // the user had chosen. A stored channel the host lacks, shown as "None", would then be
    // overwritten with -1.
    m_updating = true;
    for (std::size_t index = 0; index < m_inputRows.size(); ++index)
        FillChannelList(*m_inputRows[index].list, m_hostInputs, m_map.GetInputMap(static_cast<int>(index)));
    for (std::size_t index = 0; index < m_outputRows.size(); ++index)
        FillChannelList(*m_outputRows[index].list, m_hostOutputs, m_map.GetOutputMap(static_cast<int>(index)));
    m_updating = false;
}

void CAudioPluginIOWindow::OnInputChannelChosen(int row)
{
    // Reverses the shift made in FillChannelList: "None", item 0, stores -1 and "Channel 3", item
    // 3, stores 2.
    if (!m_updating)
        m_map.SetInputMap(row, m_inputRows[static_cast<std::size_t>(row)].list->GetSelection() - 1);
}

void CAudioPluginIOWindow::OnOutputChannelChosen(int row)
{
    // The same shift as for the inputs; here the row is the plug-in's output and the stored value
    // the host channel it goes to.
    if (!m_updating)
        m_map.SetOutputMap(row, m_outputRows[static_cast<std::size_t>(row)].list->GetSelection() - 1);
}

// Destroying the window directly from the click would take the button away while its own event is
// still being handled, so the work is queued instead.
void CAudioPluginIOWindow::PostOk() { GetThreadInvoker()->InvokeAsync(&m_okCommand, false); }

void CAudioPluginIOWindow::PostCancel() { GetThreadInvoker()->InvokeAsync(&m_cancelCommand, false); }

// A click still pending when the window goes some other way runs as the window goes: the
// user's last choice stands.
void CAudioPluginIOWindow::OnOk()
{
    // Set before the window goes, because ShowModal reads it as soon as the modal loop ends.
    m_result = true;
    if (IsCreated())
        DestroySystemObject();
}

void CAudioPluginIOWindow::OnCancel()
{
    m_result = false;
    // The check lets both commands run in turn: if "Ok" and then "Cancel" are queued, the first
    // destroys the window and the second only changes the result to false.
    if (IsCreated())
        DestroySystemObject();
}

} // namespace Zorvik::Audio::PluginHost
