/*
 * Drives an undo history through a small state object and checks which snapshots it keeps and what
 * it feeds back. The manager takes the state through SerializeTo when a step is added or updated,
 * and returns it through DeSerializeFrom on Undo and Redo, so a test changes the fields first and
 * records afterwards. HistoryTestState notes how many values it was given and by what kind of
 * stream; HistoryEvents counts the notifications.
 */
#include "Zorvik/Containers/IConstNamedAttributes.h"
#include "Zorvik/Serialization/CIncrementalHistoryManager.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/ISerializable.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

#include "NotificationCounter.h"
#include "Serialization/StreamFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Zorvik::Serialization;
using namespace ZorvikTest;

namespace {

// A plug-in-like state: numbered values and a nested object of two values. A complete stream
// resets what it lacks to 0; an incremental one keeps it, as the state readers do.
class HistoryTestState : public virtual ISerializable {
public:
    // These eight values and the two nested ones make up the 10 reads expected when a whole
    // snapshot is restored, so a change of size here changes that test.
    std::vector<int> values = std::vector<int>(8, 0);
    int nested[2] = {0, 0};
    int valuesRead = 0;
    bool lastReadIncremental = false;
    std::string lastContext;

    bool SerializeTo(IWriteDataStream& stream) const override
    {
        for (std::size_t i = 0; i < values.size(); ++i) {
            stream.WriteInt32(("p" + std::to_string(i)).c_str(), values[i]);
        }
        return stream.WriteObject("part", FnWriter([this](IWriteDataStream& s) {
            return s.WriteInt32("a", nested[0]) && s.WriteInt32("b", nested[1]);
        }));
    }

    bool DeSerializeFrom(const IReadDataStream& stream) override
    {
        lastReadIncremental = stream.IsIncremental();
        // The context is an untyped pointer and the cast checks nothing, so this state may only be
        // fed from streams whose context is null or an IConstNamedAttributes.
        const auto* context = static_cast<const Zorvik::Containers::IConstNamedAttributes*>(stream.GetContext());
        const char* applicative = context != nullptr ? context->GetAttribute("ApplicativeContext") : nullptr;
        lastContext = applicative != nullptr ? applicative : "";
        for (std::size_t i = 0; i < values.size(); ++i) {
            Read(stream, ("p" + std::to_string(i)).c_str(), values[i]);
        }
        FnReader part([this](const IReadDataStream& s) {
            Read(s, "a", nested[0]);
            Read(s, "b", nested[1]);
            return true;
        });
        // A missing part means "unchanged" in an incremental stream and "zero" in a complete one,
        // the same rule that Read applies to single values.
        if (!stream.ReadObject("part", part) && !stream.IsIncremental()) {
            nested[0] = nested[1] = 0;
        }
        return true;
    }

private:
    void Read(const IReadDataStream& stream, const char* name, int& value)
    {
        // Only values present in the stream are counted, which lets a test measure how much an
        // undo really fed back.
        if (stream.ReadInt32(name, &value)) {
            ++valuesRead;
        } else if (!stream.IsIncremental()) {
            value = 0;
        }
    }
};

// The manager is given the addresses of these counters, so they must be removed before they die.
// Declare this object after its history: it is then destroyed first, and its destructor still
// finds the manager alive.
struct HistoryEvents {
    explicit HistoryEvents(CIncrementalHistoryManager& history) : m_history(history)
    {
        history.GetCanUndoChangedEvent().AddListener(&canUndo);
        history.GetCanRedoChangedEvent().AddListener(&canRedo);
        history.GetStepAddedEvent().AddListener(&added);
    }
    ~HistoryEvents()
    {
        m_history.GetCanUndoChangedEvent().RemoveListener(&canUndo);
        m_history.GetCanRedoChangedEvent().RemoveListener(&canRedo);
        m_history.GetStepAddedEvent().RemoveListener(&added);
    }
    CNotificationCounter canUndo;
    CNotificationCounter canRedo;
    CNotificationCounter added;

private:
    CIncrementalHistoryManager& m_history;
};

} // namespace

TEST(CIncrementalHistoryManager, TheStepAfterTheLimitDropsTheOldest)
{
    HistoryTestState state;
    CIncrementalHistoryManager history(&state);
    history.SetMaxSteps(128);
    history.SetIncrementalRestore(true);
    for (int step = 0; step < 129; ++step) {
        state.values[0] = step;
        history.AddStep();
    }
    EXPECT_EQ(history.GetStepCount(), 128);
    int undos = 0;
    while (history.Undo()) {
        ++undos;
    }
    // Steps 0 to 128 make 129 snapshots, and the limit of 128 drops step 0. From 128 back to 1
    // there are 127 undos.
    EXPECT_EQ(undos, 127);
    EXPECT_EQ(state.values[0], 1) << "the snapshot of step 0 is gone";
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.CanRedo());
}

TEST(CIncrementalHistoryManager, AnUnchangedStateIsRecordedOnce)
{
    HistoryTestState state;
    CIncrementalHistoryManager history(&state);
    HistoryEvents events(history);
    history.AddStep();
    EXPECT_FALSE(history.CanUndo()) << "the first snapshot has nothing before it";
    // The event tells of a change of CanUndo, not of a step. It is false before and after the
    // first snapshot, so nothing is sent.
    EXPECT_EQ(events.canUndo.count, 0);
    history.AddStep();
    EXPECT_EQ(history.GetStepCount(), 1);
    EXPECT_EQ(events.added.count, 1);
    state.nested[1] = 5;
    history.AddStep();
    EXPECT_EQ(history.GetStepCount(), 2) << "a nested change is a step";
    EXPECT_TRUE(history.CanUndo());
    EXPECT_EQ(events.canUndo.count, 1);
}

TEST(CIncrementalHistoryManager, AMaximumOfZeroRecordsNothing)
{
    HistoryTestState state;
    CIncrementalHistoryManager history(&state);
    HistoryEvents events(history);
    history.SetMaxSteps(0);
    for (int step = 0; step < 3; ++step) {
        state.values[1] = step;
        history.AddStep();
    }
    // An update with no snapshot normally records the first one, so the limit of zero has to hold
    // on this path too.
    history.UpdateCurrentStep();
    EXPECT_EQ(history.GetStepCount(), 0);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(events.added.count, 0);
}

TEST(CIncrementalHistoryManager, UndoFeedsOnlyTheDifferenceAndANewStepCutsRedo)
{
    HistoryTestState state;
    CIncrementalHistoryManager history(&state);
    HistoryEvents events(history);
    history.SetIncrementalRestore(true);
    history.AddStep();
    state.values[3] = 33;
    history.AddStep();
    state.values[4] = 44;
    history.AddStep();

    // Reset so that the count covers the undo alone.
    state.valuesRead = 0;
    EXPECT_TRUE(history.Undo());
    EXPECT_TRUE(state.lastReadIncremental);
    EXPECT_EQ(state.lastContext, "Undo");
    EXPECT_EQ(state.valuesRead, 1) << "one value changed between the two snapshots";
    EXPECT_EQ(state.values[4], 0);
    EXPECT_EQ(state.values[3], 33);
    EXPECT_EQ(events.canRedo.count, 1);
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(state.values[3], 0);
    EXPECT_EQ(events.canUndo.count, 2) << "became true at the second step, false at the first snapshot";
    EXPECT_FALSE(history.Undo());

    EXPECT_TRUE(history.Redo());
    EXPECT_EQ(state.values[3], 33);
    state.values[5] = 55;
    history.AddStep();
    EXPECT_FALSE(history.CanRedo()) << "the redo branch is gone";
    // The three are the start, the step with 33 and the new one with 55, which took the place of
    // the step with 44. CanRedo changed twice: to true at the first undo and to false here, while
    // the second undo and the redo left it true.
    EXPECT_EQ(history.GetStepCount(), 3);
    EXPECT_EQ(events.canRedo.count, 2);
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(state.values[5], 0);
    EXPECT_EQ(state.values[4], 0) << "the dropped step's value does not come back";
}

TEST(CIncrementalHistoryManager, WholeSnapshotsWithoutIncrementalRestore)
{
    HistoryTestState state;
    CIncrementalHistoryManager history(&state);
    history.AddStep();
    state.values[2] = 2;
    history.AddStep();
    state.valuesRead = 0;
    EXPECT_TRUE(history.Undo());
    EXPECT_FALSE(state.lastReadIncremental);
    EXPECT_EQ(state.valuesRead, 10) << "every value of the snapshot";
    EXPECT_EQ(state.values[2], 0);
}

TEST(CIncrementalHistoryManager, NestedValuesSurviveDroppingTheOldestSnapshots)
{
    // Nested objects change at every step, so each snapshot's nested object was written over
    // the one of the snapshot before; the oldest ones are dropped on the way.
    HistoryTestState state;
    CIncrementalHistoryManager history(&state);
    history.SetMaxSteps(3);
    history.SetIncrementalRestore(true);
    for (int step = 1; step <= 6; ++step) {
        state.nested[0] = step;
        history.AddStep();
    }
    // After six steps with a limit of 3 the snapshots hold 4, 5 and 6, and the update turns the 6
    // into 7. Undo therefore goes to 5 and 4 and then stops, and two redos lead back to 7.
    state.nested[0] = 7;
    history.UpdateCurrentStep();
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(state.nested[0], 5);
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(state.nested[0], 4);
    EXPECT_FALSE(history.Undo());
    EXPECT_TRUE(history.Redo());
    EXPECT_TRUE(history.Redo());
    EXPECT_EQ(state.nested[0], 7);
    state.nested[1] = 1;
    history.AddStep();
    // The new snapshot pushes out the one with 4, so the count stays at 3.
    EXPECT_EQ(history.GetStepCount(), 3);
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(state.nested[0], 7);
    EXPECT_EQ(state.nested[1], 0);
}

TEST(CIncrementalHistoryManager, UpdateAndClear)
{
    HistoryTestState state;
    CIncrementalHistoryManager history(&state);
    HistoryEvents events(history);
    history.UpdateCurrentStep();
    EXPECT_EQ(history.GetStepCount(), 1) << "with no snapshot, the update records one";
    // The update overwrites the only snapshot, replacing its 0 by 9 without adding a step. The
    // undo further down must therefore give 9.
    state.values[0] = 9;
    history.UpdateCurrentStep();
    EXPECT_EQ(history.GetStepCount(), 1);
    state.values[0] = 10;
    history.AddStep();
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(state.values[0], 9) << "the updated snapshot holds the update";
    // Taken after the undo, which has already made CanRedo true, so that the one further note can
    // only come from Clear.
    const int redoNotes = events.canRedo.count;
    history.Clear();
    EXPECT_EQ(history.GetStepCount(), 0);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(events.canRedo.count, redoNotes + 1);
    EXPECT_FALSE(history.Redo());

    // Without a target there is no state to record, and AddStep must leave the history empty.
    CIncrementalHistoryManager withoutTarget(nullptr);
    withoutTarget.AddStep();
    EXPECT_EQ(withoutTarget.GetStepCount(), 0);
}
