/*
 * Keeps a list of page widgets in step with the tabs of a native tab control, where the page at an
 * index belongs to the tab at that index. While the window exists the control decides which tab is
 * selected, and m_selection is a copy refreshed from it. A user's click arrives as two
 * notifications, one to hide the old page and one to show the new; SetSelection does both steps
 * itself. Either way ShowSelectedPage comes last and creates the page's window if it has none.
 */
#include "Zorvik/GUI/Widgets/CTabWidget.h"

#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/CommonControls.h"
#include "Platform/Win32/Messages.h"

namespace Zorvik::GUI::Widgets {

CTabWidget::CTabWidget()
{
    SetSize(Core::C2DSize(200, 200));
}

CTabWidget::~CTabWidget()
{
    RemoveAllPages();
}

void CTabWidget::AddPage(ICreatableWidget* page, const char* title, int owned)
{
    if (page == nullptr)
        return;
    Platform::TCITEM item;
    item.mask = Platform::TCIF_TEXT | Platform::TCIF_IMAGE;
    // pszText is not const, so the title is copied into a buffer that lives through the send; a
    // null title becomes an empty one.
    std::string text = title != nullptr ? title : "";
    item.pszText = text.data();
    item.iImage = -1;
    if (const Platform::HWND window = GetSystemObject()) {
        Platform::SendMessage(window, Platform::TCM_INSERTITEM, static_cast<Platform::WPARAM>(m_pageCount),
                              reinterpret_cast<Platform::LPARAM>(&item));
        // Inserting a tab can change the selection, so it is asked for again before the test
        // below.
        m_selection = static_cast<int>(Platform::SendMessage(window, Platform::TCM_GETCURSEL, 0, 0));
    }
    m_pages.push_back(CPage{page, owned});
    // m_pageCount is still the new page's index here. The page must already be in m_pages, because
    // ShowSelectedPage looks it up there.
    if (m_selection == m_pageCount)
        ShowSelectedPage();
    else
        page->Show(false);
    ++m_pageCount;
}

int CTabWidget::GetSelection()
{
    if (const Platform::HWND window = GetSystemObject())
        m_selection = static_cast<int>(Platform::SendMessage(window, Platform::TCM_GETCURSEL, 0, 0));
    return m_selection;
}

void CTabWidget::SetSelection(int index)
{
    m_selection = index;
    const Platform::HWND window = GetSystemObject();
    if (window == nullptr)
        return;
    // TCM_SETCURSEL answers the tab selected before, or -1, and sends no TCN_SELCHANGING or
    // TCN_SELCHANGE, so the pages have to be switched by hand.
    const auto previous = static_cast<int>(
        Platform::SendMessage(window, Platform::TCM_SETCURSEL, static_cast<Platform::WPARAM>(index), 0));
    if (previous >= 0 && previous < static_cast<int>(m_pages.size()))
        m_pages[static_cast<std::size_t>(previous)].page->Show(false);
    ShowSelectedPage();
}

// Only an owned value of exactly 1 deletes the page; any other value leaves it to the caller.
void CTabWidget::RemoveAllPages()
{
    if (const Platform::HWND window = GetSystemObject())
        Platform::SendMessage(window, Platform::TCM_DELETEALLITEMS, 0, 0);
    m_pageCount = 0;
    for (const CPage& page : m_pages)
        if (page.owned == 1)
            delete page.page;
    m_pages.clear();
}

void CTabWidget::ShowSelectedPage()
{
    if (const Platform::HWND window = GetSystemObject())
        m_selection = static_cast<int>(Platform::SendMessage(window, Platform::TCM_GETCURSEL, 0, 0));
    // Covers both no selection, -1, and an index without a page.
    if (m_selection < 0 || m_selection >= static_cast<int>(m_pages.size()))
        return;
    ICreatableWidget& page = *m_pages[static_cast<std::size_t>(m_selection)].page;
    if (!page.IsCreated())
        page.CreateInWidget(*this);
    page.Show(true);
}

bool CTabWidget::CreateInWidget(IWidget& parent)
{
    Platform::InitCommonControls();
    const bool created = CreateControlWindow(0, Platform::WC_TABCONTROL, nullptr,
                                             Platform::WS_CHILD | Platform::WS_TABSTOP, &parent);
    if (const Platform::HWND window = GetSystemObject())
        Platform::SendMessage(window, Platform::WM_SETFONT,
                              reinterpret_cast<Platform::WPARAM>(Platform::GetStockObject(Platform::DEFAULT_GUI_FONT)), 0);
    SetSelection(m_selection);
    return created;
}

void CTabWidget::HandleEvent(INativeEvent& event)
{
    if (event.GetMessage() == ReflectedNotify) {
        const auto* header = reinterpret_cast<const Platform::NMHDR*>(event.GetLParam());
        if (header != nullptr && header->code == Platform::TCN_SELCHANGING) {
            // The control still has the old tab selected during TCN_SELCHANGING, so this is the
            // page to hide. The result 0 allows the change; nonzero would forbid it.
            const int leaving = GetSelection();
            if (leaving >= 0 && leaving < static_cast<int>(m_pages.size()))
                m_pages[static_cast<std::size_t>(leaving)].page->Show(false);
            event.SetResult(0);
            return;
        }
        if (header != nullptr && header->code == Platform::TCN_SELCHANGE) {
            // By now the control has moved on, and ShowSelectedPage reads the new tab from it.
            ShowSelectedPage();
            event.SetResult(0);
            return;
        }
    }
    CWidget::HandleEvent(event);
}

} // namespace Zorvik::GUI::Widgets
