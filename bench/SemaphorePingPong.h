#pragma once

#include <benchmark/benchmark.h>

#include <atomic>
#include <semaphore>
#include <thread>

namespace ZorvikBench {

// The bare hand-over of work to another thread and back: two binary semaphores, one round trip
// per iteration. The floor for any call that waits for a worker thread.
inline void SemaphorePingPong(benchmark::State& state)
{
    std::binary_semaphore ping(0);
    std::binary_semaphore pong(0);
    std::atomic<bool> stop {false};
    std::thread partner([&] {
        for (;;) {
            ping.acquire();
            if (stop.load(std::memory_order_relaxed))
                return;
            pong.release();
        }
    });
    for (auto _ : state) {
        ping.release();
        pong.acquire();
    }
    stop = true;
    ping.release();
    partner.join();
}

} // namespace ZorvikBench
