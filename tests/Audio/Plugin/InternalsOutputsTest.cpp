/*
 * Checks how text and curve outputs get from the filter to the editor. A fixture plays both sides:
 * it sets a value and its marker in the filter, runs the audio thread's copy inside a block, and
 * reads back through the output factories as an editor would. The tests cover what is copied at
 * once or left to the watchdog, that notifications come outside the lock, and that concurrent
 * reads see whole texts. The last test checks the opposite direction, from the editor's open state
 * to the filter.
 */
#include "AllocationCounter.h"
#include "Audio/Plugin/InternalsFixture.h"
#include "NotificationCounter.h"
#include "Zorvik/System/CWaitableEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace ZorvikTest;
using Zorvik::Tests::TempFolder;

namespace {

// Shared by the output tests: one instance with a text and a curve output at index 0, and a
// counter on each one's change event.
struct COutputsFixture {
    // The audio set-up runs before the counters are added, so both start at zero whatever the
    // set-up itself announced.
    explicit COutputsFixture(const TempFolder& folder)
        : f(folder, {}, true, false, nullptr, [](CInternalsTestFilter& filter) { filter.AddOutputObjects(); })
    {
        f.internals->SetupProcessing(48000.0, InternalsSetup(64));
        Text().GetValueChangedEvent()->AddListener(&textChanged);
        Curve().GetValueChangedEvent()->AddListener(&curveChanged);
    }
    // Runs before any member is destroyed, so the factories and the counters are both still there
    // when the listeners are taken off.
    ~COutputsFixture()
    {
        Text().GetValueChangedEvent()->RemoveListener(&textChanged);
        Curve().GetValueChangedEvent()->RemoveListener(&curveChanged);
    }

    CAudioPluginInternalsBase::OutputStrings::Factory& Text() { return f.internals->GetOutputStringFactories().GetFactory(0); }
    CAudioPluginInternalsBase::OutputCurves::Factory& Curve() { return f.internals->GetOutputCurveFactories().GetFactory(0); }
    // CreateValue hands over a copy that the caller owns, allocated as an array, hence the array
    // form of unique_ptr. A null text becomes a readable marker, because building a std::string
    // from null is undefined.
    std::string EditorText()
    {
        const std::unique_ptr<char[]> copy(Text().CreateValue());
        return copy != nullptr ? copy.get() : "<null>";
    }
    // The -1.0 stands for a null curve; it cannot be confused with the values used in these tests,
    // which lie between 0.0 and 1.0.
    double EditorCurve()
    {
        const std::unique_ptr<Zorvik::Math::IFunction> copy(Curve().CreateValue());
        return copy != nullptr ? copy->Evaluate(0.0) : -1.0;
    }
    // The filter's output step: a new text and curve value, marked changed.
    void Produce(const std::string& text, double curve)
    {
        f.filter->status.text = text;
        f.filter->statusChanged.marker.SetDirty();
        f.filter->curve.curve.SetValue(curve);
        f.filter->curveChanged.marker.SetDirty();
    }
    // The audio thread's copy inside a block; answers the allocations it made, and whether the
    // try of the output lock succeeded.
    long long CopyOnTheAudioThread(bool* copied = nullptr)
    {
        f.internals->BeginProcessing();
        // Counting covers the copy alone: it starts after BeginProcessing and stops before
        // EndProcessing, so allocations in those two calls do not show in the result.
        Zorvik::Tests::AllocationCounter counter;
        const bool done = f.internals->CopyOutputsToGUI(false);
        counter.Stop();
        f.internals->EndProcessing();
        // A caller that passes no pointer expects the lock to be free, so a failed try is then a
        // test failure. A caller with a competing reader passes one and handles the failure
        // itself.
        if (copied != nullptr)
            *copied = done;
        else
            EXPECT_TRUE(done);
        return counter.GetCount();
    }

    // Declared first so that it is built before the counters and destroyed after them.
    CInternalsFixture f;
    CNotificationCounter textChanged;
    CNotificationCounter curveChanged;
};

} // namespace

TEST(InternalsOutputs, TheAudioThreadCopiesWhatFitsAndLeavesTheRestToTheMessageLoop)
{
    Zorvik::Tests::LongTemporaryFolder longTemporaryFolder;
    TempFolder folder;
    COutputsFixture o(folder);
    EXPECT_EQ(o.EditorText(), "idle");

    // The text has 7 characters where the starting one, idle, has 4, so it shows that the storage
    // has room beyond the first value.
    o.Produce("running", 0.5);
    EXPECT_EQ(o.CopyOnTheAudioThread(), 0);
    EXPECT_EQ(o.EditorText(), "running") << "a text that fits is copied at once";
    EXPECT_EQ(o.textChanged.count, 1);
    EXPECT_EQ(o.EditorCurve(), 0.0) << "an object would need new storage";
    EXPECT_EQ(o.curveChanged.count, 0);
    EXPECT_TRUE(o.f.filter->curveChanged.marker.IsDirty()) << "the filter's marker waits for the copy";

    const std::string longText(300, 'x');
    o.Produce(longText, 0.75);
    EXPECT_EQ(o.CopyOnTheAudioThread(), 0);
    EXPECT_EQ(o.EditorText(), "running") << "a longer text than ever waits too";

    // The message loop's step may allocate, so it finishes both waiting outputs. The text count
    // goes from 1 to 2, and the curve was produced twice but is announced once, as only its newest
    // value is copied.
    o.f.internals->RunWatchdog();
    EXPECT_EQ(o.EditorText(), longText);
    EXPECT_EQ(o.EditorCurve(), 0.75) << "the newest value, not the one of the first try";
    EXPECT_EQ(o.textChanged.count, 2);
    EXPECT_EQ(o.curveChanged.count, 1);
    EXPECT_FALSE(o.f.filter->statusChanged.marker.IsDirty());
    EXPECT_FALSE(o.f.filter->curveChanged.marker.IsDirty());
    o.f.internals->RunWatchdog();
    EXPECT_EQ(o.textChanged.count, 2) << "nothing left to copy";

    // Sets the text directly instead of through Produce, which would also mark the curve as
    // changed. The 250 characters fit only because the 300 before them made the storage grow.
    o.f.filter->status.text = std::string(250, 'y');
    o.f.filter->statusChanged.marker.SetDirty();
    EXPECT_EQ(o.CopyOnTheAudioThread(), 0);
    EXPECT_EQ(o.EditorText(), std::string(250, 'y')) << "the grown storage takes the next long text in place";
}

TEST(InternalsOutputs, ListenersAreToldAfterTheOutputLockIsReleased)
{
    TempFolder folder;
    COutputsFixture o(folder);
    // Another thread reads the value from inside the notification: it would wait forever for
    // a lock the notifying thread still held.
    std::string seenByAnotherThread;
    // Joins its reader before returning, so a lock held during the notification shows as a test
    // that hangs, not as a failed check. Reading on the notifying thread itself could miss the
    // mistake if the lock lets its owner in again.
    struct CReadFromAnotherThread : public Zorvik::Core::ICommand {
        COutputsFixture& fixture;
        std::string& seen;
        CReadFromAnotherThread(COutputsFixture& f, std::string& s) : fixture(f), seen(s) {}
        bool Execute() override
        {
            std::thread reader([this] { seen = fixture.EditorText(); });
            reader.join();
            return true;
        }
    } reader(o, seenByAnotherThread);
    o.Text().GetValueChangedEvent()->AddListener(&reader);
    o.Produce("done", 1.0);
    // The allocation count is ignored here: the listener runs inside the copy and starts a thread,
    // which may allocate.
    o.CopyOnTheAudioThread();
    o.Text().GetValueChangedEvent()->RemoveListener(&reader);
    EXPECT_EQ(seenByAnotherThread, "done");
}

// The audio thread copies texts while the editor's thread reads them whenever it is told: every
// text read is one the filter produced whole, and the last one reaches the editor.
TEST(InternalsOutputs, TheEditorReadsWholeTextsWhileTheAudioThreadCopies)
{
    TempFolder folder;
    COutputsFixture o(folder);
    // The first three texts take turns in the rounds; the fourth is produced once, after them, so
    // reading it back proves that the final copy arrived. The starting text is not in the list, so
    // reading it after a notification would count as bad.
    const std::string texts[] = {"first state", "second", std::string(40, 'z'), "last"};
    constexpr int kRounds = 200;

    Zorvik::System::CWaitableEvent told;
    struct CSignal : public Zorvik::Core::ICommand {
        explicit CSignal(Zorvik::System::CWaitableEvent& event) : event(event) {}
        bool Execute() override
        {
            event.Signal();
            return true;
        }
        Zorvik::System::CWaitableEvent& event;
    } signal(told);
    o.Text().GetValueChangedEvent()->AddListener(&signal);

    std::atomic<bool> audioDone{false};
    std::atomic<int> badReads{0};
    std::string lastRead;
    std::thread editor([&] {
        for (;;) {
            told.Wait(-1);
            // The flag is read before the text. The other way round, the editor could read an
            // older text, then see the flag just set, and leave without having read the last one.
            const bool done = audioDone.load();
            lastRead = o.EditorText();
            bool known = false;
            for (const std::string& text : texts)
                known = known || lastRead == text;
            badReads += known ? 0 : 1;
            if (done)
                break;
        }
    });
    std::thread audio([&] {
        long long allocations = 0;
        for (int i = 0; i < kRounds; ++i) {
            // The text is assigned in a block of its own that ends before the copy opens another.
            // Storage that std::string takes for the 40 characters therefore stays out of the
            // allocation count.
            o.f.internals->BeginProcessing();
            o.f.filter->status.text = texts[i % 3];
            o.f.filter->statusChanged.marker.SetDirty();
            o.f.internals->EndProcessing();
            bool copied = false;
            allocations += o.CopyOnTheAudioThread(&copied);
        }
        o.f.internals->BeginProcessing();
        o.f.filter->status.text = texts[3];
        o.f.filter->statusChanged.marker.SetDirty();
        o.f.internals->EndProcessing();
        // Every copy may fail its try while the editor reads; the last one must land.
        bool copied = false;
        // The text is produced once and only the copy is repeated, so this relies on a failed try
        // leaving the marker set.
        while (!copied)
            allocations += o.CopyOnTheAudioThread(&copied);
        EXPECT_EQ(allocations, 0);
        // The flag must be set before the signal. If the signal came first, the editor could wake,
        // find the flag still false and wait again with nobody left to wake it.
        audioDone = true;
        told.Signal();
    });
    audio.join();
    editor.join();
    // Both threads have ended by now, so no notification can be running while the listener is
    // removed.
    o.Text().GetValueChangedEvent()->RemoveListener(&signal);
    EXPECT_EQ(badReads.load(), 0);
    EXPECT_EQ(o.EditorText(), "last");
}

// The filter learns whether the editor is open through the connections the editor gets: closed
// from the start, then each change.
TEST(InternalsOutputs, TheFilterIsToldWhenTheEditorOpensAndCloses)
{
    TempFolder folder;
    CInternalsFixture f(folder);
    EXPECT_EQ(std::vector<std::intptr_t>{0}, f.filter->editorOpenCalls);
    Zorvik::Core::TIValue<bool>* open = f.internals->GetConnections().GetEditorOpen();
    ASSERT_NE(nullptr, open);
    // The second true repeats the state, so three calls give two changes: with the closed state
    // reported at the start, the filter's record reads 0, 1, 0.
    for (const bool state : {true, true, false})
        open->SetValue(state);
    EXPECT_EQ((std::vector<std::intptr_t>{0, 1, 0}), f.filter->editorOpenCalls);
}
