#pragma once

#include <atomic>
#include <cstddef>

namespace Zorvik::AngelScriptEngine {

// How much array memory the scripts of one engine may hold. The array add-on allocates through
// this class: while an engine works on a thread, its budget is the thread's current one, and an
// allocation that would pass the limit fails, so the array raises the script exception "Out of
// memory" at once instead of a script growing an array until the process runs out of memory or
// a single resize outlasts every time limit. Each allocation remembers the budget it was
// charged to (and keeps it alive), so memory freed later, on any thread, is given back there.
class CASMemoryBudget {
public:
    // Gives the engine the C++ run time's allocator and routes the array add-on's allocations
    // through the budgets: once per process (the library is linked into each module), before
    // the first engine exists.
    static void InstallMemoryFunctions();

    // A budget of limit bytes with one reference, the creator's.
    explicit CASMemoryBudget(std::size_t limit) : m_limit(limit) {}
    CASMemoryBudget(const CASMemoryBudget&) = delete;
    CASMemoryBudget& operator=(const CASMemoryBudget&) = delete;

    void AddRef() { m_references.fetch_add(1, std::memory_order_relaxed); }
    void Release();
    std::size_t GetUsed() const { return m_used.load(std::memory_order_relaxed); }

    // Makes a budget (or none, for null) the current one of the calling thread while it lives.
    class CScope {
    public:
        explicit CScope(CASMemoryBudget* budget);
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;
        ~CScope();

    private:
        CASMemoryBudget* m_previous;
    };

private:
    ~CASMemoryBudget() = default;
    bool Charge(std::size_t size);
    void Refund(std::size_t size) { m_used.fetch_sub(size, std::memory_order_relaxed); }
    static void* Allocate(std::size_t size);
    static void Free(void* memory);
    static void* AllocateUncharged(std::size_t size);
    static void FreeUncharged(void* memory);

    const std::size_t m_limit;
    std::atomic<std::size_t> m_used{0};
    std::atomic<int> m_references{1};
};

} // namespace Zorvik::AngelScriptEngine
