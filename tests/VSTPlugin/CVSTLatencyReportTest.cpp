/*
 * Checks that latency changes made on one thread reach the host through reports made on another,
 * once per report and with the last value. The test effect carries its own host callback, which
 * notes the delay the effect shows at the moment of the notification. The first test orders its
 * two threads with a phase counter, so both the updates and the reports run in a known sequence.
 */
#include "ZorvikExt/VSTPlugin/CVSTLatencyReport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using ZorvikExt::VSTPlugin::CVSTLatencyReport;

// Records the latency the host reads when it is told of a change.
class CLatencyTestEffect : public Platform::AudioEffectX {
public:
    // The base class gets the callback before user is set, hence the null check in Host.
    CLatencyTestEffect() : AudioEffectX(&CLatencyTestEffect::Host, 1, 0) { getAeffect()->user = this; }
    void processReplacing(float**, float**, Vst2::VstInt32) override {}
    std::vector<int> latenciesSeenByHost;

private:
    static Vst2::VstIntPtr Host(Vst2::AEffect* effect, int opcode, int, Vst2::VstIntPtr, void*, float)
    {
        auto* self = static_cast<CLatencyTestEffect*>(effect->user);
        // Read inside the callback, so the test fails if the host is told before the new delay is
        // stored.
        if (self != nullptr && opcode == Vst2::audioMasterIOChanged)
            self->latenciesSeenByHost.push_back(effect->initialDelay);
        return 0;
    }
};

TEST(VSTLatencyReport, SeveralChangesBetweenReportsTellTheHostOnceWithTheLast)
{
    CLatencyTestEffect effect;
    CVSTLatencyReport report;
    std::mutex lock;
    std::condition_variable changed;
    int phase = 0; // 1: three blocks ran, 2: reported, 3: all blocks ran
    // The audio thread runs blocks that change the latency; the report thread reports after
    // the third block and after the last one, as the periodic report would.
    auto advanceTo = [&](int next) {
        std::lock_guard<std::mutex> guard(lock);
        phase = next;
        changed.notify_all();
    };
    auto awaitPhase = [&](int wanted) {
        std::unique_lock<std::mutex> guard(lock);
        // Waiting for "at least" the phase means a thread that arrives late does not miss its
        // wake-up.
        changed.wait(guard, [&] { return phase >= wanted; });
    };
    std::thread audio([&] {
        // 0, 64 and 128 collapse into one report of 128. In the second run 128 is already known to
        // the host, so 256 alone is reported.
        for (int latency : {0, 64, 128})
            report.Update(effect, latency);
        advanceTo(1);
        awaitPhase(2);
        for (int latency : {128, 256, 256})
            report.Update(effect, latency);
        advanceTo(3);
    });
    std::vector<bool> answers;
    std::thread messages([&] {
        awaitPhase(1);
        answers.push_back(report.Report(effect));
        advanceTo(2);
        awaitPhase(3);
        answers.push_back(report.Report(effect));
        // Nothing changed since the report before, so this one answers false and the host hears
        // nothing.
        answers.push_back(report.Report(effect));
    });
    audio.join();
    messages.join();
    // Both threads are joined, so their results can be read without the lock.
    EXPECT_EQ(answers, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(effect.latenciesSeenByHost, (std::vector<int>{128, 256}));
    EXPECT_EQ(effect.getAeffect()->initialDelay, 256);
}

TEST(VSTLatencyReport, AnUnchangedLatencyIsNeverReported)
{
    CLatencyTestEffect effect;
    CVSTLatencyReport report;
    // The effect already holds 32 before the update, so there is no difference to report.
    effect.setInitialDelay(32);
    report.Update(effect, 32);
    EXPECT_FALSE(report.IsPending());
    EXPECT_FALSE(report.Report(effect));
    EXPECT_TRUE(effect.latenciesSeenByHost.empty());
}

} // namespace
