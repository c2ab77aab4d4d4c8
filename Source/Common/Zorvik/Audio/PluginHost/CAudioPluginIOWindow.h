#pragma once

#include "Zorvik/Audio/DSP/CProcessorIOMap.h"
#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/GUI/CLightWidgetAdapter.h"
#include "Zorvik/GUI/CNativeWidgetEventsHandler.h"
#include "Zorvik/GUI/CWindow.h"
#include "Zorvik/GUI/Widgets/CButton.h"
#include "Zorvik/GUI/Widgets/CDropDownList.h"
#include "Zorvik/Layout/CGroupLayoutCell.h"

#include <memory>
#include <vector>

namespace Zorvik::Audio::Plugin {
class IAudioProcessor;
}

namespace Zorvik::GUI::LightWidgets {
class CTextLightWidget;
}

namespace Zorvik::Audio::PluginHost {

// The modal window in which the user decides how a hosted plug-in's channels meet the host's:
// how many inputs and outputs the plug-in runs with ("Automatic" lets the slot choose), which
// host channel feeds each plug-in input, which host channel each output goes to, and whether
// channels without a route are muted. It edits the map it is given in place, whatever the
// outcome: the caller works on a copy and keeps it only when ShowModal answers true ("Ok").
// "Cancel", Escape and the close box answer false.
class CAudioPluginIOWindow : public GUI::CWindow, public GUI::CWidgetEventsTarget {
public:
    // Rows are made for at most this many channels a side: a plug-in of hundreds of channels
    // would make a window taller than any screen. The counts still go up to the plug-in's.
    static constexpr int kMaxChannelRows = 64;

    // Neither the map nor the processor is owned; both outlive the window. The host counts are
    // the channels each input and output row offers.
    CAudioPluginIOWindow(DSP::CProcessorIOMap& map, const Plugin::IAudioProcessor& processor, int hostInputs,
                         int hostOutputs);
    CAudioPluginIOWindow(const CAudioPluginIOWindow&) = delete;
    CAudioPluginIOWindow& operator=(const CAudioPluginIOWindow&) = delete;
    ~CAudioPluginIOWindow() override;

    // Creates the window owned by the owner's top-level window (unowned without one), centres
    // it, shows it and runs it modally with the owner disabled. True when closed with "Ok".
    bool ShowModal(GUI::IWidget* owner);
    // Enables the rows the counts use and shows the map's channels in them.
    void UpdateChannelRows();

    bool Create(Platform::HWND parent) override { return CreateDialogClassWindow(parent, 0); }
    GUI::IWidgetEventsTarget* GetWidgetEventsTarget() override { return this; }
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    void OnDestroy(const GUI::IEvent& event) override;

    // The controls, for whoever drives the window.
    DataModel::GUIWidgets::CGUISysParamDropDownList& GetInputsList() { return m_inputsList; }
    DataModel::GUIWidgets::CGUISysParamDropDownList& GetOutputsList() { return m_outputsList; }
    DataModel::GUIWidgets::CGUISysParamCheckBox& GetMuteBox() { return m_muteBox; }
    GUI::Widgets::CButton& GetOkButton() { return m_okButton; }
    GUI::Widgets::CButton& GetCancelButton() { return m_cancelButton; }
    int GetInputRowsCount() const { return static_cast<int>(m_inputRows.size()); }
    int GetOutputRowsCount() const { return static_cast<int>(m_outputRows.size()); }
    // Null past the rows.
    GUI::Widgets::CDropDownList* GetInputChannelList(int row);
    GUI::Widgets::CDropDownList* GetOutputChannelList(int row);
    // "Input Channels" and "Output Channels"; null while the window does not exist.
    GUI::ILightWidget* GetInputChannelsLabel() const;
    GUI::ILightWidget* GetOutputChannelsLabel() const;

private:
    // One channel of one side: its list, the command that carries its row to the handler, and
    // the row's number while the window exists.
    struct CChannelRow {
        std::unique_ptr<GUI::Widgets::CDropDownList> list;
        std::unique_ptr<Core::ICommand> chosen;
        GUI::LightWidgets::CTextLightWidget* number = nullptr;
    };
    using CChannelRows = std::vector<CChannelRow>;

    void MakeRows(CChannelRows& rows, int count, void (CAudioPluginIOWindow::*handler)(int));
    GUI::LightWidgets::CTextLightWidget* AddLabel(Layout::CGroupLayoutCell& group, const char* text);
    void AddControl(Layout::CGroupLayoutCell& group, GUI::CWidget& control);
    void AddCountRow(DataModel::GUIWidgets::CGUISysParamDropDownList& list, const char* label);
    void AddChannelRows(CChannelRows& rows);
    void AddButtons();
    static void EnableRows(CChannelRows& rows, GUI::LightWidgets::CTextLightWidget* label, int count);
    void FillChannelLists();
    void OnInputChannelChosen(int row);
    void OnOutputChannelChosen(int row);
    // The clicks are handled once the click's own handling returned: the window goes then.
    void PostOk();
    void PostCancel();
    void OnOk();
    void OnCancel();

    DSP::CProcessorIOMap& m_map;
    const Plugin::IAudioProcessor& m_processor;
    const int m_hostInputs;
    const int m_hostOutputs;
    std::unique_ptr<DataModel::Objects::ICaptureParam> m_inputsCount;
    std::unique_ptr<DataModel::Objects::ICaptureParam> m_outputsCount;
    std::unique_ptr<DataModel::Objects::ICaptureParam> m_mute;
    DataModel::GUIWidgets::CGUISysParamDropDownList m_inputsList{m_inputsCount.get(), false};
    DataModel::GUIWidgets::CGUISysParamDropDownList m_outputsList{m_outputsCount.get(), false};
    DataModel::GUIWidgets::CGUISysParamCheckBox m_muteBox{m_mute.get()};
    GUI::Widgets::CButton m_okButton;
    GUI::Widgets::CButton m_cancelButton;
    bool m_result = false;
    CChannelRows m_inputRows;
    CChannelRows m_outputRows;
    // Set while the lists are refilled: their selections are the map's, not the user's.
    bool m_updating = false;

    // The built content, while the window exists.
    std::unique_ptr<GUI::CLightWidgetAdapter> m_content;
    std::unique_ptr<Layout::CGroupLayoutCell> m_root;
    std::vector<GUI::CWidget*> m_placedControls;
    GUI::LightWidgets::CTextLightWidget* m_inputChannelsLabel = nullptr;
    GUI::LightWidgets::CTextLightWidget* m_outputChannelsLabel = nullptr;

    Core::TCommand<CAudioPluginIOWindow, void> m_countChangedCommand{this, &CAudioPluginIOWindow::UpdateChannelRows};
    Core::TCommand<CAudioPluginIOWindow, void> m_okClickCommand{this, &CAudioPluginIOWindow::PostOk};
    Core::TCommand<CAudioPluginIOWindow, void> m_cancelClickCommand{this, &CAudioPluginIOWindow::PostCancel};
    Core::TCommand<CAudioPluginIOWindow, void> m_okCommand{this, &CAudioPluginIOWindow::OnOk};
    Core::TCommand<CAudioPluginIOWindow, void> m_cancelCommand{this, &CAudioPluginIOWindow::OnCancel};
};

} // namespace Zorvik::Audio::PluginHost
