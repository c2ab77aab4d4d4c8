#pragma once

#include <atomic>
#include <cstdint>

namespace Platform {

// Sleeps while the word still holds `compare`, until another thread wakes the address or the
// absolute deadline passes. The deadline is in QueryPerformanceCounter units; a negative one
// means no limit. Returns false only when the deadline passed; spurious wake-ups return true,
// so callers test their condition again.
bool WaitOnAddress(const std::atomic<std::uint32_t>& word, std::uint32_t compare, std::int64_t deadline);

void WakeByAddressSingle(const std::atomic<std::uint32_t>& word);
void WakeByAddressAll(const std::atomic<std::uint32_t>& word);

// One step of a short busy wait, kind to the sibling hyper-thread.
inline void YieldProcessor()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

} // namespace Platform
