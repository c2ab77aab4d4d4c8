#pragma once

namespace Zorvik::Tests {

// Counts the heap allocations (every form of operator new) made on the calling thread while
// it is armed. The process-wide operators that do the counting live in AllocationCounter.cpp,
// which every test program and benchmark links; other threads are never counted, so a test
// can arm it around a block of audio processing while helper threads allocate freely.
//
//     AllocationCounter counter;          // armed, count 0
//     filter.Process(data);
//     EXPECT_EQ(counter.GetCount(), 0);
class AllocationCounter {
public:
    AllocationCounter() { Start(); }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    ~AllocationCounter() { Stop(); }

    // Arms the counter on this thread and starts counting from 0.
    void Start();
    // Stops counting; the count keeps its value.
    void Stop();
    // Allocations made on this thread since Start.
    long long GetCount() const;
};

} // namespace Zorvik::Tests
