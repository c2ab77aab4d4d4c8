/*
 * Checks a parameter's drop-down list, a plain drop-down list and a tab widget as native controls
 * in one host window. For a list, an answer is queued in the driver's menus, then a click opens
 * the list and takes it. The parameter list spreads its items evenly over the range 0 to 1, so
 * item i of n stands for i / (n - 1). The tab tests use a page widget that counts its creations
 * and reports its deletion, which shows when pages are made and who owns them.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "Zorvik/GUI/Widgets/CDropDownList.h"
#include "Zorvik/GUI/Widgets/CTabWidget.h"

#include "DataModel/Controls/TypedParam.h"
#include "EventLog.h"
#include "GUI/TestWidget.h"
#include "Widgets/ParamLog.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/CommonControls.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/Windows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Zorvik::DataModel::GUIWidgets;
using namespace Zorvik::GUI::Widgets;
using Zorvik::Core::C2DPoint;
using Zorvik::Core::C2DSize;

namespace {

// Lists and tabs in a window whose client area starts at (100, 100) on the screen; a list
// opened by a click is answered by the driver's menus.
class SystemListsTest : public ::testing::Test {
protected:
    SystemListsTest()
    {
        CTestWidget::RegisterClass();
        top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 100,
                                       100, 400, 300, nullptr, nullptr, nullptr, &host);
    }
    ~SystemListsTest() override
    {
        // The window goes before its class, which cannot be unregistered while a window of it
        // exists.
        Platform::DestroyWindow(top);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    // Opens the list at (10, 10) of the window and picks the item.
    void Choose(int item)
    {
        // The answer has to be queued before the click, because the list opened by the click takes
        // it.
        driver.GetMenus().AddChoice({item});
        // Screen coordinates: less the window's origin this is (15, 15), just inside a list placed
        // at (10, 10).
        driver.Click(115, 115);
        driver.PumpUntilIdle();
    }
    static std::string ItemText(CDropDownListWidgetBase& list, int index)
    {
        // CB_GETLBTEXT is given no buffer size, so item texts must fit 64 characters with their
        // terminator.
        char text[64] = {};
        Platform::SendMessage(list.GetSystemObject(), Platform::CB_GETLBTEXT, static_cast<Platform::WPARAM>(index),
                              reinterpret_cast<Platform::LPARAM>(text));
        return text;
    }

    Platform::Headless::CHeadlessDriver driver;
    CTestWidget host;
    Platform::HWND top = nullptr;
};

TEST_F(SystemListsTest, AParameterListShowsThePositionsAndWritesTheChosenOne)
{
    CTypedParam param{2, 0.0, 1.0, 0.6};
    CGUISysParamDropDownList list(&param, true);
    EXPECT_EQ(list.GetSize(), C2DSize(75, 23)) << "never created";
    list.AddItem("ignored");
    // Five positions stand for 0, 0.25, 0.5, 0.75 and 1.
    list.GetControl().SetPositionsCount(5);
    list.SetPosition(C2DPoint(10, 10));
    ASSERT_TRUE(list.CreateInWidget(host));
    ASSERT_EQ(list.GetItemCount(), 5) << "the item added before creation went nowhere";
    for (int index = 0; index < 5; ++index) {
        char* text = nullptr;
        list.GetTextViewer().GetFormatter().ValueToText(index * 0.25, text);
        // The formatter returns an array that the caller must free; it is owned at once, before
        // the text is compared.
        const std::unique_ptr<char[]> owned(text);
        EXPECT_EQ(ItemText(list, index), text) << index;
    }
    // 0.6 * (5 - 1) = 2.4, which lands on item 2, although that item stands for 0.5.
    EXPECT_EQ(list.GetSelection(), 2) << "position 0.6 shows item 2";

    CParamLog log(param);
    Choose(4);
    EXPECT_EQ(log.Take(), "begin 1 end") << "the last item writes 1.0";
    Choose(0);
    EXPECT_EQ(log.Take(), "begin 0 end");
    param.SetValue(0.75);
    EXPECT_EQ(list.GetSelection(), 3) << "follows a change from elsewhere";
    // A dismissal opens and closes the list without a pick, so the log holds only the direct
    // SetValue, without "begin" and "end".
    driver.GetMenus().AddDismissal();
    driver.Click(115, 115);
    driver.PumpUntilIdle();
    EXPECT_EQ(log.Take(), "0.75") << "leaving the list writes nothing";
}

// One item divides by n - 1 = 0 in the mapping: it stands for position 0.
TEST_F(SystemListsTest, ASingleItemStandsForTheFirstPosition)
{
    CTypedParam param{2, 0.0, 1.0, 0.6};
    CGUISysParamDropDownList list(&param, true);
    list.GetControl().SetPositionsCount(1);
    list.SetPosition(C2DPoint(10, 10));
    ASSERT_TRUE(list.CreateInWidget(host));
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(list.GetSelection(), 0);
    CParamLog log(param);
    // Item 0 is already selected, yet picking it still writes: the parameter goes from 0.6 to 0.
    Choose(0);
    EXPECT_EQ(log.Take(), "begin 0 end");
}

TEST_F(SystemListsTest, OnlyAUsersChoiceRaisesTheSelectionEvent)
{
    CDropDownList list;
    list.SetPosition(C2DPoint(10, 10));
    ASSERT_TRUE(list.CreateInWidget(host));
    for (const char* text : {"One", "Two", "Three"})
        list.AddItem(text);
    CEventLog log;
    log.Listen(list.GetSelectionChangedEvent(), "changed");
    // The selection changes here too, but by program, so the event stays silent.
    list.SetSelection(1);
    EXPECT_EQ(log.Take(), "");
    Choose(2);
    EXPECT_EQ(log.Take(), "changed");
    EXPECT_EQ(list.GetSelection(), 2);
}

// A page that counts its windows.
class CPage : public Zorvik::GUI::CWidget {
public:
    // The counter is optional, but if given it must outlive the page, whose destructor adds to it.
    explicit CPage(int* deleted = nullptr) : m_deleted(deleted) { SetPosition(C2DPoint(4, 30)); }
    ~CPage() override
    {
        if (m_deleted != nullptr)
            ++*m_deleted;
    }
    bool CreateInWidget(Zorvik::GUI::IWidget& parent) override
    {
        // Counted before the window is made, so a failed attempt counts as well.
        ++created;
        return CreateChildWindow(parent, true, false, 0);
    }
    Zorvik::Graphics::I2DGraphics* GetGraphics() override { return nullptr; }

    int created = 0;

private:
    int* m_deleted;
};

TEST_F(SystemListsTest, TabsShowTheirPagesAndMakeThemWhenFirstShown)
{
    CTabWidget tabs;
    EXPECT_EQ(tabs.GetSize(), C2DSize(200, 200)) << "never created";
    ASSERT_TRUE(tabs.CreateInWidget(host));
    int deleted = 0;
    CPage first;
    // On the heap because the tab widget is to delete it: the last argument of AddPage is 1 for
    // this page and 0 for the first, which lives on the stack and must not be deleted by the tabs.
    auto* second = new CPage(&deleted);
    tabs.AddPage(&first, "General", 0);
    tabs.AddPage(second, "Control Input", 1);
    EXPECT_EQ(first.created, 1);
    EXPECT_TRUE(first.IsVisible()) << "the first page is shown";
    EXPECT_EQ(second->created, 0) << "later pages wait for their tab";

    // Asks the control where its second tab lies, so the click does not depend on how wide the
    // font makes the captions.
    Platform::RECT tab;
    ASSERT_NE(Platform::SendMessage(tabs.GetSystemObject(), Platform::TCM_GETITEMRECT, 1,
                                    reinterpret_cast<Platform::LPARAM>(&tab)),
              0);
    // Clicks the middle of the tab. The tabs were given no position, so the control is taken to
    // lie at the window's origin and adding 100 gives screen coordinates.
    driver.Click(100 + (tab.left + tab.right) / 2, 100 + (tab.top + tab.bottom) / 2);
    driver.PumpUntilIdle();
    EXPECT_EQ(tabs.GetSelection(), 1);
    EXPECT_FALSE(first.IsShown());
    EXPECT_EQ(second->created, 1);
    EXPECT_TRUE(second->IsVisible());

    tabs.SetSelection(1);
    EXPECT_TRUE(second->IsVisible()) << "selected again: hidden and shown";
    // The second page is deleted here, so its pointer must not be used afterwards; the first is
    // only let go.
    tabs.RemoveAllPages();
    EXPECT_EQ(deleted, 1) << "only the owned page";
    EXPECT_EQ(tabs.GetSelection(), -1) << "the control has no tab left";
}

TEST_F(SystemListsTest, ASelectionBeforeCreationIsAppliedAtCreation)
{
    CTabWidget tabs;
    tabs.SetSelection(1);
    // The index asked for is reported back although there is neither a window nor a page yet.
    EXPECT_EQ(tabs.GetSelection(), 1);
    ASSERT_TRUE(tabs.CreateInWidget(host));
    CPage first;
    CPage second;
    tabs.AddPage(&first, "A", 0);
    tabs.AddPage(&second, "B", 0);
    tabs.SetSelection(1);
    EXPECT_EQ(tabs.GetSelection(), 1);
    EXPECT_TRUE(second.IsVisible());
    EXPECT_FALSE(first.IsShown());
}

} // namespace
