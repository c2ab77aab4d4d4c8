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
    std::thread guiThread([&] {
        char text[64];
        for (int i = 0; !done.load(); ++i) {
            effect->setParameter(effect, 1, static_cast<float>(i % 10) / 10.0f);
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
    // The last value the host set reaches the filter with the next block.
    effect->setParameter(effect, 1, 0.25f);
    harness.ProcessLevel(0.5f, 256);
    EXPECT_DOUBLE_EQ(harness.filter->GetGain(), 0.5);
}

} // namespace
