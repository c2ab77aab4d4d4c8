/*
 * Charges the array add-on's memory to the calling thread's current budget, which CScope sets and
 * later restores, so scopes can nest. Allocate writes the charged budget and size into a header in
 * front of the block, and Free reads them back, so the refund does not depend on the scope active
 * then. Blocks from the uncharged pair carry no header and must not reach Free.
 */
#include "Zorvik/AngelScriptEngine/CASMemoryBudget.h"

#include "Platform/System/TThreadValues.h"

#include <angelscript.h>
#include <angelscript/scriptarray.h>

#include <cstdint>
#include <new>

namespace Zorvik::AngelScriptEngine {

namespace {

// The budget of the script call running on each thread.
Platform::TThreadValues<CASMemoryBudget*, 256> g_currentBudgets(nullptr);

// Stands in front of every block the array add-on gets; keeps the blocks aligned as malloc's.
struct alignas(alignof(std::max_align_t)) CBlockHeader {
    CASMemoryBudget* budget;
    std::size_t size;
};

} // namespace

void CASMemoryBudget::InstallMemoryFunctions()
{
    AngelScript::asSetGlobalMemoryFunctions(&AllocateUncharged, &FreeUncharged);
    AngelScript::CScriptArray::SetMemoryFunctions(&CASMemoryBudget::Allocate, &CASMemoryBudget::Free);
}

void* CASMemoryBudget::AllocateUncharged(std::size_t size)
{
    return ::operator new(size, std::nothrow);
}

void CASMemoryBudget::FreeUncharged(void* memory)
{
    ::operator delete(memory);
}

void CASMemoryBudget::Release()
{
    if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

bool CASMemoryBudget::Charge(std::size_t size)
{
    std::size_t used = m_used.load(std::memory_order_relaxed);
    do {
        // Subtracting from the limit keeps used + size from overflowing: with a limit of 100 and
        // 70 used, 30 passes and 31 fails. A failed exchange reloads used, so the check runs again
        // on the new value.
        if (size > m_limit || used > m_limit - size)
            return false;
    } while (!m_used.compare_exchange_weak(used, used + size, std::memory_order_relaxed));
    return true;
}

void* CASMemoryBudget::Allocate(std::size_t size)
{
    CASMemoryBudget* budget = g_currentBudgets.Get();
    if (budget != nullptr && !budget->Charge(size))
        return nullptr;
    // Without a budget nothing has bounded size yet, so adding the header could wrap round to a
    // tiny block.
    void* block = size <= SIZE_MAX - sizeof(CBlockHeader) ? ::operator new(sizeof(CBlockHeader) + size, std::nothrow)
                                                          : nullptr;
    if (block == nullptr)
    {
        if (budget != nullptr)
            budget->Refund(size);
        return nullptr;
    }
    auto* header = static_cast<CBlockHeader*>(block);
    header->budget = budget;
    header->size = size;
    if (budget != nullptr)
        budget->AddRef();
    return header + 1;
}

void CASMemoryBudget::Free(void* memory)
{
    if (memory == nullptr)
        return;
    CBlockHeader* header = static_cast<CBlockHeader*>(memory) - 1;
    if (CASMemoryBudget* budget = header->budget)
    {
        // The refund must come first, as Release may delete the budget.
        budget->Refund(header->size);
        budget->Release();
    }
    ::operator delete(header);
}

CASMemoryBudget::CScope::CScope(CASMemoryBudget* budget) : m_previous(g_currentBudgets.Get())
{
    g_currentBudgets.Set(budget);
}

CASMemoryBudget::CScope::~CScope()
{
    g_currentBudgets.Set(m_previous);
}

} // namespace Zorvik::AngelScriptEngine
