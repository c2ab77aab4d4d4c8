/*
 * Checks the fixed-size pieces the VST 3 host hands to plug-ins: a block's parameter changes and
 * events, String128 text and speaker arrangements. The two lists are filled to the capacity given
 * to their constructors, pushed past it, read back through the SDK's interfaces and then cleared.
 * The text and arrangement tests compare conversions at the limits of their sizes.
 */
#include "Zorvik/Audio/VST3Host/CVST3EventList.h"
#include "Zorvik/Audio/VST3Host/CVST3ParameterChanges.h"
#include "Zorvik/Audio/VST3Host/VST3SpeakerArrangements.h"
#include "Zorvik/Audio/VST3Host/VST3Strings.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Zorvik::Audio::VST3Host;

namespace {

std::vector<std::pair<int, double>> Points(Steinberg::Vst::IParamValueQueue& queue)
{
    std::vector<std::pair<int, double>> points;
    for (int i = 0; i < queue.getPointCount(); ++i) {
        Steinberg::int32 offset = 0;
        double value = 0.0;
        queue.getPoint(i, offset, value);
        points.emplace_back(offset, value);
    }
    return points;
}

TEST(VST3ParameterChangesTest, QueuesKeepTheirPointsInOrderAndTheLatestValue)
{
    auto* changes = new CVST3ParameterChanges(2);
    // The offsets come unsorted, 30, 10 and 30 again, and the queue must end as 10, 30 with 0.35
    // at 30.
    EXPECT_TRUE(changes->AddPoint(7, 30, 0.3));
    EXPECT_TRUE(changes->AddPoint(7, 10, 0.1));
    EXPECT_TRUE(changes->AddPoint(7, 30, 0.35)); // same offset: replaced
    EXPECT_TRUE(changes->AddPoint(9, 0, 1.0));
    EXPECT_FALSE(changes->AddPoint(11, 0, 1.0)); // every queue is taken
    ASSERT_EQ(changes->getParameterCount(), 2);
    EXPECT_EQ(changes->getParameterData(0)->getParameterId(), 7u);
    EXPECT_EQ(Points(*changes->getParameterData(0)), (std::vector<std::pair<int, double>> {{10, 0.1}, {30, 0.35}}));
    // A full queue lets its last point take later values.
    for (int i = 0; i < CVST3ParameterChanges::PointsPerQueue + 5; ++i)
        changes->AddPoint(9, 100 + i, i);
    // Queue 9 already holds its point at offset 0, so the loop fills it after PointsPerQueue - 1
    // points. The later ones overwrite the last point's value, which ends as the last i,
    // PointsPerQueue + 4.
    const auto points = Points(*changes->getParameterData(1));
    ASSERT_EQ(points.size(), static_cast<size_t>(CVST3ParameterChanges::PointsPerQueue));
    EXPECT_EQ(points.back().second, CVST3ParameterChanges::PointsPerQueue + 4);
    changes->Clear();
    EXPECT_EQ(changes->getParameterCount(), 0);
    EXPECT_EQ(changes->getParameterData(0), nullptr);
    // The lists are reference counted, so release() takes the place of delete; 0 shows that the
    // creator's reference was the last.
    EXPECT_EQ(changes->release(), 0u);
}

TEST(VST3ParameterChangesTest, EventListRefusesEventsPastItsCapacity)
{
    auto* events = new CVST3EventList(2);
    Steinberg::Vst::Event event {};
    for (int i = 0; i < 2; ++i) {
        event.sampleOffset = i;
        EXPECT_EQ(events->addEvent(event), Steinberg::kResultOk);
    }
    EXPECT_EQ(events->addEvent(event), Steinberg::kResultFalse);
    EXPECT_EQ(events->getEventCount(), 2);
    ASSERT_EQ(events->getEvent(1, event), Steinberg::kResultOk);
    EXPECT_EQ(event.sampleOffset, 1);
    EXPECT_EQ(events->getEvent(2, event), Steinberg::kInvalidArgument);
    events->Clear();
    EXPECT_EQ(events->getEventCount(), 0);
    events->release();
}

TEST(VST3StringsTest, AString128EndsAfterItsUnitsEvenWithoutAZero)
{
    // All 128 units are filled and none is zero, so a conversion that relied on a terminator would
    // read past the array.
    Steinberg::Vst::String128 full;
    for (auto& unit : full)
        unit = u'a';
    EXPECT_EQ(FromString128(full), std::string(128, 'a'));
    Steinberg::Vst::String128 text {};
    ToString128("Gain \xC3\xA9\xF0\x9F\x8E\xB5", text);
    EXPECT_EQ(FromString128(text), "Gain \xC3\xA9\xF0\x9F\x8E\xB5");
    std::string longText(200, 'b');
    ToString128(longText.c_str(), text);
    // 127 of the 200 characters fit, as the last unit is kept for the zero.
    EXPECT_EQ(FromString128(text), std::string(127, 'b'));
}

TEST(VST3SpeakerArrangementsTest, ChannelCountsGiveTheirArrangements)
{
    // An arrangement has one bit per speaker: 0x2FE3F has 14 bits set and 0x7307FFFF has 24. Above
    // 64 channels the mask stays full, so 70 channels count as 64 speakers.
    const std::pair<int, std::uint64_t> cases[] = {{0, 0x0},      {1, 0x80000}, {2, 0x3},       {8, 0xFF},
                                                   {14, 0x2FE3F}, {15, 0x7FFF}, {24, 0x7307FFFF}, {64, ~0ull},
                                                   {70, ~0ull}};
    for (const auto& [channels, bits] : cases) {
        EXPECT_EQ(static_cast<std::uint64_t>(ChannelCountToSpeakerArrangement(channels)), bits) << channels;
        EXPECT_EQ(CountSpeakers(ChannelCountToSpeakerArrangement(channels)), std::min(channels, 64));
    }
}

} // namespace
