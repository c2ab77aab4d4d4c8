/*
 * Drives the default button logic of a frame window with focus changes and key strokes on a
 * headless driver. The fixture creates a window holding two fake buttons and registers both with
 * the window's manager. The tests then choose a default, move the focus or press Return, and read
 * the outcome from the look and the click count that the fakes record.
 */
#include "Zorvik/GUI/CDefaultButtonManager.h"
#include "Zorvik/GUI/CFrameWindow.h"
#include "Zorvik/GUI/CWidget.h"
#include "Zorvik/GUI/IButton.h"
#include "Zorvik/GUI/WidgetWindowFunctions.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/WindowState.h"

#include <gtest/gtest.h>

namespace {

using namespace Zorvik::GUI;

// A button of a test: it records its default look and its clicks.
class CFakeButton : public CWidget, public IButton {
public:
    bool CreateInWidget(IWidget& parent) override { return CreateChildWindow(parent, true, false, 0); }
    Zorvik::Graphics::I2DGraphics* GetGraphics() override { return nullptr; }
    void SetDefault(bool isDefault) override { looksDefault = isDefault; }
    void Click() override { ++clicks; }

    // The window must already be created, since the parent widget is looked up from its system
    // object. Callers pass x = 0, 30 and 60; at 20 wide the buttons do not overlap.
    bool Create(IWindow& window, int x)
    {
        SetPosition(Zorvik::Core::C2DPoint(x, 0));
        SetSize(Zorvik::Core::C2DSize(20, 20));
        const bool created = CreateInWidget(*GetWidgetOfWindow(window.GetSystemObject()));
        // Makes the button reachable with Tab, which the first test needs to move the focus from a
        // to b.
        SetTabStop(true);
        return created;
    }

    bool looksDefault = false;
    int clicks = 0;
};

class CDefaultButtonManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.SetSize(Zorvik::Core::C2DSize(200, 100));
        ASSERT_TRUE(window.Create(nullptr));
        ASSERT_TRUE(a.Create(window, 0));
        ASSERT_TRUE(b.Create(window, 30));
        window.GetDefaultButtonManager()->AddButton(&a);
        window.GetDefaultButtonManager()->AddButton(&b);
    }

    // Focuses the frame itself, so the key goes to the window and not to a button; a click can
    // then come only through the default button. The typed key is handled during the pump.
    void PressInWindow(int key)
    {
        window.SetFocus(true);
        driver.TypeKey(key);
        driver.PumpUntilIdle();
    }

    Platform::Headless::CHeadlessDriver driver;
    CFakeButton a;
    CFakeButton b;
    // Declared after the buttons: it listens to them until it goes.
    CFrameWindow window;
};

TEST_F(CDefaultButtonManagerTest, TheLastFocusedButtonIsTheOnlyDefaultAndReturnPressesIt)
{
    CDefaultButtonManager& manager = *window.GetDefaultButtonManager();
    manager.SetDefaultButton(&a);
    EXPECT_TRUE(a.looksDefault);
    // No further SetDefaultButton call follows: Tab alone has to make b the default and take the
    // look from a.
    a.SetFocus(true);
    driver.TypeKey(Platform::VK_TAB);
    driver.PumpUntilIdle();
    ASSERT_TRUE(b.HasFocus());
    EXPECT_EQ(manager.GetDefaultButton(), &b);
    EXPECT_FALSE(a.looksDefault);
    EXPECT_TRUE(b.looksDefault);

    PressInWindow(Platform::VK_RETURN);
    EXPECT_EQ(b.clicks, 1);
    EXPECT_EQ(a.clicks, 0);
}

TEST_F(CDefaultButtonManagerTest, ClearingKeepsTheLookAndReturnPressesNothing)
{
    CDefaultButtonManager& manager = *window.GetDefaultButtonManager();
    manager.SetDefaultButton(&a);
    manager.SetDefaultButton(nullptr);
    EXPECT_TRUE(a.looksDefault) << "the previous default keeps its look";
    PressInWindow(Platform::VK_RETURN);
    EXPECT_EQ(a.clicks, 0);
}

TEST_F(CDefaultButtonManagerTest, ADefaultChosenBeforeCreationIsShownAtCreation)
{
    CFakeButton button;
    CFrameWindow later;
    later.GetDefaultButtonManager()->SetDefaultButton(&button);
    // Choosing the default may already have set the look, so it is reset; a true value below must
    // then come from Create.
    button.looksDefault = false;
    ASSERT_TRUE(later.Create(nullptr));
    EXPECT_TRUE(button.looksDefault) << "set again at WM_CREATE";
    later.DestroySystemObject();
}

// A dialog's buttons are its members: they go before the window's manager does.
TEST_F(CDefaultButtonManagerTest, AButtonDeletedBeforeItsWindowIsForgotten)
{
    auto* doomed = new CFakeButton;
    ASSERT_TRUE(doomed->Create(window, 60));
    window.GetDefaultButtonManager()->SetDefaultButton(doomed);
    // The button is still the default and still has its window here. A pointer kept by the manager
    // would dangle at the Return below.
    delete doomed;
    EXPECT_EQ(window.GetDefaultButtonManager()->GetDefaultButton(), nullptr);
    PressInWindow(Platform::VK_RETURN);
    EXPECT_EQ(a.clicks + b.clicks, 0);
}

} // namespace
