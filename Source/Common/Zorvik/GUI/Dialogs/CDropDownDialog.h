#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/GUI/CLightWidgetAdapter.h"
#include "Zorvik/GUI/CWindow.h"
#include "Zorvik/GUI/LightWidgets/CTextLightWidget.h"
#include "Zorvik/GUI/Widgets/CButton.h"
#include "Zorvik/GUI/Widgets/CDropDownList.h"

#include <vector>

namespace Zorvik::GUI::Dialogs {

// A small modal dialog that asks for one text out of a list: a prompt, a drop-down list of the
// items and the buttons "Ok" and "Cancel". Fill it, create its window, then Run. Items added
// after the window was created do not reach the list.
class CDropDownDialog : public CWindow, public CWidgetEventsTarget {
public:
    CDropDownDialog();
    ~CDropDownDialog() override;

    void SetPrompt(const char* text);
    // A null text is an empty item.
    void AddItem(const char* text);
    // Runs the modal loop (the owner disabled meanwhile) until the window is gone. True when
    // "Ok" was pressed; selectedIndex is the list's selection when a button was pressed, else -1.
    bool Run(int& selectedIndex);

    bool Create(Platform::HWND parent) override { return CreateDialogClassWindow(parent, 0); }
    IWidgetEventsTarget* GetWidgetEventsTarget() override { return this; }
    bool OnCreate(const IWindowCreateEvent& event) override;

private:
    void OnOk();
    void OnCancel();
    void LayOut(IWidget& content);

    LightWidgets::CTextLightWidget m_promptLabel{true};
    CLightWidgetAdapter m_promptHost{&m_promptLabel, false};
    Widgets::CDropDownList m_list;
    Widgets::CButton m_okButton;
    Widgets::CButton m_cancelButton;
    Core::TCommand<CDropDownDialog, void> m_okCommand{this, &CDropDownDialog::OnOk};
    Core::TCommand<CDropDownDialog, void> m_cancelCommand{this, &CDropDownDialog::OnCancel};
    bool m_accepted = false;
    std::vector<Core::CCharString> m_items;
    int m_longestItemLength = 0;
    int m_selectedIndex = -1;
};

} // namespace Zorvik::GUI::Dialogs
