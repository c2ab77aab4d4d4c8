/*
 * Calls the mouse and keyboard targets of light widgets directly and checks what they do around
 * the handlers: keep focus and state up to date and raise the widget's events. CRecordingWidget
 * puts handler calls and event notifications into one log, so the order between the two can be
 * compared. The fixture hangs it under a root with a CTestInputManager, which holds the focus, and
 * empties the log before a test body runs.
 */
#include "LightWidgetFixtures.h"
#include "NotificationCounter.h"

#include <gtest/gtest.h>

#include <string>

namespace Zorvik::GUI::Tests {
namespace {

using Core::C2DPoint;
using Core::C2DSize;

// A widget whose handlers write what they see into a log, as do its events.
class CRecordingWidget : public LightWidgets::CGraphicsLightWidget {
public:
    // The handlers get *this while the widget is still being built, so their constructors may only
    // store the reference; they use it once an event arrives.
    explicit CRecordingWidget(std::vector<std::string>& log)
        : CGraphicsLightWidget(new CCountingDrawer(C2DSize(20, 20)), true), m_mouse(*this, log), m_keys(*this, log),
          m_log(log)
    {
        GetEventReceivedEvent()->AddListener(&m_received);
        GetMouseOverChangedEvent()->AddListener(&m_mouseOver);
        GetFocusChangedEvent()->AddListener(&m_focus);
    }
    ~CRecordingWidget() override
    {
        // The listeners are members and are destroyed before the base class part, whose events
        // would otherwise still point at them.
        GetEventReceivedEvent()->RemoveListener(&m_received);
        GetMouseOverChangedEvent()->RemoveListener(&m_mouseOver);
        GetFocusChangedEvent()->RemoveListener(&m_focus);
    }

    IMouseTarget* GetMouseHandler() override { return &m_mouse; }
    IKeyboardTarget* GetKeyboardHandler() override { return &m_keys; }

private:
    struct CMouse : CMouseTarget {
        CMouse(CRecordingWidget& w, std::vector<std::string>& log) : widget(w), log(log) {}
        void OnLeftButtonDown(const IMouseEvent&) override { Log("left down"); }
        void OnRightButtonDown(const IMouseEvent&) override { Log("right down"); }
        void OnLeftButtonUp(const IMouseEvent&) override { Log("left up"); }
        void OnMouseEnter(const IMouseEvent&) override { Log("enter"); }
        void OnMouseLeave(const IEvent&) override { Log("leave"); }
        // True differs from the default handler's answer, so a test can see that the target passes
        // the handler's answer on.
        bool OnMouseDrag(const IMouseEvent&) override { Log("drag"); return true; }
        // The handler sees the state and the focus as they stand when it runs.
        void Log(const char* what)
        {
            // Builds entries such as "right down focused state 3"; the word focused is there only
            // while the widget has the focus.
            log.push_back(std::string(what) + (widget.HasFocus() ? " focused" : "") + " state " +
                          std::to_string(widget.GetState().GetValue()));
        }
        CRecordingWidget& widget;
        std::vector<std::string>& log;
    };
    struct CKeys : CKeyboardTarget {
        CKeys(CRecordingWidget&, std::vector<std::string>& log) : log(log) {}
        void OnSetFocus(const IEvent&) override { log.push_back("set focus"); }
        bool WantsKey(const IKeyEvent&) override { return true; }
        std::vector<std::string>& log;
    };
    struct CLogCommand : Core::ICommand {
        CLogCommand(std::vector<std::string>& log, const char* what) : log(log), what(what) {}
        bool Execute() override
        {
            log.push_back(what);
            return true;
        }
        std::vector<std::string>& log;
        const char* what;
    };
    struct CReceivedCommand : Core::TIArgCommand<const IEvent&> {
        explicit CReceivedCommand(std::vector<std::string>& log) : log(log) {}
        bool Execute(const IEvent&) override
        {
            log.push_back("received");
            return true;
        }
        std::vector<std::string>& log;
    };

    CMouse m_mouse;
    CKeys m_keys;
    // Stands ahead of the three commands because their initializers read it, and members are
    // initialized in the order of declaration.
    std::vector<std::string>& m_log;
    CReceivedCommand m_received{m_log};
    CLogCommand m_mouseOver{m_log, "mouse over changed"};
    CLogCommand m_focus{m_log, "focus changed"};
};

class LightWidgetInputTargets : public ::testing::Test {
protected:
    LightWidgetInputTargets()
    {
        root->SetAdapter(&adapter, &manager);
        root->AddChild(&widget, false, nullptr);
        log.clear();
    }
    ~LightWidgetInputTargets() override
    {
        // widget is declared after root and is destroyed before it, so the child has to be taken
        // out first. adapter and manager still exist when the root is detached from them.
        root->RemoveAllChildren();
        root->SetAdapter(nullptr, nullptr);
    }

    CTestHost host;
    CTestAdapter& adapter = host.adapter;
    CTestInputManager manager;
    std::unique_ptr<LightWidgets::CGraphicsLightWidget> root = MakeWidget(new CCountingDrawer(C2DSize(100, 100), true));
    std::vector<std::string> log;
    CRecordingWidget widget{log};
    CTestMouseEvent event{C2DPoint(3, 4)};
};

// The states are 0 disabled, 1 normal, 2 focused, 3 mouse over.
TEST_F(LightWidgetInputTargets, EitherPressFocusesTheWidgetBeforeItsHandlerSeesIt)
{
    // The focus entries come before the handler's, which already finds the widget focused and in
    // the mouse-over state, although no enter came first.
    widget.GetMouseTarget()->OnRightButtonDown(event);
    EXPECT_EQ(log, (std::vector<std::string>{"received", "set focus", "received", "focus changed",
                                             "right down focused state 3"}));
    // The manager ignores a widget that already has the focus, so without this line the second
    // press would log no "set focus". The clear drops what giving up the focus logged.
    widget.SetFocus(false);
    log.clear();
    widget.GetMouseTarget()->OnLeftButtonDown(event);
    // For a release the order is reversed: the handler runs first and the received event follows.
    widget.GetMouseTarget()->OnLeftButtonUp(event);
    EXPECT_EQ(log, (std::vector<std::string>{"received", "set focus", "received", "focus changed",
                                             "left down focused state 3", "left up focused state 3", "received"}));
}

TEST_F(LightWidgetInputTargets, EnterAndLeaveTellTheStateFirstAndTheListenersLast)
{
    // On entering, the listeners run before the handler; on leaving, the handler runs before the
    // listeners. Either way the state has changed by the time the handler runs: 3 after the enter,
    // 1 after the leave.
    widget.GetMouseTarget()->OnMouseEnter(event);
    widget.GetMouseTarget()->OnMouseLeave(event);
    EXPECT_EQ(log, (std::vector<std::string>{"received", "mouse over changed", "enter state 3", "leave state 1",
                                             "received", "mouse over changed"}));
    EXPECT_TRUE(widget.GetMouseTarget()->OnMouseDrag(event));
    EXPECT_TRUE(widget.GetKeyboardTarget()->WantsKey(event));
}

TEST_F(LightWidgetInputTargets, StateFollowsPointerFocusAndEnabling)
{
    // Disabled wins over mouse over, which wins over focused, and normal is left when none
    // applies. The focus given here outlasts disabling and enabling, as the state after the leave
    // shows.
    widget.GetMouseTarget()->OnMouseEnter(event);
    widget.SetFocus(true);
    EXPECT_EQ(widget.GetState().GetValue(), IWidgetBase::kStateMouseOver);
    widget.Enable(false);
    EXPECT_EQ(widget.GetState().GetValue(), IWidgetBase::kStateDisabled);
    widget.Enable(true);
    widget.GetMouseTarget()->OnMouseLeave(event);
    EXPECT_EQ(widget.GetState().GetValue(), IWidgetBase::kStateFocused);
    widget.SetFocus(false);
    EXPECT_EQ(widget.GetState().GetValue(), IWidgetBase::kStateNormal);
}

TEST_F(LightWidgetInputTargets, AutomaticFocusWaitsForTheHostWindowToBeActive)
{
    widget.SetAutoFocus(true);
    // With another top-level window active, the enter must not take the focus. The leave after it
    // lets the next enter count as a new one.
    Platform::SetActiveWindow(host.other);
    widget.GetMouseTarget()->OnMouseEnter(event);
    EXPECT_FALSE(widget.HasFocus());
    widget.GetMouseTarget()->OnMouseLeave(event);
    Platform::SetActiveWindow(host.host);
    widget.GetMouseTarget()->OnMouseEnter(event);
    EXPECT_TRUE(widget.HasFocus()) << "the adapter's window is a child of the active window";
}

TEST_F(LightWidgetInputTargets, DefaultHandlersIgnoreTheEventsButNotTheBookkeeping)
{
    auto plain = MakeWidget(new CCountingDrawer(C2DSize(20, 20)));
    root->AddChild(plain.get(), false, nullptr);
    CNotificationCounter focused;
    plain->GetFocusChangedEvent()->AddListener(&focused);
    plain->GetMouseTarget()->OnRightButtonDown(event);
    EXPECT_TRUE(plain->HasFocus());
    EXPECT_EQ(focused.count, 1);
    EXPECT_FALSE(plain->GetMouseTarget()->OnMouseDrag(event));
    EXPECT_FALSE(plain->GetKeyboardTarget()->WantsKey(event));

    struct CHoverPoint : Core::TIArgCommand<const C2DPoint&> {
        bool Execute(const C2DPoint& point) override
        {
            seen = point;
            return true;
        }
        C2DPoint seen;
    } hover;
    plain->GetMouseHoverEvent()->AddListener(&hover);
    plain->GetMouseTarget()->OnMouseHover(event);
    EXPECT_EQ(hover.seen, C2DPoint(3, 4));
    // focused and hover are destroyed before plain, and plain before root, so the listeners are
    // taken off first and then the child.
    plain->GetFocusChangedEvent()->RemoveListener(&focused);
    plain->GetMouseHoverEvent()->RemoveListener(&hover);
    root->RemoveChild(plain.get());
}

} // namespace
} // namespace Zorvik::GUI::Tests
