#pragma once

#include "Platform/System/Clock.h"

#include <atomic>
#include <cstdint>

namespace Platform::Headless {

// A clock that stands still until it is advanced; advancing wakes every waiting thread.
class CVirtualClock final : public IClock {
public:
    explicit CVirtualClock(std::uint64_t start = 0);

    std::uint64_t GetMilliseconds() const override;
    bool IsVirtual() const override;
    void Advance(std::uint64_t milliseconds);

private:
    std::atomic<std::uint64_t> m_now;
};

} // namespace Platform::Headless
