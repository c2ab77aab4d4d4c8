/*
 * Runs the drop-down dialog as a user would and checks its answer, its list and its layout. Each
 * test builds a host window and a dialog over it, queues clicks or keys, and then calls Run, whose
 * modal loop works through that input and returns whether the choice was accepted. The index comes
 * back separately through a reference, so both results are checked. Run leaves the window
 * destroyed, and the dialog has to be created again before another run.
 */
#include "Zorvik/GUI/Dialogs/CDropDownDialog.h"
#include "Zorvik/GUI/WidgetWindowFunctions.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Input.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace Zorvik::GUI;
using Zorvik::GUI::Dialogs::CDropDownDialog;

// In screen coordinates, so that widgets and the dialog's client area can be compared directly.
Platform::RECT ScreenRect(IWidget& widget)
{
    Platform::RECT rect;
    Platform::GetWindowRect(widget.GetSystemObject(), &rect);
    return rect;
}

// A dialog over a host window, its widgets found among the content's child windows. Input is
// injected before Run, which handles it in its modal loop.
struct CDialogOnHost {
    CDialogOnHost() { owner = driver.CreateHostWindow(0, 0, 800, 600); }
    ~CDialogOnHost() { Platform::DestroyWindow(owner); }

    // Title, prompt and items are given before the dialog is created, because the list is filled
    // at creation.
    void Create(std::initializer_list<const char*> items)
    {
        dialog.SetTitle("Select");
        dialog.SetPrompt("Please select the plug-in to insert:");
        for (const char* item : items)
            dialog.AddItem(item);
        ASSERT_TRUE(dialog.Create(owner));
        driver.PumpUntilIdle();
        for (Platform::HWND child = Platform::GetWindow(dialog.GetContent()->GetSystemObject(), Platform::GW_CHILD);
             child != nullptr; child = Platform::GetWindow(child, Platform::GW_HWNDNEXT)) {
            IWidget* widget = GetWidgetOfWindow(child);
            // Widgets are told apart by type and the buttons by their text. Whatever is neither a
            // list nor a button counts as the prompt, so another kind of widget in the content
            // could take its place here.
            if (auto* list = dynamic_cast<Widgets::CDropDownListWidgetBase*>(widget))
                this->list = list;
            else if (auto* button = dynamic_cast<Widgets::CButton*>(widget))
                (std::string(button->GetText()) == "Ok" ? ok : cancel) = button;
            else
                prompt = widget;
        }
        ASSERT_TRUE(this->list != nullptr && ok != nullptr && cancel != nullptr && prompt != nullptr);
    }
    void Click(IWidget& widget)
    {
        // Five pixels in from the top left corner, which is enough to hit the control.
        const Zorvik::Core::C2DPoint at = widget.GetScreenPosition();
        driver.Click(at.x + 5, at.y + 5);
    }

    // Declared first, so it exists before the host window is made and is destroyed after the
    // dialog.
    Platform::Headless::CHeadlessDriver driver;
    Platform::HWND owner = nullptr;
    CDropDownDialog dialog;
    Widgets::CDropDownListWidgetBase* list = nullptr;
    Widgets::CButton* ok = nullptr;
    Widgets::CButton* cancel = nullptr;
    IWidget* prompt = nullptr;
};

TEST(CDropDownDialog, TheUsersChoiceIsAnsweredWhenTheWindowIsGone)
{
    struct Case {
        const char* what;
        std::function<void(CDialogOnHost&)> act;
        bool accepted;
        // Expected even when the answer is false: two Downs move the selection from 0 to 2, and
        // Cancel still reports 2, while Escape and the close box report -1.
        int index;
    };
    const Case cases[] = {
        {"Ok at once", [](CDialogOnHost& t) { t.Click(*t.ok); }, true, 0},
        {"Return presses Ok", [](CDialogOnHost& t) { t.driver.TypeKey(Platform::VK_RETURN); }, true, 0},
        {"the third, then Cancel",
         [](CDialogOnHost& t) {
             t.driver.TypeKey(Platform::VK_DOWN);
             t.driver.TypeKey(Platform::VK_DOWN);
             t.Click(*t.cancel);
         },
         false, 2},
        {"Escape", [](CDialogOnHost& t) { t.driver.TypeKey(Platform::VK_ESCAPE); }, false, -1},
        {"the close box",
         [](CDialogOnHost& t) {
             Platform::PostMessage(t.dialog.GetSystemObject(), Platform::WM_SYSCOMMAND, Platform::SC_CLOSE, 0);
         },
         false, -1},
    };
    for (const Case& c : cases) {
        // A new host and dialog for each row, so no selection or leftover input carries over.
        CDialogOnHost t;
        t.Create({"Alpha", "Beta", "Gamma"});
        ASSERT_EQ(t.list->GetItemCount(), 3) << c.what;
        EXPECT_EQ(t.list->GetSelection(), 0) << c.what;
        EXPECT_TRUE(t.list->HasFocus()) << c.what;
        c.act(t);
        // 99 is not a possible answer with three items, so the check shows that Run wrote the
        // index.
        int index = 99;
        EXPECT_EQ(t.dialog.Run(index), c.accepted) << c.what;
        EXPECT_EQ(index, c.index) << c.what;
        EXPECT_FALSE(t.dialog.IsCreated()) << c.what;
        EXPECT_TRUE(Platform::IsWindowEnabled(t.owner)) << c.what << ": the owner is enabled again";
    }
}

// Ok is accepted even with nothing to choose, so a caller must check for -1 as well as for the
// answer.
TEST(CDropDownDialog, WithoutItemsOkAnswersNoIndex)
{
    CDialogOnHost t;
    t.Create({});
    EXPECT_EQ(t.list->GetItemCount(), 0);
    t.Click(*t.ok);
    int index = 99;
    EXPECT_TRUE(t.dialog.Run(index));
    EXPECT_EQ(index, -1);
}

TEST(CDropDownDialog, ItemsAddedAfterCreationAreNotListed)
{
    CDialogOnHost t;
    t.Create({"Alpha"});
    // The list keeps its one entry after both calls, the one with a null name included.
    t.dialog.AddItem("Late");
    t.dialog.AddItem(nullptr);
    EXPECT_EQ(t.list->GetItemCount(), 1);
}

// The first run ends accepted with index 0. The second one must answer false and overwrite that
// index with -1, so neither result may linger in the dialog object.
TEST(CDropDownDialog, ARunAfterAnAcceptedOneStartsUnaccepted)
{
    CDialogOnHost t;
    t.Create({"Alpha", "Beta"});
    t.Click(*t.ok);
    int index = 99;
    ASSERT_TRUE(t.dialog.Run(index));
    ASSERT_TRUE(t.dialog.Create(t.owner));
    t.driver.TypeKey(Platform::VK_ESCAPE);
    EXPECT_FALSE(t.dialog.Run(index));
    EXPECT_EQ(index, -1);
}

TEST(CDropDownDialog, TheContentTakesThePromptTheWideListAndTheButtonsOnTheRight)
{
    CDialogOnHost t;
    t.Create({"Alpha", "A much longer item"});
    // The content is the window's own client area.
    Platform::POINT origin{0, 0};
    // Turns the client area's corner into screen coordinates, to build the rectangle that the
    // widgets are measured against.
    Platform::ClientToScreen(t.dialog.GetSystemObject(), &origin);
    const Zorvik::Core::C2DSize size = t.dialog.GetClientSize();
    const Platform::RECT content{origin.x, origin.y, origin.x + size.width, origin.y + size.height};
    const Platform::RECT promptRect = ScreenRect(*t.prompt);
    const Platform::RECT listRect = ScreenRect(*t.list);
    const Platform::RECT okRect = ScreenRect(*t.ok);
    const Platform::RECT cancelRect = ScreenRect(*t.cancel);
    EXPECT_GT(promptRect.right - promptRect.left, 100) << "the prompt's natural width";
    EXPECT_EQ(promptRect.top, content.top + 10);
    EXPECT_EQ(listRect.left, content.left + 20);
    EXPECT_EQ(listRect.right, content.right - 20) << "the list spans the inner width";
    EXPECT_EQ(listRect.top, promptRect.bottom + 5);
    EXPECT_EQ(cancelRect.right, content.right - 20) << "the buttons sit on the right";
    EXPECT_EQ(okRect.right + 10, cancelRect.left);
    EXPECT_EQ(cancelRect.bottom, content.bottom - 10);
    EXPECT_EQ(t.dialog.GetClientSize(), t.dialog.GetContent()->GetSize()) << "the window takes its content's size";
    // The pixel (2, 2) lies in the margin, since the prompt starts 10 pixels down and the list 20
    // pixels in, so it shows the background and no control.
    EXPECT_EQ(t.driver.GetWindowPixel(t.dialog.GetSystemObject(), 2, 2), 0xFF000000u | Platform::GetSysColor(Platform::COLOR_BTNFACE))
        << "the dialog's face";
    EXPECT_NE(t.driver.GetWindowPixel(t.ok->GetSystemObject(), 10, 10), 0u) << "its controls are painted";

    Platform::RECT window;
    Platform::GetWindowRect(t.dialog.GetSystemObject(), &window);
    // The host covers 800 x 600 from (0, 0), so its middle is (400, 300). One pixel is allowed for
    // halving an odd size.
    EXPECT_NEAR((window.left + window.right) / 2, 400, 1) << "centred on its owner";
    EXPECT_NEAR((window.top + window.bottom) / 2, 300, 1);
}

} // namespace
