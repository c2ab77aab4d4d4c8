#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Core/TIValue.h"
#include "Zorvik/DataModel/CCaptureText.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/GUI/CNativeWidgetEventsHandler.h"
#include "Zorvik/GUI/Widgets/CButton.h"
#include "Zorvik/GUI/Widgets/CScrollablePane.h"
#include "Zorvik/GUI/Widgets/CTextEditBoxBase.h"

#include <memory>
#include <vector>

namespace Zorvik::DataModel::Objects {
class CMultipleCaptureParamLink;
}
namespace Zorvik::DataModel::GUIWidgets {
class CGUISysParamCheckBox;
class CGUISysParamTextEditBox;
} // namespace Zorvik::DataModel::GUIWidgets
namespace Zorvik::GUI {
class CLightWidgetAdapter;
}

namespace Zorvik::Audio::Plugin {

// The "General" page of the settings dialog: the skin file path with "Browse...", the
// use-global-skin switch (preset settings) and the output refresh rate (global settings). Its
// controls write straight into the values given, which stay the caller's; the page's window
// and controls are made the first time its tab is shown.
class CGeneralSettingsPane : public GUI::Widgets::CScrollablePane, public GUI::CWidgetEventsTarget {
public:
    // The values are borrowed and must outlive the page; either pointer may be null.
    CGeneralSettingsPane(DataModel::CCaptureText& skinPath, Core::TIValue<bool>* useGlobalSkin,
                         Core::TIValue<double>* refreshRate);
    CGeneralSettingsPane(const CGeneralSettingsPane&) = delete;
    CGeneralSettingsPane& operator=(const CGeneralSettingsPane&) = delete;
    ~CGeneralSettingsPane() override;

    GUI::IWidgetEventsTarget* GetWidgetEventsTarget() override { return this; }
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    void OnDestroy(const GUI::IEvent& event) override;

    // The file chooser for the skin path: starts at the path's file when that exists.
    void OnBrowse();

    GUI::Widgets::CTextEditBoxBase& GetSkinPathEditBox() { return m_skinPathEditBox; }
    GUI::Widgets::CButton& GetBrowseButton() { return m_browseButton; }
    // Null when the value was not given.
    DataModel::GUIWidgets::CGUISysParamCheckBox* GetUseGlobalSkinCheckBox() { return m_useGlobalSkinCheckBox.get(); }
    DataModel::GUIWidgets::CGUISysParamTextEditBox* GetRefreshRateEditBox() { return m_refreshRateEditBox.get(); }

    // Whether the skin path row is shown; set before the window is made.
    bool showSkinChoice = true;

private:
    void LinkEnableToUseGlobal(Core::IEnable& widget);

    std::unique_ptr<GUI::CLightWidgetAdapter> m_content;
    DataModel::CCaptureText& m_skinPath;
    GUI::Widgets::CTextEditBoxBase m_skinPathEditBox;
    GUI::Widgets::CButton m_browseButton;
    std::unique_ptr<DataModel::Objects::CMultipleCaptureParamLink> m_useGlobalLink;
    std::unique_ptr<DataModel::Objects::ICaptureParam> m_useGlobalSkinBinding;
    std::unique_ptr<DataModel::GUIWidgets::CGUISysParamCheckBox> m_useGlobalSkinCheckBox;
    std::unique_ptr<DataModel::Objects::ICaptureParam> m_refreshRateBinding;
    std::unique_ptr<DataModel::GUIWidgets::CGUISysParamTextEditBox> m_refreshRateEditBox;
    std::vector<std::unique_ptr<DataModel::Objects::ICaptureParam>> m_enableBindings;
    Core::TCommand<CGeneralSettingsPane, void> m_browseCommand{this, &CGeneralSettingsPane::OnBrowse};
};

} // namespace Zorvik::Audio::Plugin
