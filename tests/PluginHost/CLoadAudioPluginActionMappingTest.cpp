/*
 * Checks how a slot's parameters are tied to the enclosing plug-in's controls: by choice, all at
 * once, or by moving a parameter in learn mode. A table shared by the slots holds the ties, each
 * entry giving slot and parameter, with its position as the control and -1, -1 for a free one.
 * Changes of hosted parameters reach the action through a queue, so a test moves a parameter and
 * then runs the pending handlers before it looks at the result. The last tests let the plug-in or
 * the action go while learn mode is on or handlers are still queued.
 */
#include "MappingFixture.h"

#include <gtest/gtest.h>

using namespace PluginHostTests;

namespace {

using CMappingTest = CMappingFixture;

TEST_F(CMappingTest, AnAssignedParameterIsUnassignedAndTakesTheFirstFreeControlAgain)
{
    MakeMapped();
    LoadParams(4);
    // Set before the assignment, to show that the control takes over the value the parameter
    // already has: 0.25 on a control that runs to 10 gives 2.5.
    Hosted(0).SetValue(0.25);
    ASSERT_TRUE(action->AssignParameterAndStore(0));
    EXPECT_EQ(Table(), (Entries{{3, 0}}));
    EXPECT_EQ(controls[0]->GetValue(), 2.5) << "the control takes the parameter's place in its own range";
    EXPECT_STREQ(names[0]->GetValue(), "Param 0");
    EXPECT_EQ(enabled[0]->GetValue(), 1.0);
    EXPECT_STREQ(message->GetValue(), "Param 0 mapped to Knob 1");
    ASSERT_TRUE(action->AssignParameterAndStore(1));

    // Assigning a parameter that has a control takes the control away. Its entry is emptied and
    // stays in place, so parameter 1 keeps control 1.
    ASSERT_TRUE(action->AssignParameterAndStore(0));
    EXPECT_EQ(Table(), (Entries{{-1, -1}, {3, 1}}));
    EXPECT_STREQ(names[0]->GetValue(), "-") << "a free control shows its default name";
    EXPECT_EQ(enabled[0]->GetValue(), 0.0);
    EXPECT_EQ(action->GetAssignedControl(0), -1);

    // The freed control goes to the next parameter chosen; the first one then takes another.
    ASSERT_TRUE(action->AssignParameterAndStore(2));
    // Parameter 2 has just taken control 0 and parameter 1 still has control 1, so the table grows
    // to give parameter 0 control 2.
    ASSERT_TRUE(action->AssignParameterAndStore(0));
    EXPECT_EQ(Table(), (Entries{{3, 2}, {3, 1}, {3, 0}}));
    EXPECT_STREQ(names[2]->GetValue(), "Param 0");
    EXPECT_FALSE(action->AssignParameterAndStore(3)) << "all three controls are taken";
    // A refused assignment must not leave an extra entry behind.
    EXPECT_EQ(Table().size(), 3u);

    // Reset gives every control of this slot back.
    ASSERT_TRUE(action->AssignParameterAndStore(-1));
    // The index -1 stands for all parameters of the slot. The entries are emptied, but the table
    // keeps its length.
    EXPECT_EQ(Table(), (Entries{{-1, -1}, {-1, -1}, {-1, -1}}));
    for (auto* name : names)
        EXPECT_STREQ(name->GetValue(), "-");
}

TEST_F(CMappingTest, AControlAnotherSlotFreedIsReusedBeforeTheTableGrows)
{
    MakeMapped();
    LoadParams(2);
    names[0]->SetValue("Reverb Mix");
    // Entry 1 is free, so parameter 1 takes it and the table stays at two entries, although a
    // third control has not been used yet.
    SetTable({{5, 1}, {-1, -1}});
    ASSERT_TRUE(action->AssignParameterAndStore(1));
    EXPECT_EQ(Table(), (Entries{{5, 1}, {3, 1}}));
    EXPECT_STREQ(names[0]->GetValue(), "Reverb Mix") << "another slot's control is left to that slot";
    EXPECT_STREQ(names[1]->GetValue(), "Param 1");

    // An entry of this slot without a parameter is not free: only entries of other slots are.
    SetTable({{3, -1}, {5, 0}});
    ASSERT_TRUE(action->AssignParameterAndStore(0));
    // Neither of the first two entries can be taken, so the table grows by one and parameter 0
    // gets control 2.
    EXPECT_EQ(Table(), (Entries{{3, -1}, {5, 0}, {3, 0}}));
}

TEST_F(CMappingTest, TheMenuTellsWhenEveryControlIsTaken)
{
    MakeMapped();
    LoadParams(4);
    SetTable({{5, 0}, {5, 1}, {5, 2}});
    // This call tells of the refusal in a box even though the slot has a message string, whereas
    // AssignParameterAndStore only returns false.
    action->AssignParameterOrReport(3);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{
                           "Parameter Mapping Failed: Could not map parameter: all controls are already assigned."}));
    EXPECT_EQ(Table(), (Entries{{5, 0}, {5, 1}, {5, 2}}));
}

TEST_F(CMappingTest, MapAllAssignsWhatFitsAndSaysOnceThatControlsAreMissing)
{
    for (const bool withMessage : {true, false}) {
        SCOPED_TRACE(withMessage ? "with a message string" : "with a box");
        // The second round builds a new action on the same properties, so the first one is
        // disconnected before it is replaced.
        if (action != nullptr)
            action->Disconnect();
        MakeMapped(withMessage);
        LoadParams(5);
        SetTable({{3, 4}, {5, 0}});
        // Records each text written to the message line. Reading the line at the end would show
        // only the last text and could not tell once from several times.
        CTextRecord written(*message);
        action->MapAllParameters();
        // The slot's earlier entry is cleared first; the other slot's control stays.
        EXPECT_EQ(Table(), (Entries{{3, 0}, {5, 0}, {3, 1}}));
        EXPECT_STREQ(names[2]->GetValue(), "Param 1");
        const char* notEnough = "Not enough controls for all parameters.";
        if (withMessage) {
            // Controls 0 and 2 are free for five parameters, so parameters 2, 3 and 4 go without.
            // They share one message.
            EXPECT_EQ(written.Count(notEnough), 1);
            EXPECT_TRUE(Boxes().empty());
        } else {
            EXPECT_EQ(written.Count(notEnough), 0);
            EXPECT_EQ(Boxes(), (std::vector<std::string>{"Not Enough Controls for All Parameters: All parameters could "
                                                         "not be mapped: not enough controls available."}));
        }
    }
}

TEST_F(CMappingTest, HiddenParametersAreNeitherMappedAllNorLearnedButKeepTheirIndexes)
{
    MakeMapped();
    LoadParams(5, {0, 1});
    action->MapAllParameters();
    // Parameters 0 and 1 are hidden. The entries hold the plug-in's own indexes 2 to 4 and not
    // positions among the shown ones.
    EXPECT_EQ(Table(), (Entries{{3, 2}, {3, 3}, {3, 4}}));

    // The controls are given back first. With all of them taken, the hidden parameter could not be
    // learned anyway and the check below would prove nothing.
    action->AssignParameterAndStore(-1);
    action->ToggleLearnMode();
    Hosted(1).SetValue(0.5);
    invoker.RunPending();
    EXPECT_EQ(Table(), (Entries{{-1, -1}, {-1, -1}, {-1, -1}})) << "a hidden parameter moving is not learned";
}

TEST_F(CMappingTest, ControlsFollowTheirParameterInsideAGestureOnly)
{
    MakeMapped();
    LoadParams(2);
    ASSERT_TRUE(action->AssignParameterAndStore(1));
    Hosted(1).SetValue(0.5);
    // The action hears of the change only when the queue runs. Without this call the next check
    // would hold whatever the handler does.
    invoker.RunPending();
    EXPECT_EQ(controls[0]->GetValue(), 0.0) << "automation without a gesture";
    Hosted(1).BeginCapture();
    Hosted(1).SetValue(0.75);
    Hosted(1).EndCapture();
    invoker.RunPending();
    // Inside a gesture the control follows: 0.75 of a range of 10 is 7.5. The control's own
    // gesture must be closed again as well.
    EXPECT_EQ(controls[0]->GetValue(), 7.5);
    EXPECT_FALSE(controls[0]->IsCaptured());

    // A table entry beyond the plug-in's parameters or the controls has no effect.
    SetTable({{3, 9}, {3, 0}, {3, -1}, {3, 1}});
    Hosted(1).BeginCapture();
    Hosted(1).SetValue(0.25);
    Hosted(1).EndCapture();
    invoker.RunPending();
    // Parameter 1 now stands only in entry 3, past the last control, so its move to 0.25 does not
    // bring control 0 to 2.5. Entry 0 names parameter 9 of a plug-in that has two.
    EXPECT_EQ(controls[0]->GetValue(), 7.5);
    EXPECT_STREQ(names[1]->GetValue(), "Param 0");
    EXPECT_STREQ(names[2]->GetValue(), "-");
}

TEST_F(CMappingTest, LearnModeSkipsAssignedParametersAndGivesAMovedOneTheFirstFreeControl)
{
    MakeMapped();
    LoadParams(6);
    // Control 0 is another slot's, control 1 has parameter 2, and control 2 is the only free one.
    // Parameter 5 stands in entry 3, past the controls, but still counts as assigned.
    SetTable({{5, 0}, {3, 2}, {-1, -1}, {3, 5}});
    action->ToggleLearnMode();
    ASSERT_TRUE(action->IsLearnModeOn());

    for (const int assigned : {2, 5}) {
        Hosted(assigned).BeginCapture();
        Hosted(assigned).EndCapture();
    }
    invoker.RunPending();
    EXPECT_EQ(Table(), (Entries{{5, 0}, {3, 2}, {-1, -1}, {3, 5}})) << "assigned parameters are not learned again";

    // Empties the record of edits, so that the check after learning sees that one edit alone.
    editor.Take();
    // Starting a gesture is enough to be learned. The value need not change.
    Hosted(3).BeginCapture();
    invoker.RunPending();
    EXPECT_EQ(Table(), (Entries{{5, 0}, {3, 2}, {3, 3}, {3, 5}}));
    EXPECT_EQ(editor.Take(), "( )") << "learning is one edit of the enclosing plug-in";
    Hosted(3).EndCapture();

    // Every control is taken now: the next parameter keeps learning and says why, at each event.
    CTextRecord written(*message);
    Hosted(4).SetValue(0.5);
    invoker.RunPending();
    // The line is emptied between the two refusals so that the second one is a change of text
    // again and gets counted.
    message->SetValue("");
    Hosted(4).SetValue(0.6);
    invoker.RunPending();
    EXPECT_EQ(written.Count("Mapping failed: no control available."), 2);
    // Once a control is free again, that parameter takes it.
    ASSERT_TRUE(action->AssignParameterAndStore(2));
    // Choosing parameter 2 again took it off control 1, which is the one parameter 4 now gets.
    Hosted(4).SetValue(0.7);
    invoker.RunPending();
    EXPECT_EQ(action->GetAssignedControl(4), 1);

    action->ToggleLearnMode();
    Hosted(1).SetValue(0.5);
    invoker.RunPending();
    EXPECT_EQ(action->GetAssignedControl(1), -1) << "learn mode is off";
}

TEST_F(CMappingTest, UnloadingEndsLearnModeAndTheAssignmentsApplyToTheNextPlugin)
{
    MakeMapped();
    LoadParams(3);
    ASSERT_TRUE(action->AssignParameterAndStore(0));
    action->ToggleLearnMode();
    // A property that was never set supplies an empty value, and putting it in the slot unloads
    // the plug-in.
    slot->SetValue(Zorvik::DataModel::Objects::CCaptureCustomProperty().GetValue());
    EXPECT_FALSE(action->IsLearnModeOn());
    EXPECT_EQ(Table(), (Entries{{3, 0}})) << "the table keeps the assignment";
    invoker.RunPending();

    LoadParams(3);
    EXPECT_FALSE(action->IsLearnModeOn());
    Hosted(0).BeginCapture();
    Hosted(0).SetValue(1.0);
    Hosted(0).EndCapture();
    invoker.RunPending();
    // The new plug-in was not assigned by hand. Its parameter 0 moves control 0 through the entry
    // the table kept, and 1.0 is the top of the range, 10.
    EXPECT_EQ(controls[0]->GetValue(), 10.0);
}

TEST_F(CMappingTest, ALearnerStillQueuedWhenTheActionGoesDoesNothing)
{
    MakeMapped();
    LoadParams(2);
    action->ToggleLearnMode();
    // Queues the learner while the action still exists. The action is then disconnected and
    // destroyed before the queue runs.
    Hosted(0).SetValue(0.5);
    action->Disconnect();
    action.reset();
    // Shows that a handler really was waiting. With an empty queue the unchanged table would prove
    // nothing.
    EXPECT_GT(invoker.RunPending(), 0);
    EXPECT_EQ(Table(), Entries{});
}

TEST_F(CMappingTest, DisconnectingWithHandlersQueuedLetsThemRunBeforeTheLinksGo)
{
    MakeMapped();
    LoadParams(2);
    ASSERT_TRUE(action->AssignParameterAndStore(0));
    Hosted(0).BeginCapture();
    Hosted(0).SetValue(0.5);
    // The action is disconnected here but not destroyed, in the middle of a gesture and with the
    // change to 0.5 queued. Had the handler still acted, control 0 would stand at 5.
    action->Disconnect();
    EXPECT_GT(invoker.RunPending(), 0);
    EXPECT_EQ(controls[0]->GetValue(), 0.0) << "a link's handler after Disconnect does nothing";
    // Closes the gesture opened above, now that the action no longer listens.
    Hosted(0).EndCapture();
}

} // namespace
