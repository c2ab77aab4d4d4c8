/*
 * Drives the clipboard change timer through its static AddListener and RemoveListener, with a
 * headless driver behind the clipboard and a serializer whose Execute stands for one tick.
 * GetBasePeriod tells whether a timer is registered: 500 while a listener remains, -1 once none
 * does. Run counts in the commands show who was called in a tick. Both tests remove their
 * listeners before the local commands go out of scope.
 */
#include "Zorvik/SkinEngine/UI/GUIActions/CClipboardChangeTimer.h"
#include "Zorvik/System/CClipboard.h"
#include "Zorvik/System/CTimerSerializer.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "System/TestCommand.h"

#include <gtest/gtest.h>

namespace {

using Zorvik::AppEngine::GUIActions::CClipboardChangeTimer;
using ZorvikTest::CFunctionCommand;

class ClipboardChangeTimer : public ::testing::Test {
protected:
    // The size 2 is the letter and its terminating zero. The tests call this between two ticks, so
    // that the later one finds a change.
    static void ChangeClipboard() { Zorvik::System::GetClipboard()->SetData("x", 2, "other"); }

    // Declared before the timers, so it is built first and destroyed after them.
    Platform::Headless::CHeadlessDriver driver;
    Zorvik::System::CTimerSerializer timers{nullptr, true};
};

// The listeners of one provider share one timer, which runs them only in ticks where the
// clipboard changed (and at its first tick, having nothing to compare with).
TEST_F(ClipboardChangeTimer, ListenersShareOneTimerThatRunsThemOnlyOnChanges)
{
    CFunctionCommand a, b;
    CClipboardChangeTimer::AddListener(timers, a);
    CClipboardChangeTimer::AddListener(timers, b);
    // The single removal of a further down is enough for both adds, or the timer would not go with
    // b.
    CClipboardChangeTimer::AddListener(timers, a);
    EXPECT_EQ(timers.GetBasePeriod(), 500);
    timers.Execute();
    EXPECT_EQ(a.runs, 1) << "a listener added twice runs once";
    EXPECT_EQ(b.runs, 1);
    timers.Execute();
    EXPECT_EQ(a.runs + b.runs, 2) << "an unchanged clipboard runs nobody";
    ChangeClipboard();
    timers.Execute();
    EXPECT_EQ(a.runs + b.runs, 4);

    // A serializer of its own shows that timers are kept per provider: the period of the first
    // drops to -1 while this one stays at 500.
    Zorvik::System::CTimerSerializer others(nullptr, true);
    CFunctionCommand c;
    CClipboardChangeTimer::AddListener(others, c);
    CClipboardChangeTimer::RemoveListener(timers, a);
    EXPECT_EQ(timers.GetBasePeriod(), 500) << "b still listens";
    CClipboardChangeTimer::RemoveListener(timers, b);
    EXPECT_EQ(timers.GetBasePeriod(), -1) << "the timer goes with its last listener";
    EXPECT_EQ(others.GetBasePeriod(), 500) << "another provider keeps its own";
    CClipboardChangeTimer::RemoveListener(others, c);
}

// A listener may remove listeners while the tick runs, the last one included: those removed
// are not run, and the timer leaves its provider.
TEST_F(ClipboardChangeTimer, ListenersMayLeaveWhileTheTickRuns)
{
    CFunctionCommand second, third;
    // Leaves the list in the middle of its own run and takes second along, whose turn has not come
    // yet.
    CFunctionCommand first([&] {
        CClipboardChangeTimer::RemoveListener(timers, first);
        CClipboardChangeTimer::RemoveListener(timers, second);
    });
    CFunctionCommand last([&] { CClipboardChangeTimer::RemoveListener(timers, third); });
    // The order of adding is the order of running, and the counts below rest on it: second is
    // removed before its turn, third after it.
    for (CFunctionCommand* command : {&first, &second, &third, &last})
        CClipboardChangeTimer::AddListener(timers, *command);
    timers.Execute();
    EXPECT_EQ(second.runs, 0);
    EXPECT_EQ(third.runs, 1) << "run before last removed it";
    EXPECT_EQ(last.runs, 1);

    // Only last is still registered, so it runs before this one. Removing last and itself leaves
    // no listener for a moment, and second then joins while the old timer is still in its tick.
    CFunctionCommand rejoining([&] {
        CClipboardChangeTimer::RemoveListener(timers, last);
        CClipboardChangeTimer::RemoveListener(timers, rejoining);
        CClipboardChangeTimer::AddListener(timers, second);
    });
    CClipboardChangeTimer::AddListener(timers, rejoining);
    ChangeClipboard();
    timers.Execute();
    EXPECT_EQ(rejoining.runs, 1);
    EXPECT_EQ(timers.GetBasePeriod(), 500) << "a new timer for the listener added meanwhile";
    CClipboardChangeTimer::RemoveListener(timers, second);
    EXPECT_EQ(timers.GetBasePeriod(), -1);
}

} // namespace
