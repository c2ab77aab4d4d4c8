#include "CVSTPlugFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

namespace Vst2 = Platform::Vst2;
using ZorvikTest::CPlugHarness;

TEST(VSTPlugThreads, HostRequestsWhileBlocksRun)
{
    CPlugHarness harness;
    Vst2::AEffect* effect = harness.Effect();
    std::atomic<bool> done{false};
    float lastPosition = 0.0f;
    std::thread guiThread([&] {
        char text[64];
        for (int i = 0; !done.load(); ++i) {
            lastPosition = static_cast<float>(i % 10) / 10.0f;
            effect->setParameter(effect, 1, lastPosition);
            effect->getParameter(effect, 3);
            harness.Dispatch(Vst2::effGetParamDisplay, 1, 0, text);
            harness.Dispatch(Vst2::effGetParamDisplay, 3, 0, text);
            harness.Dispatch(Vst2::effGetTailSize);
        }
    });
    for (int block = 0; block < 200; ++block)
        harness.ProcessLevel(0.5f, 256);
    done = true;
    guiThread.join();
    // Whatever the blocks saw while the host wrote, its last value reaches the next one.
    harness.ProcessLevel(0.5f, 256);
    EXPECT_DOUBLE_EQ(harness.filter->GetGain(), 2.0 * lastPosition);
    // And so does a value set between blocks.
    effect->setParameter(effect, 1, 0.25f);
    harness.ProcessLevel(0.5f, 256);
    EXPECT_DOUBLE_EQ(harness.filter->GetGain(), 0.5);
}

} // namespace
