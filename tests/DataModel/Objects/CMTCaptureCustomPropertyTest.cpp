/*
 * Checks that the lock-protected parameter and custom property report changes and writes in order,
 * on the writing thread and with their lock held. The listeners are small commands: one appends
 * marks to show the order, one checks thread and lock, one counts. The last test runs several
 * writers and a reader over one shared lock and compares the totals once the threads are joined.
 */
#include "Zorvik/DataModel/Objects/CEmptyDynamicPropertyValue.h"
#include "Zorvik/DataModel/Objects/CMTCaptureCustomProperty.h"
#include "Zorvik/DataModel/Objects/CMTCaptureParam.h"
#include "Zorvik/System/CCriticalSection.h"
#include "Zorvik/System/CThread.h"

#include "DataModel/Objects/NumberPropertyValue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

using namespace Zorvik::DataModel;
using namespace Zorvik::DataModel::Objects;
using Zorvik::System::CThread;

namespace {

using ZorvikTest::CNumberValue;

// Gives -1 for a value of another type, such as the empty default, so a test can compare one
// number without a separate type check.
int NumberOf(const IDynamicPropertyValue& value)
{
    auto* number = dynamic_cast<const CNumberValue*>(&value);
    return number != nullptr ? number->number : -1;
}

// A critical section that knows which thread holds it.
class COwnedLock : public Zorvik::Core::ILock {
public:
    void Lock() override
    {
        m_section.Lock();
        m_owner = CThread::GetCallerThreadId();
        ++m_depth;
    }
    void Unlock() override
    {
        // The depth counts nested entries by the same thread, so the owner is cleared only by the
        // outermost Unlock; clearing it earlier would make IsHeldByCaller deny a lock still held.
        // Both fields change before the section is released, because another thread may write them
        // right after.
        if (--m_depth == 0)
            m_owner = 0;
        m_section.Unlock();
    }
    // Reads the owner without entering the section, which is why that field is atomic. A thread
    // finds its own id here only while it holds the lock.
    bool IsHeldByCaller() const { return m_owner == CThread::GetCallerThreadId(); }

private:
    Zorvik::System::CCriticalSection m_section;
    std::atomic<std::uint32_t> m_owner = 0;
    int m_depth = 0;
};

// Appends a mark each time it runs.
struct CMarker : Zorvik::Core::ICommand {
    CMarker(std::vector<std::string>& marks, const char* mark) : marks(marks), mark(mark) {}
    bool Execute() override
    {
        marks.push_back(mark);
        return true;
    }
    std::vector<std::string>& marks;
    const char* mark;
};

// Checks, each time it runs, that it runs on the writing thread with the object's lock held.
struct CWriterCheck : Zorvik::Core::ICommand {
    explicit CWriterCheck(const COwnedLock& lock) : lock(lock) {}
    bool Execute() override
    {
        // Counted apart from the faults, since zero faults would also be the result if no listener
        // had been called.
        ++runs;
        if (!lock.IsHeldByCaller() || CThread::GetCallerThreadId() != writer)
            ++faults;
        return true;
    }
    const COwnedLock& lock;
    std::atomic<std::uint32_t> writer = 0;
    int runs = 0;
    int faults = 0;
};

} // namespace

TEST(CMTCaptureParam, ReportsAChangeBeforeTheWrite)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double value;
        double stored;
        std::vector<std::string> marks;
        const char* shows;
    } rows[] = {
        {12, 10, {"changed", "set"}, "clamped to the maximum, then the change, then the write"},
        {4, 4, {"set"}, "the value held: no change, still a write"},
        {nan, 10, {"changed", "set"}, "NaN takes the maximum"},
        {-1, 0, {"changed", "set"}, "below the minimum"},
    };
    for (const auto& row : rows) {
        COwnedLock lock;
        CMTCaptureParam param(&lock);
        param.GetWritableInfo().SetMax(10);
        // Stored before the listeners are added, so the marks come from the row's write alone.
        // Writing 12 over this 4 stores 10 and gives two marks; writing 4 again gives only the
        // second.
        param.SetValue(4);
        std::vector<std::string> marks;
        CMarker changed(marks, "changed"), set(marks, "set");
        param.GetValueChangedEvent()->AddListener(&changed);
        param.GetValueSetEvent()->AddListener(&set);
        param.SetValue(row.value);
        EXPECT_EQ(param.GetValue(), row.stored) << row.shows;
        EXPECT_EQ(marks, row.marks) << row.shows;
    }
}

TEST(CMTCaptureCustomProperty, StoresClonesAndReportsEveryWrite)
{
    CMTCaptureCustomProperty property;
    EXPECT_EQ(NumberOf(property.GetValue()), -1) << "starts as its description's empty default";
    std::vector<std::string> marks;
    CMarker changed(marks, "changed"), set(marks, "set");
    property.GetValueChangedEvent()->AddListener(&changed);
    property.GetValueSetEvent()->AddListener(&set);
    CNumberValue three(3);
    property.SetValue(three);
    EXPECT_NE(&property.GetValue(), &three) << "a clone is held";
    // The temporary is gone after this statement, so reading 3 at the end depends on the clone the
    // property holds.
    property.SetValue(CNumberValue(3));
    EXPECT_EQ(marks, (std::vector<std::string>{"changed", "set", "set"})) << "an equal value is no change";
    EXPECT_EQ(NumberOf(property.GetValue()), 3);
}

TEST(CMTCaptureCustomProperty, ListenersRunOnTheWritingThreadUnderTheLock)
{
    COwnedLock lock;
    CMTCaptureCustomProperty property(&lock);
    CWriterCheck check(lock);
    property.GetValueChangedEvent()->AddListener(&check);
    property.GetValueSetEvent()->AddListener(&check);
    property.GetBeginCaptureEvent()->AddListener(&check);
    property.GetEndCaptureEvent()->AddListener(&check);
    std::thread writer([&] {
        check.writer = CThread::GetCallerThreadId();
        property.BeginCapture();
        property.SetValue(CNumberValue(1));
        property.EndCapture();
    });
    writer.join();
    // One run for the begin, two for the write, which changes the empty default to 1, and one for
    // the end.
    EXPECT_EQ(check.runs, 4);
    EXPECT_EQ(check.faults, 0);
    EXPECT_FALSE(lock.IsHeldByCaller());
}

// Objects sharing one lock, written from several threads while another reads them under it.
TEST(CMTCaptureCustomProperty, ConcurrentWritersSharingOneLock)
{
    Zorvik::System::CCriticalSection lock;
    constexpr int kWriters = 3;
    constexpr int kWrites = 300;
    CMTCaptureCustomProperty properties[kWriters] = {CMTCaptureCustomProperty(&lock), CMTCaptureCustomProperty(&lock),
                                                     CMTCaptureCustomProperty(&lock)};
    CMTCaptureParam param(&lock);
    // Equal to the expected total, 3 * 300 = 900, so that no increment is clamped.
    param.GetWritableInfo().SetMax(kWriters * kWrites);
    std::atomic<int> writes = 0;
    struct CCounter : Zorvik::Core::ICommand {
        explicit CCounter(std::atomic<int>& count) : count(count) {}
        bool Execute() override { return ++count > 0; }
        std::atomic<int>& count;
    } counter(writes);
    for (auto& property : properties)
        property.GetValueSetEvent()->AddListener(&counter);

    std::atomic<bool> running = true;
    std::thread reader([&] {
        while (running) {
            // GetValue returns a reference to the held value, so the guard must last until
            // NumberOf has read it; otherwise a writer could replace the value meanwhile.
            Zorvik::Core::CAutoLock guard(lock);
            for (auto& property : properties)
                EXPECT_GE(NumberOf(property.GetValue()), -1);
        }
    });
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            for (int i = 1; i <= kWrites; ++i) {
                properties[w].BeginCapture();
                properties[w].SetValue(CNumberValue(i));
                // Reading the parameter and writing the sum are two calls, so the lock must cover
                // both, or two writers could store the same sum. The guard lasts to the end of the
                // loop body, so EndCapture takes the lock again on a thread that already holds it.
                const Zorvik::Core::CAutoLock counting(lock);
                param.SetValue(param.GetValue() + 1);
                properties[w].EndCapture();
            }
        });
    }
    for (auto& thread : writers)
        thread.join();
    // Cleared after the writers are joined, so the reader runs alongside them, and before its own
    // join, which would otherwise never return.
    running = false;
    reader.join();
    EXPECT_EQ(writes, kWriters * kWrites) << "every write reported once";
    EXPECT_EQ(param.GetValue(), kWriters * kWrites) << "the shared lock serialised the increments";
    for (auto& property : properties) {
        EXPECT_EQ(NumberOf(property.GetValue()), kWrites);
        EXPECT_FALSE(property.IsCaptured());
    }
}
