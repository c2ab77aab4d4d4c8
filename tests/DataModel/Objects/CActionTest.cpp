/*
 * Exercises an action that runs a command, and an action description that holds a picture. Both
 * take a pointer together with an integer: with 1 they own the object and destroy it when they let
 * it go, with 0 they only borrow it. The command and picture doubles count their live instances,
 * so a test can see a release as a drop in the count. Listeners on the action's events count how
 * often a change of the running or enabled state is announced.
 */
#include "Zorvik/DataModel/Objects/CAction.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"

#include "DataModel/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Zorvik::DataModel::Objects;

namespace {

// A command that records whether its action was running, and can run it again once.
struct CRecordingCommand : Zorvik::Core::ICommand {
    // The counter is shared by all instances of the type, borrowed ones on the stack included, so
    // expected counts have to include those.
    explicit CRecordingCommand(bool reenter = false) : reenter(reenter) { ++alive; }
    ~CRecordingCommand() override { --alive; }
    bool Execute() override
    {
        // The command has to exist before the action that takes it, so this pointer is filled in
        // afterwards. A test that leaves it null records false here.
        runningSeen.push_back(action != nullptr && action->IsRunning());
        if (reenter) {
            // Cleared before the nested call, because that call enters this method again and would
            // otherwise recurse without end.
            reenter = false;
            action->Execute();
        }
        return true;
    }
    IConstAction* action = nullptr;
    bool reenter;
    std::vector<bool> runningSeen;
    static inline int alive = 0;
};

struct CCountedGraphics : Zorvik::Graphics::C2DEmptyGraphics {
    CCountedGraphics() : C2DEmptyGraphics(true, false) { ++alive; }
    ~CCountedGraphics() override { --alive; }
    static inline int alive = 0;
};

} // namespace

TEST(CAction, RunsItsCommandWhileEnabled)
{
    CRecordingCommand command;
    CAction action(&command, 0);
    command.action = &action;
    CNotificationCounter running, enabled;
    action.GetRunningChangedEvent()->AddListener(&running);
    action.GetEnableChangedEvent()->AddListener(&enabled);

    EXPECT_TRUE(action.Execute());
    EXPECT_EQ(command.runningSeen, std::vector<bool>{true});
    // One successful run raises the event twice, once when the running state goes on and once when
    // it goes off.
    EXPECT_EQ(running.count, 2) << "start and end";
    EXPECT_FALSE(action.IsRunning());

    action.Enable(true);
    EXPECT_EQ(enabled.count, 0) << "already enabled";
    action.Enable(false);
    EXPECT_EQ(enabled.count, 1);
    EXPECT_FALSE(action.Execute());
    EXPECT_EQ(command.runningSeen.size(), 1u) << "a disabled action does not run";
    EXPECT_EQ(running.count, 2) << "and notifies nothing";
}

TEST(CAction, CanStartDisabled)
{
    CRecordingCommand command;
    CAction action(&command, 0, false);
    EXPECT_FALSE(action.Execute());
    EXPECT_TRUE(command.runningSeen.empty());
    action.Enable(true);
    EXPECT_TRUE(action.Execute());
}

TEST(CAction, NestedRunsNotifyOnlyForTheOutermost)
{
    CRecordingCommand command(true);
    CAction action(&command, 0);
    command.action = &action;
    CNotificationCounter running;
    action.GetRunningChangedEvent()->AddListener(&running);
    action.Execute();
    EXPECT_EQ(command.runningSeen, (std::vector<bool>{true, true})) << "the command ran twice, running both times";
    // Two nested runs that each notified would give 4. Only the outer run changes the state, so
    // the count is 2.
    EXPECT_EQ(running.count, 2);
    EXPECT_FALSE(action.IsRunning());
}

TEST(CAction, DisconnectReleasesOnlyAnOwnedCommand)
{
    const int before = CRecordingCommand::alive;
    CRecordingCommand borrowed;
    CAction borrowing(&borrowed, 0);
    borrowing.Disconnect();
    EXPECT_FALSE(borrowing.Execute()) << "nothing to run";
    EXPECT_TRUE(borrowed.runningSeen.empty());
    EXPECT_EQ(CRecordingCommand::alive, before + 1) << "a borrowed command lives on";

    // This raises the count to before + 2. Disconnect must destroy the command at once, not when
    // the action dies, for the next check to find before + 1.
    CAction owning(new CRecordingCommand(), 1);
    owning.Disconnect();
    EXPECT_EQ(CRecordingCommand::alive, before + 1) << "an owned command is destroyed";
    owning.SetCommand(&borrowed, 0);
    EXPECT_TRUE(owning.Execute()) << "usable again with a new command";
}

TEST(CActionInfo, ReleasesOnlyOwnedPicturesThatItLetsGo)
{
    {
        auto* picture = new CCountedGraphics();
        CActionInfo info("name", "comment", picture, 1);
        CNotificationCounter changes;
        info.GetChangedEvent()->AddListener(&changes);
        // The same pointer comes in again as owned. Releasing the old picture without comparing
        // the two would destroy the one being stored.
        info.SetGraphics(picture, 1);
        EXPECT_EQ(CCountedGraphics::alive, 1) << "replaced by itself: kept";
        EXPECT_EQ(info.GetGraphics(), picture);
        // The count goes to 2 here and falls back to 1 when the next call releases the owned
        // picture.
        CCountedGraphics borrowed;
        info.SetGraphics(&borrowed, 0);
        EXPECT_EQ(CCountedGraphics::alive, 1) << "the owned one went, the borrowed one lives";
        EXPECT_EQ(changes.count, 0) << "pictures are not notified";
    }
    EXPECT_EQ(CCountedGraphics::alive, 0);
    {
        CActionInfo info(nullptr, nullptr, new CCountedGraphics(), 1);
    }
    EXPECT_EQ(CCountedGraphics::alive, 0) << "destruction releases an owned picture";
}
