/*
 * Drives frame and generic windows on a headless driver and checks their events, handles, focus
 * and stored state. A typical test creates a window, injects keys or posts a message, lets
 * PumpUntilIdle or RunModal handle it, and then compares the event log or asks the system about
 * the handle. The small local types serve as probes: a key counter on the owner, children that
 * take the focus, a keyboard target that claims one character, and a window that refuses creation.
 * Listeners are attached by address, so they have to stay alive or be removed while the window can
 * still send events.
 */
#include "EventLog.h"

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/GUI/CFrameWindow.h"
#include "Zorvik/GUI/CKeyboardTarget.h"
#include "Zorvik/GUI/CGenericWindow.h"
#include "Zorvik/GUI/CWidget.h"
#include "Zorvik/GUI/CenterWindow.h"
#include "Zorvik/GUI/GUIFunctions.h"
#include "Zorvik/GUI/WidgetWindowFunctions.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace Zorvik::GUI;
using Zorvik::Core::C2DPoint;
using Zorvik::Core::C2DSize;

// Counts the key messages a window receives, of one key only when it is given.
struct CKeyMessages : Zorvik::Core::TIArgCommand<const IEvent&> {
    bool Execute(const IEvent& event) override
    {
        const Platform::UINT message = event.GetNativeEvent().GetMessage();
        // The WParam of a key message is the virtual key code. Messages of other keys are left
        // uncounted but get the same answer of true.
        if (key != 0 && event.GetNativeEvent().GetWParam() != static_cast<Platform::WPARAM>(key))
            return true;
        downs += message == Platform::WM_KEYDOWN ? 1 : 0;
        ups += message == Platform::WM_KEYUP ? 1 : 0;
        return true;
    }
    // Zero counts every key. It is set to VK_OEM_PLUS where Shift is pressed as well and its
    // messages must not count.
    int key = 0;
    int downs = 0;
    int ups = 0;
};

class CWindowTest : public ::testing::Test {
protected:
    // A visible frame window of 300 x 200 at (100, 100), with its close, destroy and
    // visibility events in the log (declared after the window).
    static void CreateWindow(CWindow& window, CEventLog& log, Platform::HWND owner = nullptr)
    {
        window.SetPosition(C2DPoint(100, 100));
        window.SetSize(C2DSize(300, 200));
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(window.Create(owner));
        // Listening starts after Create, so whatever creation itself announces stays out of the
        // log.
        log.Listen(window.GetCloseEvent(), "close");
        log.Listen(window.GetDestroyEvent(), "destroy");
        log.Listen(window.GetVisibilityChangedEvent(), "visibility");
    }

    // The window, focused, in an owner made as above whose key messages the counter counts.
    static void FocusInCountingOwner(CWindow& window, CFrameWindow& owner, CEventLog& log, CKeyMessages& counter)
    {
        CreateWindow(owner, log);
        // With the focus on the inner window, key messages arrive there first, and the counter
        // sees only those that are passed on to the owner.
        ASSERT_TRUE(window.CreateInWindow(owner));
        owner.GetEventReceivedEvent()->AddListener(&counter);
        window.SetFocus(true);
    }

    // A fixture member, so it exists before the windows in the test bodies and outlasts them.
    Platform::Headless::CHeadlessDriver driver;
};

// Each block closes a fresh window in another way and compares the exact order of events. With
// hide-on-close the destroy event is announced although the system window lives on, so a listener
// can't take that event as proof that the handle is gone.
TEST_F(CWindowTest, CloseSequences)
{
    {
        CFrameWindow window;
        window.SetHideOnClose(true);
        CEventLog log;
        CreateWindow(window, log);
        const Platform::HWND hwnd = window.GetSystemObject();
        // Posted, not sent, so that the message waits in the queue until the loop of RunModal
        // takes it. Sent, it would be handled before the loop had begun.
        Platform::PostMessage(hwnd, Platform::WM_SYSCOMMAND, Platform::SC_CLOSE, 0);
        window.RunModal(false);
        EXPECT_EQ(log.Take(), "visibility close destroy") << "close box with hide-on-close: the loop ended";
        EXPECT_EQ(window.GetSystemObject(), hwnd);
        EXPECT_FALSE(Platform::IsWindowVisible(hwnd));
        window.Show(true);
        EXPECT_EQ(window.GetSystemObject(), hwnd) << "shown again without being created again";
        EXPECT_TRUE(Platform::IsWindowVisible(hwnd));
        log.Take();
    }
    {
        CFrameWindow window;
        CEventLog log;
        CreateWindow(window, log);
        Platform::PostMessage(window.GetSystemObject(), Platform::WM_SYSCOMMAND, Platform::SC_CLOSE, 0);
        window.RunModal(false);
        EXPECT_EQ(log.Take(), "close destroy") << "close box: destroyed, announced once";
        EXPECT_FALSE(window.IsCreated());
    }
    {
        CFrameWindow window;
        CEventLog log;
        CreateWindow(window, log);
        // Nobody asked the window to close, so there is a destroy event without a close event.
        window.DestroySystemObject();
        EXPECT_EQ(log.Take(), "destroy") << "destroyed by the program";
    }
    {
        CFrameWindow window;
        window.SetHideOnClose(true);
        window.SetCloseOnEscape(true);
        CEventLog log;
        CreateWindow(window, log);
        // Typed keys go to the window with the focus, so Escape needs this first.
        window.SetFocus(true);
        driver.TypeKey(Platform::VK_ESCAPE);
        driver.PumpUntilIdle();
        EXPECT_EQ(log.Take(), "close destroy") << "Escape destroys even with hide-on-close";
        EXPECT_FALSE(window.IsCreated());
    }
}

// A listener may delete the window when it is told the window is gone; the close box's
// handling must not touch the object afterwards.
TEST_F(CWindowTest, AWindowDeletedByItsDestroyListenerIsNotTouchedAgain)
{
    // Held by a raw pointer because the listener below is what deletes it.
    auto* window = new CFrameWindow;
    ASSERT_TRUE(window->Create(nullptr));
    struct CDeleter : Zorvik::Core::ICommand {
        bool Execute() override
        {
            // Runs inside the window's own destroy event, so the callers up the stack return into
            // code whose window no longer exists. Clearing the pointer lets the test see that the
            // listener ran.
            delete window;
            window = nullptr;
            return true;
        }
        // A local struct can't use the enclosing test's variable of the same name, so it carries
        // its own copy, filled in before the listener is added.
        CWindow* window;
    } deleter;
    deleter.window = window;
    window->GetDestroyEvent()->AddListener(&deleter);
    Platform::PostMessage(window->GetSystemObject(), Platform::WM_SYSCOMMAND, Platform::SC_CLOSE, 0);
    driver.PumpUntilIdle();
    EXPECT_EQ(deleter.window, nullptr);
}

// The modal state is a switch and not a count: two calls with true disable the owner once, and a
// single call with false enables it again.
TEST_F(CWindowTest, ModalStateDisablesTheOwnerOnceAndPutsItBack)
{
    CFrameWindow owner;
    CEventLog log;
    CreateWindow(owner, log);
    CEventLog ownerLog;
    ownerLog.Listen(owner.GetEnableChangedEvent(), "enable");
    CFrameWindow window;
    // Hiding keeps the system window, so the same window can run its modal loop twice below.
    window.SetHideOnClose(true);
    ASSERT_TRUE(window.CreateInWindow(owner));

    window.SetModal(true);
    window.SetModal(true);
    EXPECT_EQ(ownerLog.Take(), "enable") << "disabled once";
    EXPECT_FALSE(owner.IsEnabled());
    window.SetModal(false);
    EXPECT_TRUE(owner.IsEnabled());

    // An owner that was disabled before the loop stays so; it gets the focus either way.
    for (const bool enabledBefore : {true, false}) {
        owner.Enable(enabledBefore);
        // The round before ended with the window hidden, so it is shown again. The close is posted
        // ahead of the loop, which would otherwise have nothing to end it.
        window.Show(true);
        Platform::PostMessage(window.GetSystemObject(), Platform::WM_CLOSE, 0, 0);
        window.RunModal(true);
        EXPECT_FALSE(window.IsShown()) << "the close ended the loop";
        // In the round with false, the loop must not enable an owner that it found disabled.
        EXPECT_EQ(Platform::IsWindowEnabled(owner.GetSystemObject()), enabledBefore);
        EXPECT_EQ(Platform::GetFocus(), owner.GetSystemObject());
    }

    // The last round left the owner disabled. It is enabled here so that the final check can tell
    // whether the unowned window touched it.
    owner.Enable(true);
    CFrameWindow unowned;
    ASSERT_TRUE(unowned.Create(nullptr));
    unowned.SetModal(true);
    EXPECT_TRUE(owner.IsEnabled()) << "an unowned window only stores the state";
}

// A child that takes the focus and may be a tab stop.
class CChild : public CWidget {
public:
    bool CreateInWidget(IWidget& parent) override { return CreateChildWindow(parent, true, false, 0); }
    Zorvik::Graphics::I2DGraphics* GetGraphics() override { return nullptr; }
    // The window must have been created already, since its widget is looked up by handle and
    // dereferenced. Position, size and visibility are set before the child window is made.
    // Children are 20 wide, so x values of 0, 20, 40 and 60 put them side by side.
    bool Create(IWindow& window, int x, bool tabStop, bool shown = true)
    {
        SetPosition(C2DPoint(x, 0));
        SetSize(C2DSize(20, 20));
        Show(shown);
        const bool created = CreateInWidget(*GetWidgetOfWindow(window.GetSystemObject()));
        SetTabStop(tabStop);
        return created;
    }
};

// Four children are made in the order a, hidden, disabled, c. Tab goes from a to c, then wraps to
// a; Shift+Tab from a wraps the other way and lands on c again, passing over the two in between.
TEST_F(CWindowTest, TabMovesTheFocusToTheNextVisibleEnabledTabStop)
{
    CFrameWindow window;
    CEventLog log;
    CreateWindow(window, log);
    CChild a, hidden, disabled, c;
    ASSERT_TRUE(a.Create(window, 0, true));
    ASSERT_TRUE(hidden.Create(window, 20, true, false));
    ASSERT_TRUE(disabled.Create(window, 40, true));
    disabled.Enable(false);
    ASSERT_TRUE(c.Create(window, 60, true));

    a.SetFocus(true);
    driver.TypeKey(Platform::VK_TAB);
    driver.PumpUntilIdle();
    EXPECT_TRUE(c.HasFocus()) << "hidden and disabled children are passed over";
    driver.TypeKey(Platform::VK_TAB);
    driver.PumpUntilIdle();
    EXPECT_TRUE(a.HasFocus()) << "round to the first";
    // Shift goes down before Tab and up after it, so it counts as held when the Tab message is
    // handled.
    driver.PressKey(Platform::VK_SHIFT);
    driver.TypeKey(Platform::VK_TAB);
    driver.ReleaseKey(Platform::VK_SHIFT);
    driver.PumpUntilIdle();
    EXPECT_TRUE(c.HasFocus()) << "Shift goes backwards";
}

TEST_F(CWindowTest, TabWithoutATabStopFocusesTheFirstWindowExamined)
{
    CFrameWindow window;
    CEventLog log;
    CreateWindow(window, log);
    CChild a, b;
    ASSERT_TRUE(a.Create(window, 0, false));
    ASSERT_TRUE(b.Create(window, 20, false));
    window.SetFocus(true);
    driver.TypeKey(Platform::VK_TAB);
    driver.PumpUntilIdle();
    // The expected window is asked of the system, since GW_CHILD gives the child at the top of the
    // Z order, and the test need not assume whether that is a or b.
    EXPECT_EQ(Platform::GetFocus(), Platform::GetWindow(window.GetSystemObject(), Platform::GW_CHILD));

    // Without children there is no candidate at all, and the focus stays where it was.
    CFrameWindow empty;
    CEventLog emptyLog;
    CreateWindow(empty, emptyLog);
    empty.SetFocus(true);
    driver.TypeKey(Platform::VK_TAB);
    driver.PumpUntilIdle();
    EXPECT_EQ(Platform::GetFocus(), empty.GetSystemObject()) << "nothing to move to";
}

TEST_F(CWindowTest, KeysNobodyWantsGoToTheOwner)
{
    CFrameWindow owner;
    CEventLog log;
    CFrameWindow window;
    CKeyMessages counter;
    FocusInCountingOwner(window, owner, log, counter);
    driver.TypeKey(Platform::VK_F1);
    driver.PumpUntilIdle();
    EXPECT_EQ(counter.downs + counter.ups, 2) << "key down and key up";
    // The counter is declared last and so destroyed first, while the owner still exists and could
    // send it messages.
    owner.GetEventReceivedEvent()->RemoveListener(&counter);
}

// A key's release carries no character: a window whose target took the character of a key
// gives it the release as that character's, whichever of Shift and the key goes first, and
// the owner hears of neither.
TEST_F(CWindowTest, TheReleaseOfAKeyWhoseCharacterWasTakenComesAsTheCharacters)
{
    // Claims the character '+' and nothing else, and writes down what it is given. One press and
    // release give "down +" and then " up +", joined to "down + up +".
    struct CPlusTarget : CKeyboardTarget {
        CPlusTarget() : CKeyboardTarget(nullptr) {}
        void OnKeyDown(const IKeyEvent& event) override { Add("down", event); }
        void OnKeyUp(const IKeyEvent& event) override { Add("up", event); }
        bool WantsKey(const IKeyEvent& event) override
        {
            // The key kind is checked as well, so a key event that isn't a character is refused
            // whatever its code.
            return event.GetKey() == IKeyEvent::kKeyCharacter && event.GetCharacter() == '+';
        }
        void Add(const char* what, const IKeyEvent& event)
        {
            log += std::string(log.empty() ? "" : " ") + what + " " + static_cast<char>(event.GetCharacter());
        }
        std::string log;
    };
    struct CPlusWindow : CFrameWindow {
        // Puts the recording target in the place of the frame window's own, so key events of this
        // window are offered to it.
        IKeyboardTarget* GetKeyboardTarget() override { return &target; }
        CPlusTarget target;
    };
    CFrameWindow owner;
    CEventLog log;
    CPlusWindow window;
    CKeyMessages counter;
    // Shift is not claimed by the target and may reach the owner, so only the plus key is counted.
    counter.key = Platform::VK_OEM_PLUS;
    FocusInCountingOwner(window, owner, log, counter);
    // In the second round Shift is already up when the plus key is released. The release must
    // still be reported as '+', so it has to follow the character taken at the press and not the
    // state of Shift at that moment.
    for (const bool shiftFirst : {false, true}) {
        driver.PressKey(Platform::VK_SHIFT);
        driver.PressKey(Platform::VK_OEM_PLUS);
        driver.ReleaseKey(shiftFirst ? Platform::VK_SHIFT : Platform::VK_OEM_PLUS);
        driver.ReleaseKey(shiftFirst ? Platform::VK_OEM_PLUS : Platform::VK_SHIFT);
        driver.PumpUntilIdle();
        EXPECT_EQ(window.target.log, "down + up +") << (shiftFirst ? "Shift released first" : "the key first");
        // Emptied so that the second round is compared on its own.
        window.target.log.clear();
    }
    EXPECT_EQ(counter.ups, 0);
    owner.GetEventReceivedEvent()->RemoveListener(&counter);
}

// An events target that refuses the window's creation.
class CRefusingWindow : public CFrameWindow {
public:
    IWidgetEventsTarget* GetWidgetEventsTarget() override { return &m_refusing; }

private:
    // Wraps the frame window's own events target and overrides only the answer to creation. The
    // qualified call in the initializer matters: an unqualified one would reach the override above
    // and return m_refusing itself, before it is constructed.
    struct CRefusing : CWidgetEventsTarget {
        explicit CRefusing(IWidgetEventsTarget& next) : CWidgetEventsTarget(next) {}
        bool OnCreate(const IWindowCreateEvent&) override { return false; }
    } m_refusing{*CFrameWindow::GetWidgetEventsTarget()};
};

// Follows stored state through creation: what is set before Create must hold for the new window,
// and a failed Create must leave the object without one.
TEST_F(CWindowTest, CreationKeepsTheStoredStateAndFailsWhereItMust)
{
    CFrameWindow never;
    EXPECT_EQ(never.GetSize(), C2DSize(0, 0)) << "never sized, not created";
    ASSERT_TRUE(never.Create(nullptr));
    EXPECT_GT(never.GetSize().width, 0) << "the system's default size";

    CRefusingWindow refused;
    EXPECT_FALSE(refused.Create(nullptr));
    EXPECT_FALSE(refused.IsCreated());

    CFrameWindow hidden;
    // Set while there is no system window, so both the hidden state and the title have to be kept
    // in the object and applied by Create.
    hidden.Show(false);
    hidden.SetTitle("Title");
    ASSERT_TRUE(hidden.Create(nullptr));
    EXPECT_FALSE(Platform::IsWindowVisible(hidden.GetSystemObject()));
    EXPECT_STREQ(hidden.GetTitle(), "Title");
    hidden.Show(true);
    EXPECT_TRUE(Platform::IsWindowVisible(hidden.GetSystemObject()));

    // Saved now because the failing Create below destroys this window, and the object can't be
    // asked for its handle afterwards.
    const Platform::HWND first = hidden.GetSystemObject();
    // Marks the handle as a null window, which makes it unusable as an owner. Create still gives
    // up the old window before it fails, so a caller can't count on keeping the earlier one.
    IWindow::SetNullWindow(never.GetSystemObject(), true);
    EXPECT_FALSE(hidden.Create(never.GetSystemObject())) << "no window under a null window";
    EXPECT_FALSE(Platform::IsWindow(first)) << "the earlier window was destroyed first";
    ASSERT_TRUE(hidden.Create(nullptr));
    EXPECT_STREQ(hidden.GetTitle(), "Title") << "created again with the stored state";
}

// Each row gives the flags, the exact styles they must produce and whether the close box works.
// Bit 0x01 is set in 0x23 (0x20 + 0x02 + 0x01) and in 0x95 (0x80 + 0x10 + 0x04 + 0x01), the two
// rows with WS_SYSMENU and the two that close.
TEST_F(CWindowTest, GenericFlagsChooseTheStyles)
{
    using namespace Platform;
    struct Case {
        DWORD flags;
        DWORD style;
        DWORD exStyle;
        bool closes;
    };
    const Case cases[] = {
        {0x00, WS_POPUP | WS_BORDER | WS_CLIPCHILDREN, 0, false},
        {0x23, WS_CLIPCHILDREN | WS_BORDER | WS_SYSMENU | WS_MINIMIZEBOX, 0, true},
        {0x40, WS_POPUP | WS_BORDER | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW, false},
        {0x08, WS_POPUP | WS_CLIPCHILDREN, 0, false},
        {0x95, WS_POPUP | WS_BORDER | WS_CLIPCHILDREN | WS_SYSMENU | WS_MAXIMIZEBOX | WS_THICKFRAME, 0, true},
    };
    for (const Case& row : cases) {
        CGenericWindow window;
        // Set before Create, when the styles are chosen.
        window.flags = row.flags;
        ASSERT_TRUE(window.Create(nullptr));
        const HWND hwnd = window.GetSystemObject();
        // The table leaves out WS_VISIBLE, which a shown window has in addition. The comparison is
        // for equality, so a surplus style fails as well as a lacking one.
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)), row.style | WS_VISIBLE) << row.flags;
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_EXSTYLE)), row.exStyle) << row.flags;
        // SendMessage returns only after the window has handled the message, so the result can be
        // checked at once without pumping.
        SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_EQ(window.IsCreated(), !row.closes) << "the close box follows flag 0x01: " << row.flags;
    }
}

TEST_F(CWindowTest, CenteringUsesTheOwnerOrTheScreen)
{
    CFrameWindow owner;
    CEventLog log;
    CreateWindow(owner, log);
    CFrameWindow window;
    window.SetSize(C2DSize(100, 50));
    ASSERT_TRUE(window.CreateInWindow(owner));
    CenterWindow(window);
    // The owner at (100, 100) with 300 x 200 has its middle at (250, 200). Half of 100 x 50 taken
    // off gives (250 - 50, 200 - 25) = (200, 175).
    EXPECT_EQ(window.GetPosition(), C2DPoint(200, 175));

    // Neither created nor owned, so the screen is used and the result goes into the stored
    // position. Plain centring would give negative coordinates here; they are held at 0.
    CFrameWindow huge;
    huge.SetSize(C2DSize(4000, 3000));
    CenterWindow(huge);
    EXPECT_EQ(huge.GetPosition(), C2DPoint(0, 0)) << "larger than the screen: its corner on the screen's";
}

TEST_F(CWindowTest, OpacityAndOpaquenessGoThroughTheWindowObject)
{
    CFrameWindow window;
    CEventLog log;
    CreateWindow(window, log);
    // Each direction is tried once: set by handle and read from the object, then set on the object
    // and read by handle.
    SetWindowOpacity(window.GetSystemObject(), 0.5f);
    EXPECT_FLOAT_EQ(window.GetOpacity(), 0.5f);
    EXPECT_FALSE(IsSystemWindowOpaque(window.GetSystemObject()));
    window.SetOpacity(1.0f);
    EXPECT_TRUE(IsSystemWindowOpaque(window.GetSystemObject()));
}

} // namespace
