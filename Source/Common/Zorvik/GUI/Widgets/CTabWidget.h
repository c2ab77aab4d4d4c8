#pragma once

#include "Zorvik/GUI/CWidget.h"
#include "Zorvik/GUI/ICreatableWidget.h"

#include <vector>

namespace Zorvik::GUI::Widgets {

// The native tab control ("SysTabControl32") as a widget with one page per tab: the selected
// tab's page is shown inside the control, the others are hidden. A page's window is made the
// first time its tab is shown. Tabs exist only in the control's window: add pages once it is
// created.
class CTabWidget : public CWidget {
public:
    // 200 x 200 until sized otherwise.
    CTabWidget();
    // Deletes the owned pages.
    ~CTabWidget() override;

    // An owned page (owned 1) is deleted by RemoveAllPages and with the tab widget.
    void AddPage(ICreatableWidget* page, const char* title, int owned);
    // The selected tab, -1 for none.
    int GetSelection();
    // Before creation only stored; creation selects it.
    void SetSelection(int index);
    void RemoveAllPages();
    // Makes the selected tab's page, when needed, and shows it.
    void ShowSelectedPage();

    bool CreateInWidget(IWidget& parent) override;
    void HandleEvent(INativeEvent& event) override;
    Graphics::I2DGraphics* GetGraphics() override { return nullptr; }

private:
    struct CPage {
        ICreatableWidget* page;
        int owned;
    };

    // The notifications the parent reflects back.
    static constexpr Platform::UINT ReflectedNotify = ReflectedMessageBase + Platform::WM_NOTIFY;

    int m_pageCount = 0;
    std::vector<CPage> m_pages;
    int m_selection = -1;
};

} // namespace Zorvik::GUI::Widgets
