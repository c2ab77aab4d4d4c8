/*
 * Checks how an action control passes on the events of the action it is connected to, and how its
 * own press state stays apart from that action. The tests attach a CActionLog, which turns the
 * control's events into short names, and compare the names taken with the expected order. Taking
 * the names also empties the log, so a check covers what happened since the previous one.
 */
#include "Zorvik/DataModel/Controls/CActionControl.h"
#include "Zorvik/DataModel/Objects/CAction.h"

#include "EventLog.h"

#include <gtest/gtest.h>

using namespace Zorvik::DataModel::Controls;
using Zorvik::DataModel::Objects::CAction;

namespace {

struct CActionLog : CEventLog {
    explicit CActionLog(CActionControl& control)
    {
        Listen(control.GetActionChangedEvent(), "action");
        Listen(control.GetEnableChangedEvent(), "enable");
        Listen(control.GetInfoChangedEvent(), "info");
        Listen(control.GetBeginCaptureEvent(), "begin");
    }
};

TEST(CActionControl, FollowsTheActionsStateAndDescription)
{
    CAction enabled;
    CAction disabled(nullptr, 1, false);
    CActionControl control;
    CActionLog log(control);

    EXPECT_FALSE(control.IsEnabled());
    // The unconnected control was disabled, so gaining an enabled action also flips the enabled
    // state and raises "enable".
    control.Connect(&enabled);
    EXPECT_EQ(log.Take(), "action enable info");
    control.Connect(&disabled);
    EXPECT_EQ(log.Take(), "action enable info");
    EXPECT_FALSE(control.IsEnabled());

    // This changes the action already left, so the two names expected below come from the two
    // calls after it.
    enabled.Enable(false);
    disabled.Enable(true);
    disabled.GetActionInfo().SetName("Popup");
    EXPECT_EQ(log.Take(), "enable info") << "only the connected action is followed";

    control.Disconnect();
    disabled.Enable(false);
    EXPECT_EQ(log.Take(), "") << "leaving raises nothing";
    EXPECT_EQ(control.GetAction(), nullptr);
}

TEST(CActionControl, ConnectingADisabledActionKeepsTheEnabledStateSilent)
{
    CAction disabled(nullptr, 1, false);
    CActionControl control(nullptr);
    CActionLog log(control);
    // Disabled before and after connecting, the control has no enabled change to report, unlike
    // the test above.
    control.Connect(&disabled);
    EXPECT_EQ(log.Take(), "action info");
}

TEST(CActionControl, ThePressIsTheControlsOwnState)
{
    int runs = 0;
    struct CCount : Zorvik::Core::ICommand {
        explicit CCount(int& runs) : runs(runs) {}
        bool Execute() override { return ++runs > 0; }
        int& runs;
    };
    CAction action(new CCount(runs));
    CActionControl control(&action);
    CActionLog log(control);
    control.BeginCapture();
    // The control is already captured, so this second call raises nothing.
    control.BeginCapture();
    EXPECT_EQ(log.Take(), "begin");
    EXPECT_EQ(runs, 0) << "nothing reaches the action";
    EXPECT_FALSE(action.IsRunning());
}

} // namespace
