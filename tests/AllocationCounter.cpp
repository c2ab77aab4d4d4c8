#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

// The replaced global allocation operators. They go straight to malloc and free, so the
// sanitizers still see every block (they intercept malloc), and they only touch two
// thread-local scalars, which need no construction and cannot allocate themselves.

namespace {

thread_local bool tlsAllocationCounterArmed = false;
thread_local long long tlsAllocationCount = 0;

void* AllocateCounted(std::size_t size)
{
    if (tlsAllocationCounterArmed)
        ++tlsAllocationCount;
    if (size == 0)
        size = 1;
    return std::malloc(size);
}

void* AllocateCountedOrThrow(std::size_t size)
{
    void* block = AllocateCounted(size);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void* AllocateAlignedCounted(std::size_t size, std::align_val_t alignment)
{
    if (tlsAllocationCounterArmed)
        ++tlsAllocationCount;
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

void* AllocateAlignedCountedOrThrow(std::size_t size, std::align_val_t alignment)
{
    void* block = AllocateAlignedCounted(size, alignment);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

} // namespace

namespace Zorvik::Tests {

void AllocationCounter::Start()
{
    tlsAllocationCount = 0;
    tlsAllocationCounterArmed = true;
}

void AllocationCounter::Stop()
{
    tlsAllocationCounterArmed = false;
}

long long AllocationCounter::GetCount() const
{
    return tlsAllocationCount;
}

} // namespace Zorvik::Tests

// Visible beyond the program, so that the C++ library's own code and the modules a test loads
// allocate and free through them too: a sanitizer runtime in a shared library of its own offers
// operators as well, and code bound to those would free what ours allocated.
#pragma GCC visibility push(default)

void* operator new(std::size_t size) { return AllocateCountedOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateCountedOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateCounted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateCounted(size); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAlignedCountedOrThrow(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAlignedCountedOrThrow(size, a); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return AllocateAlignedCounted(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return AllocateAlignedCounted(size, a);
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }

#pragma GCC visibility pop
