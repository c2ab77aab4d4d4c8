#pragma once

#include "Zorvik/Audio/Plugin/Editor/CGeneralSettingsPane.h"
#include "Zorvik/Audio/Plugin/Editor/CMIDICCSettingsPane.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/GUI/CWindow.h"
#include "Zorvik/GUI/Widgets/CButton.h"
#include "Zorvik/GUI/Widgets/CTabWidget.h"
#include "Zorvik/Serialization/ISerializable.h"

namespace Zorvik::Audio::Plugin {

// The modal dialog in which the user edits the settings of the current preset or the defaults
// of every instance: "General", "Control Input" and "Control Output" pages, each shown only
// when there is something to show. Its controls edit the copies the caller hands it; the caller
// applies them only when ShowModal answers true ("Ok"). "Cancel", Escape and the close box
// leave the result false. The selected tab can be remembered as "v" and "tab".
class CPluginSettingsDialog : public GUI::CWindow,
                              public virtual Serialization::ISerializable,
                              public GUI::CWidgetEventsTarget {
public:
    // Every argument is borrowed and must outlive the dialog. The refresh rate and the three
    // flags may be null: the pages show only the rows for the values given.
    CPluginSettingsDialog(IConstMIDICCMessage& lastMessage, DataModel::CCaptureText& skinPath,
                          const CMIDICCSettingsPane::Params& inputParams, CMIDICCSettingsPane::Settings& inputSettings,
                          const CMIDICCSettingsPane::Params& outputParams, CMIDICCSettingsPane::Settings& outputSettings,
                          Core::TIValue<double>* refreshRate, Core::TIValue<bool>* useGlobalSkin,
                          Core::TIValue<bool>* inputUseGlobal, Core::TIValue<bool>* outputUseGlobal);
    CPluginSettingsDialog(const CPluginSettingsDialog&) = delete;
    CPluginSettingsDialog& operator=(const CPluginSettingsDialog&) = delete;
    ~CPluginSettingsDialog() override;

    // Before the window is made.
    void SetShowSkinChoice(bool show) { m_generalPage.showSkinChoice = show; }
    // Pages counted as 0 "General", 1 "Control Input", 2 "Control Output", whether "General" is
    // shown or not; a negative index, or one past the pages shown, does nothing.
    void SelectTab(int index);
    // True when closed with "Ok".
    bool ShowModal();

    // "v" 0 and "tab", the selected page; read back, the page is selected as it was counted.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

    bool Create(Platform::HWND parent) override { return CreateDialogClassWindow(parent, 0); }
    GUI::IWidgetEventsTarget* GetWidgetEventsTarget() override { return this; }
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    void OnOk();
    void OnCancel();

    GUI::Widgets::CTabWidget& GetTabWidget() { return m_tabWidget; }
    CGeneralSettingsPane& GetGeneralPage() { return m_generalPage; }
    CMIDICCSettingsPane& GetInputPage() { return m_inputPage; }
    CMIDICCSettingsPane& GetOutputPage() { return m_outputPage; }
    GUI::Widgets::CButton& GetOkButton() { return m_okButton; }
    GUI::Widgets::CButton& GetCancelButton() { return m_cancelButton; }

    // The size of the tab control, and of each page inside it.
    static constexpr int kTabWidth = 710;
    static constexpr int kTabHeight = 540;
    static constexpr int kPageWidth = 695;
    static constexpr int kPageHeight = 510;

private:
    bool HasGeneralPage() const;
    void SelectPage(int page);
    void Close(bool result);

    GUI::Widgets::CTabWidget m_tabWidget;
    CGeneralSettingsPane m_generalPage;
    CMIDICCSettingsPane m_inputPage;
    CMIDICCSettingsPane m_outputPage;
    GUI::Widgets::CButton m_okButton;
    GUI::Widgets::CButton m_cancelButton;
    bool m_result = false;
    int m_pageCount = 0;
    const bool m_hasRefreshRate;
    const int m_inputSettingsCount;
    const int m_outputSettingsCount;
    Core::TCommand<CPluginSettingsDialog, void> m_okCommand{this, &CPluginSettingsDialog::OnOk};
    Core::TCommand<CPluginSettingsDialog, void> m_cancelCommand{this, &CPluginSettingsDialog::OnCancel};
};

} // namespace Zorvik::Audio::Plugin
