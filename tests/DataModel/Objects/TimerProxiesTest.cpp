/*
 * Checks proxies that keep their own copy of a capture object's value and bring it up to date on a
 * timer. A change of the target is remembered, and the next tick copies the value and tells the
 * proxy's listeners; a write through a writable proxy goes to the target and is heard at once. The
 * tests call TickAll themselves, so they decide when publishing happens. CProxyJournal turns the
 * events into words whose order can be compared.
 */
#include "Zorvik/DataModel/Objects/CCaptureCurve.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/DataModel/TCaptureObjectTimerProxy.h"
#include "Zorvik/Math/CConstantFunction.h"

#include "DataModel/ModelTestSupport.h"
#include "System/TestTimerProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Zorvik::DataModel;
using namespace Zorvik::DataModel::Objects;
using ZorvikTest::CRecordingTimers;

namespace {

using CStringTimerProxy = TCaptureObjectTimerProxy<IConstStringInfo>;
using CConstStringTimerProxy = TConstCaptureObjectTimerProxy<IConstStringInfo>;
using CCurveTimerProxy = TCaptureObjectTimerProxy<IConstCurveInfo>;

// Records what a proxy tells its listeners, in order.
struct CProxyJournal {
    // The tests pass the same proxy twice, once as the source of the value event and once as the
    // source of the two capture events. It must outlive the journal, which unregisters its
    // listeners on destruction.
    explicit CProxyJournal(Zorvik::Core::IValueChangedEventProvider& value, Zorvik::Core::IConstCapture& capture)
        : m_value(value), m_capture(capture)
    {
        m_value.GetValueChangedEvent()->AddListener(&m_valueListener);
        m_capture.GetBeginCaptureEvent()->AddListener(&m_beginListener);
        m_capture.GetEndCaptureEvent()->AddListener(&m_endListener);
    }
    ~CProxyJournal()
    {
        m_value.GetValueChangedEvent()->RemoveListener(&m_valueListener);
        m_capture.GetBeginCaptureEvent()->RemoveListener(&m_beginListener);
        m_capture.GetEndCaptureEvent()->RemoveListener(&m_endListener);
    }
    // Empties the journal, so each check sees just what came after the one before it.
    std::vector<std::string> TakeEntries() { return std::exchange(entries, {}); }

    struct CEntry : Zorvik::Core::ICommand {
        CEntry(CProxyJournal* journal, const char* name) : journal(journal), name(name) {}
        bool Execute() override
        {
            journal->entries.emplace_back(name);
            return true;
        }
        CProxyJournal* journal;
        // The pointer is kept, not the text, so the name must live as long as the entry; the
        // members below pass string literals.
        const char* name;
    };

    std::vector<std::string> entries;

private:
    Zorvik::Core::IValueChangedEventProvider& m_value;
    Zorvik::Core::IConstCapture& m_capture;
    // Passing this from a member initializer is fine, as an entry just stores the pointer until a
    // notification comes.
    CEntry m_valueListener{this, "value"};
    CEntry m_beginListener{this, "begin"};
    CEntry m_endListener{this, "end"};
};

using Entries = std::vector<std::string>;

// A text that reports a change while it is being read, as a writer on another thread may.
struct CReportingWhileReadText : CCaptureString {
    explicit CReportingWhileReadText(const char* text) : CCaptureString(text) {}
    const char* ReadValue() const override
    {
        if (reportOnRead) {
            // Cleared before the notification, so a read made by a listener does not report again
            // and recurse without end.
            reportOnRead = false;
            auto* self = const_cast<CReportingWhileReadText*>(this);
            dynamic_cast<Zorvik::Core::INotify*>(self->GetValueChangedEvent())->Notify();
        }
        return CCaptureString::ReadValue();
    }
    mutable bool reportOnRead = false;
};

} // namespace

TEST(TCaptureObjectTimerProxy, PublishesWhatHappenedSinceTheLastTick)
{
    CRecordingTimers timers;
    CCaptureString target("a");
    CConstStringTimerProxy proxy(&target, &timers);
    CProxyJournal journal(proxy, proxy);
    // The copy is filled at construction and needs no tick.
    EXPECT_STREQ(proxy.GetValue(), "a");

    timers.TickAll();
    EXPECT_EQ(journal.TakeEntries(), Entries{}) << "nothing changed";

    // Five writes before one tick give a single entry, and the copy goes from "a" straight to "f".
    for (const char* text : {"b", "c", "d", "e", "f"})
        target.SetValue(text);
    EXPECT_STREQ(proxy.GetValue(), "a") << "the copy stays until a tick publishes the change";
    timers.TickAll();
    EXPECT_EQ(journal.TakeEntries(), Entries{"value"});
    EXPECT_STREQ(proxy.GetValue(), "f");

    target.BeginCapture();
    target.SetValue("g");
    target.EndCapture();
    timers.TickAll();
    EXPECT_EQ(journal.TakeEntries(), Entries{"value"}) << "a gesture within one tick shows as its value only";

    // This time a tick falls inside the gesture, so its begin is published, before the value; the
    // end follows at the next tick.
    target.BeginCapture();
    target.SetValue("h");
    timers.TickAll();
    target.EndCapture();
    timers.TickAll();
    EXPECT_EQ(journal.TakeEntries(), (Entries{"begin", "value", "end"}));
}

TEST(TCaptureObjectTimerProxy, PausedOrFrozenItKeepsWhatHappened)
{
    CRecordingTimers timers;
    CCaptureString target("a");
    target.BeginCapture();
    CConstStringTimerProxy proxy(&target, &timers);
    EXPECT_TRUE(proxy.IsCaptured()) << "a target captured at construction, without an event";
    CProxyJournal journal(proxy, proxy);

    // A paused proxy publishes nothing at a tick but forgets nothing either. The first tick after
    // the pause reports the value before the end, so the change still lies inside the gesture.
    proxy.SetPaused(true);
    target.EndCapture();
    target.SetValue("b");
    timers.TickAll();
    EXPECT_EQ(journal.TakeEntries(), Entries{});
    proxy.SetPaused(false);
    timers.TickAll();
    EXPECT_EQ(journal.TakeEntries(), (Entries{"value", "end"}));

    // Unlike a pause, a disabled update holds back the value alone.
    proxy.EnableUpdate(false);
    target.SetValue("c");
    target.BeginCapture();
    timers.TickAll();
    EXPECT_EQ(journal.TakeEntries(), Entries{"begin"}) << "frozen, capture transitions still pass";
    proxy.EnableUpdate(true);
    timers.TickAll();
    EXPECT_EQ(journal.TakeEntries(), Entries{"value"});
    EXPECT_STREQ(proxy.GetValue(), "c");
}

TEST(TCaptureObjectTimerProxy, WritesGoThroughAndAreHeardAtOnce)
{
    CRecordingTimers timers;
    CCaptureString target("a");
    CStringTimerProxy proxy(&target, &timers);
    CProxyJournal journal(proxy, proxy);

    proxy.SetValue("b");
    EXPECT_STREQ(target.GetValue(), "b");
    EXPECT_STREQ(proxy.GetValue(), "b");
    proxy.SetValue("b");
    EXPECT_EQ(journal.TakeEntries(), (Entries{"value", "value"})) << "every write is heard, changed or not";
    // The write made the target report a change too. If the proxy took that for a foreign change,
    // this tick would add another "value".
    timers.TickAll();
    EXPECT_EQ(journal.TakeEntries(), Entries{}) << "the tick does not report the write again";

    // The second begin and the second end add no entries. The journal is read after a tick, so a
    // gesture reported again by the tick would show up as well.
    proxy.BeginCapture();
    proxy.BeginCapture();
    EXPECT_TRUE(target.IsCaptured());
    proxy.EndCapture();
    proxy.EndCapture();
    EXPECT_FALSE(target.IsCaptured());
    timers.TickAll();
    EXPECT_EQ(journal.TakeEntries(), (Entries{"begin", "end"}));

    proxy.SetValue(nullptr);
    EXPECT_EQ(proxy.GetValue(), nullptr) << "a null text stays null";
}

TEST(TCaptureObjectTimerProxy, AChangeReportedWhileAWriteReadsBackIsNotLost)
{
    CRecordingTimers timers;
    CReportingWhileReadText target("a");
    CStringTimerProxy proxy(&target, &timers);
    CProxyJournal journal(proxy, proxy);
    // Set after the proxy is built, so that a read during construction cannot use up the flag.
    target.reportOnRead = true;
    proxy.SetValue("b");
    EXPECT_EQ(journal.TakeEntries(), Entries{"value"});
    // The first entry came from the write itself. This one comes from the change reported in the
    // middle of the read-back, which a proxy that cleared its mark after reading would drop.
    timers.TickAll();
    EXPECT_EQ(journal.TakeEntries(), Entries{"value"}) << "the change reported during the read-back stays pending";
}

TEST(TCaptureObjectTimerProxy, RefreshTimeReplacesTheTimer)
{
    CRecordingTimers timers;
    CCaptureString target("a");
    {
        // The inner scope destroys the proxy before the calls are compared, so the list also holds
        // the removal of the last timer.
        CConstStringTimerProxy proxy(&target, &timers);
        EXPECT_EQ(proxy.GetRefreshTime(), 50);
        // Setting the time it already has still replaces the timer, hence the second "add 50" in
        // the list.
        proxy.SetRefreshTime(50);
        proxy.SetRefreshTime(100);
        EXPECT_EQ(proxy.GetRefreshTime(), 100);
        ASSERT_EQ(timers.timers.size(), 1u);
        EXPECT_EQ(timers.timers.begin()->second, 100);
    }
    EXPECT_EQ(timers.calls, (std::vector<std::string>{"add 50", "remove destroy", "add 50", "remove destroy",
                                                      "add 100", "remove destroy"}));
    EXPECT_TRUE(timers.timers.empty());
}

TEST(TCaptureObjectTimerProxy, ACurveIsReadAsTheProxysOwnCopy)
{
    CRecordingTimers timers;
    CCaptureCurve target(new Zorvik::Math::CConstantFunction(2));
    CCurveTimerProxy proxy(&target, &timers);
    const Zorvik::Math::IFunction& first = proxy.GetValue();
    // The addresses differ, so the proxy evaluates its own function. The later checks call
    // GetValue again and do not go on using this reference.
    EXPECT_NE(&first, &target.GetValue());
    EXPECT_EQ(first.Evaluate(0), 2.0);

    target.SetValue(Zorvik::Math::CConstantFunction(3));
    EXPECT_EQ(proxy.GetValue().Evaluate(0), 2.0);
    timers.TickAll();
    EXPECT_EQ(proxy.GetValue().Evaluate(0), 3.0);

    // No tick follows: both the target and the copy must hold the new function when the call
    // returns.
    proxy.SetValue(Zorvik::Math::CConstantFunction(4));
    EXPECT_EQ(target.GetValue().Evaluate(0), 4.0);
    EXPECT_EQ(proxy.GetValue().Evaluate(0), 4.0);
}
