/*
 * Checks a clock that limits how often output data is sent. It counts the samples passed to
 * Advance and is ready once they reach the sample rate divided by the output rate; Acknowledge
 * starts the count again.
 */
#include "Zorvik/Audio/DSP/COutputDataSync.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace {

using Zorvik::Audio::DSP::COutputDataSync;

TEST(COutputDataSync, FiftyOutputsASecondAt44100)
{
    COutputDataSync clock;
    clock.SetRate(50);
    // The period is 44100 / 50 = 882 samples.
    clock.SetSampleRate(44100);
    EXPECT_TRUE(clock.IsReady()) << "ready at once after a set-up";
    clock.Acknowledge();
    clock.Advance(512);
    EXPECT_FALSE(clock.IsReady());
    clock.Advance(369);
    EXPECT_FALSE(clock.IsReady()) << "881 samples, one short of the period";
    clock.Advance(1);
    EXPECT_TRUE(clock.IsReady());

    clock.Acknowledge();
    clock.Advance(512);
    // The period doubles to 1764 in the middle of the count. With the old one, 1024 samples would
    // already be enough.
    clock.SetRate(25);
    clock.Advance(512);
    EXPECT_FALSE(clock.IsReady()) << "a new rate keeps the count: 1024 of 1764";
    EXPECT_EQ(clock.GetRate(), 25);
}

TEST(COutputDataSync, RatesWithoutAPeriodAreAlwaysReady)
{
    for (double rate : {0.0, std::numeric_limits<double>::quiet_NaN()}) {
        COutputDataSync clock;
        clock.SetSampleRate(44100);
        clock.SetRate(rate);
        clock.Acknowledge();
        EXPECT_TRUE(clock.IsReady()) << rate;
    }
}

TEST(COutputDataSync, ExtremePeriodsAndLongCountsStayInRange)
{
    COutputDataSync clock;
    // The period would be about 4.4e304 samples, far more than an int can hold, so it has to be
    // limited before the conversion.
    clock.SetRate(1e-300);
    clock.SetSampleRate(44100);
    clock.Acknowledge();
    clock.Advance(INT_MAX);
    EXPECT_TRUE(clock.IsReady()) << "a period beyond an int is the largest int";
    clock.Advance(INT_MAX);
    EXPECT_TRUE(clock.IsReady()) << "the count stops instead of wrapping";
}

} // namespace
