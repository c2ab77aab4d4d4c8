#include "Platform/System/WaitOnAddress.h"

#include <cerrno>
#include <climits>
#include <ctime>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Platform {

namespace {

// The futex word is the atomic's own storage; std::atomic<uint32_t> is lock-free and unpadded.
std::uint32_t* AddressOf(const std::atomic<std::uint32_t>& word)
{
    static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t));
    return reinterpret_cast<std::uint32_t*>(const_cast<std::atomic<std::uint32_t>*>(&word));
}

long Futex(std::uint32_t* address, int operation, std::uint32_t value, const timespec* timeout, std::uint32_t mask)
{
    return syscall(SYS_futex, address, operation, value, timeout, nullptr, mask);
}

} // namespace

bool WaitOnAddress(const std::atomic<std::uint32_t>& word, std::uint32_t compare, std::int64_t deadline)
{
    timespec absolute {};
    const timespec* timeout = nullptr;
    if (deadline >= 0) {
        absolute.tv_sec = static_cast<time_t>(deadline / 1000000000);
        absolute.tv_nsec = static_cast<long>(deadline % 1000000000);
        timeout = &absolute;
    }
    // FUTEX_WAIT_BITSET takes an absolute CLOCK_MONOTONIC deadline, so retries keep the same one.
    const long result = Futex(AddressOf(word), FUTEX_WAIT_BITSET | FUTEX_PRIVATE_FLAG, compare, timeout,
                              FUTEX_BITSET_MATCH_ANY);
    return result == 0 || errno != ETIMEDOUT;
}

void WakeByAddressSingle(const std::atomic<std::uint32_t>& word)
{
    Futex(AddressOf(word), FUTEX_WAKE | FUTEX_PRIVATE_FLAG, 1, nullptr, 0);
}

void WakeByAddressAll(const std::atomic<std::uint32_t>& word)
{
    Futex(AddressOf(word), FUTEX_WAKE | FUTEX_PRIVATE_FLAG, INT_MAX, nullptr, 0);
}

} // namespace Platform
