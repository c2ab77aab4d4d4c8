/*
 * Checks how a list of open commands decides what to run, what counts as done and what it owns.
 * Each test fills a list with commands that count their runs, then compares those counts with the
 * result of Execute or ExecuteFirstPending. A command that answers true is done and is skipped
 * until Reset, while one that answers false stays pending. Child lists follow their parent's
 * activation, runs and resets, but are not owned by it.
 */
#include "Zorvik/SkinEngine/UI/CWidgetOpenList.h"

#include <gtest/gtest.h>

using Zorvik::AppEngine::CWidgetOpenList;

namespace {

// An open command that counts its runs and answers what the test sets; owned by the list,
// so the test keeps a pointer only.
struct COpenCommand : Zorvik::Core::TIReturnCommand<bool> {
    // The optional counter belongs to the test and must outlive the command, since the destructor
    // writes to it.
    explicit COpenCommand(bool answer = true, int* destroyed = nullptr) : answer(answer), destroyed(destroyed) {}
    ~COpenCommand() override
    {
        if (destroyed != nullptr)
            ++*destroyed;
    }
    bool Execute() override
    {
        ++runs;
        return answer;
    }
    bool answer;
    int* destroyed;
    int runs = 0;
};

// The returned pointer is good only until the list is cleared or destroyed, because either one
// deletes the command.
COpenCommand* AddOpen(CWidgetOpenList& list, bool answer = true)
{
    auto* command = new COpenCommand(answer);
    list.AddCommand(command);
    return command;
}

TEST(CWidgetOpenList, AnInactiveListRunsNothing)
{
    // An empty list shows that the false comes from being inactive: the active empty list below
    // answers true to the same calls.
    CWidgetOpenList empty;
    empty.SetActive(false);
    EXPECT_FALSE(empty.Execute());
    EXPECT_FALSE(empty.ExecuteFirstPending());

    CWidgetOpenList list;
    COpenCommand* command = AddOpen(list);
    list.SetActive(false);
    EXPECT_FALSE(list.Execute());
    EXPECT_EQ(command->runs, 0);

    CWidgetOpenList activeEmpty;
    EXPECT_TRUE(activeEmpty.IsActive());
    EXPECT_TRUE(activeEmpty.Execute());
    EXPECT_TRUE(activeEmpty.ExecuteFirstPending());
}

TEST(CWidgetOpenList, PendingEntriesAreTriedAgainAndDoneOnesAreNot)
{
    CWidgetOpenList list;
    COpenCommand* opens = AddOpen(list);
    COpenCommand* fails = AddOpen(list, false);
    COpenCommand* later = AddOpen(list);

    // The first run tries all three and leaves only the failing one pending. The second therefore
    // runs that one alone, which gives the counts 1, 2 and 1.
    EXPECT_FALSE(list.Execute());
    EXPECT_EQ(later->runs, 1) << "a failure does not stop the run";
    fails->answer = true;
    EXPECT_TRUE(list.Execute());
    EXPECT_EQ(opens->runs, 1);
    EXPECT_EQ(fails->runs, 2);
    EXPECT_EQ(later->runs, 1);

    list.Reset();
    EXPECT_TRUE(list.Execute());
    EXPECT_EQ(opens->runs, 2) << "a reset runs the done commands again";

    list.AddCommand(nullptr);
    EXPECT_FALSE(list.Execute()) << "an entry without command or child is never done";
}

TEST(CWidgetOpenList, ChildListsRunWithTheirParent)
{
    CWidgetOpenList parent;
    CWidgetOpenList child;
    COpenCommand* inChild = AddOpen(child);

    parent.AddChildList(&child);
    EXPECT_EQ(inChild->runs, 1) << "added to an active list, the child runs at once";

    CWidgetOpenList waiting;
    CWidgetOpenList second;
    COpenCommand* inSecond = AddOpen(second);
    waiting.SetActive(false);
    waiting.AddChildList(&second);
    EXPECT_EQ(inSecond->runs, 0) << "an inactive list lets it wait";

    parent.Reset();
    EXPECT_TRUE(parent.Execute());
    EXPECT_EQ(inChild->runs, 2) << "a reset reaches the child";

    parent.SetActive(false);
    EXPECT_FALSE(child.IsActive());
    EXPECT_FALSE(child.Execute()) << "deactivated with its parent";

    // Active again before the removal, so the unchanged count afterwards is due to the removal and
    // not to inactivity.
    parent.SetActive(true);
    parent.RemoveChildList(&child);
    parent.Reset();
    EXPECT_TRUE(parent.Execute());
    EXPECT_EQ(inChild->runs, 2) << "a removed child is not run";
}

TEST(CWidgetOpenList, ExecuteFirstPendingRunsOneEntry)
{
    CWidgetOpenList list;
    COpenCommand* first = AddOpen(list);
    COpenCommand* second = AddOpen(list, false);
    // The first call finishes the first entry. The next two both land on the second, which answers
    // false and stays pending, hence its two runs.
    EXPECT_TRUE(list.ExecuteFirstPending());
    EXPECT_FALSE(list.ExecuteFirstPending());
    EXPECT_FALSE(list.ExecuteFirstPending());
    EXPECT_EQ(first->runs, 1);
    EXPECT_EQ(second->runs, 2);
}

TEST(CWidgetOpenList, ClearDestroysTheCommandsButNotTheChildren)
{
    int destroyed = 0;
    // Declared outside the block so that it outlives the list and can still be run after the
    // list's destructor.
    CWidgetOpenList child;
    {
        CWidgetOpenList list;
        list.AddCommand(new COpenCommand(true, &destroyed));
        list.AddChildList(&child);
        list.Clear();
        EXPECT_EQ(destroyed, 1);
        EXPECT_TRUE(list.Execute()) << "an empty list";
        // Added after Clear, so only the list's destructor can bring the counter from 1 to 2.
        list.AddCommand(new COpenCommand(true, &destroyed));
    }
    EXPECT_EQ(destroyed, 2) << "the destructor clears";
    EXPECT_TRUE(child.Execute());
}

} // namespace
