/*
 * Checks how the host's time record is turned into transport values. A static callback in
 * CTransportTestEffect plays the host and answers from the record that the test fills.
 * CVSTTransportInfo asks at the first value read and keeps the answer, null included, so flags and
 * values are set before that read and each new situation gets a new object.
 */
#include "ZorvikExt/VSTPlugin/CVSTTransportInfo.h"

#include <gtest/gtest.h>

namespace {

namespace Vst2 = Platform::Vst2;
using ZorvikExt::VSTPlugin::CVSTTransportInfo;

// An effect whose host answers audioMasterGetTime with a record the test fills, and counts
// the requests.
class CTransportTestEffect : public Platform::AudioEffectX {
public:
    // The static callback has no object of its own, so it finds this one again through user.
    CTransportTestEffect() : AudioEffectX(&CTransportTestEffect::Host, 1, 0) { getAeffect()->user = this; }
    void processReplacing(float**, float**, Vst2::VstInt32) override {}

    Vst2::VstTimeInfo info{};
    bool answersNull = false;
    int requests = 0;
    Vst2::VstIntPtr lastMask = 0;

private:
    static Vst2::VstIntPtr Host(Vst2::AEffect* effect, int opcode, int, Vst2::VstIntPtr value, void*, float)
    {
        auto* self = static_cast<CTransportTestEffect*>(effect->user);
        // Other requests are answered with 0 and not counted, so requests covers time queries
        // alone.
        if (self == nullptr || opcode != Vst2::audioMasterGetTime)
            return 0;
        ++self->requests;
        self->lastMask = value;
        // VST 2 hands the record over as a pointer in an integer; 0 means that the host has no
        // time information.
        return self->answersNull ? 0 : reinterpret_cast<Vst2::VstIntPtr>(&self->info);
    }
};

TEST(VSTTransportInfo, AsksTheHostOnlyWhenAskedAndAtMostOnce)
{
    CTransportTestEffect effect;
    {
        // Created and destroyed without a read: neither step may ask the host.
        CVSTTransportInfo unused(&effect);
    }
    EXPECT_EQ(effect.requests, 0);
    effect.info.flags = Vst2::kVstTempoValid | Vst2::kVstTransportPlaying;
    effect.info.tempo = 128.0;
    CVSTTransportInfo transport(&effect);
    EXPECT_EQ(transport.GetBPM(), 128.0);
    EXPECT_TRUE(transport.IsPlaying());
    EXPECT_FALSE(transport.IsRecording());
    EXPECT_EQ(effect.requests, 1);
    // Bits 9 to 15: the single request names the valid flags of everything that may be read later,
    // not just of the tempo read first.
    EXPECT_EQ(effect.lastMask, 0xfe00);
}

TEST(VSTTransportInfo, HostWithoutTimeInformationReadsAsZero)
{
    CTransportTestEffect effect;
    effect.answersNull = true;
    CVSTTransportInfo transport(&effect);
    EXPECT_EQ(transport.GetBPM(), 0.0);
    EXPECT_EQ(transport.GetTimeSigTop(), 0);
    EXPECT_FALSE(transport.IsPlaying());
    EXPECT_FALSE(transport.IsLooping());
    EXPECT_EQ(transport.GetPositionInSamples(), 0);
    EXPECT_EQ(transport.GetPositionInSeconds(), 0.0);
    EXPECT_EQ(transport.GetSMPTEFrameRate(), 0);
    // The null answer is kept: the host is not asked again in the same block.
    EXPECT_EQ(effect.requests, 1);
}

TEST(VSTTransportInfo, PositionsRoundHalvesAwayFromZero)
{
    const struct {
        double samplePos;
        std::int64_t expected;
    } cases[] = {{1234.5, 1235}, {-1234.5, -1235}, {1234.49, 1234}, {0.0, 0}, {-0.4, 0}, {1e12 + 0.5, 1000000000001}};
    for (const auto& c : cases) {
        CTransportTestEffect effect;
        effect.info.samplePos = c.samplePos;
        // With no sample rate the position in seconds must read as 0 instead of the result of a
        // division by zero.
        effect.info.sampleRate = 0.0;
        CVSTTransportInfo transport(&effect);
        EXPECT_EQ(transport.GetPositionInSamples(), c.expected) << c.samplePos;
        EXPECT_EQ(transport.GetPositionInSeconds(), 0.0) << "no sample rate";
    }
    CTransportTestEffect effect;
    effect.info.samplePos = 88200.0;
    effect.info.sampleRate = 44100.0;
    EXPECT_EQ(CVSTTransportInfo(&effect).GetPositionInSeconds(), 2.0);
}

TEST(VSTTransportInfo, EachValueNeedsItsValidFlag)
{
    CTransportTestEffect effect;
    Vst2::VstTimeInfo& info = effect.info;
    info.tempo = 90.0;
    info.timeSigNumerator = 7;
    info.timeSigDenominator = 8;
    info.ppqPos = 12.5;
    info.barStartPos = 10.0;
    info.cycleStartPos = 4.0;
    info.cycleEndPos = 8.0;
    info.smpteFrameRate = Vst2::kVstSmpte25fps;
    info.smpteOffset = 40;
    // Every value is filled in but no valid flag is set, so all of them must read as zero. Looping
    // and recording are states with flags of their own and need no valid flag.
    info.flags = Vst2::kVstTransportCycleActive | Vst2::kVstTransportRecording;
    {
        CVSTTransportInfo transport(&effect);
        EXPECT_EQ(transport.GetBPM(), 0.0);
        EXPECT_EQ(transport.GetTimeSigTop(), 0);
        EXPECT_EQ(transport.GetTimeSigBottom(), 0);
        EXPECT_EQ(transport.GetPositionInQuarterNotes(), 0.0);
        EXPECT_EQ(transport.GetCurrentMeasureDownBeat(), 0.0);
        EXPECT_EQ(transport.GetLoopStart(), 0.0);
        EXPECT_EQ(transport.GetLoopEnd(), 0.0);
        EXPECT_EQ(transport.GetSMPTEFrameRate(), 0);
        EXPECT_EQ(transport.GetSMPTEOffset(), 0.0);
        EXPECT_TRUE(transport.IsLooping());
        EXPECT_TRUE(transport.IsRecording());
        EXPECT_FALSE(transport.IsPlaying());
    }
    // Replaces the flags as a whole, so the cycle is no longer active: the loop positions become
    // readable while IsLooping turns false.
    info.flags = Vst2::kVstTempoValid | Vst2::kVstTimeSigValid | Vst2::kVstPpqPosValid | Vst2::kVstBarsValid |
                 Vst2::kVstCyclePosValid | Vst2::kVstSmpteValid;
    CVSTTransportInfo transport(&effect);
    EXPECT_EQ(transport.GetBPM(), 90.0);
    EXPECT_EQ(transport.GetTimeSigTop(), 7);
    EXPECT_EQ(transport.GetTimeSigBottom(), 8);
    EXPECT_EQ(transport.GetPositionInQuarterNotes(), 12.5);
    EXPECT_EQ(transport.GetCurrentMeasureDownBeat(), 10.0);
    EXPECT_EQ(transport.GetLoopStart(), 4.0);
    EXPECT_EQ(transport.GetLoopEnd(), 8.0);
    // The 25 fps constant is 1, which maps to code 2 as in the table of the next test. The offset
    // counts 80ths of a frame, so 40 is half a frame.
    EXPECT_EQ(transport.GetSMPTEFrameRate(), 2);
    EXPECT_EQ(transport.GetSMPTEOffset(), 0.5);
    EXPECT_FALSE(transport.IsLooping());
}

TEST(VSTTransportInfo, FrameRateCodes)
{
    // Pairs of host rate and expected code. The order is not kept throughout (3 gives 5, 4 gives
    // 4), 6 and 7 share code 1 with rate 0, and values outside 0 to 11 give 0.
    const int codes[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 5}, {4, 4}, {5, 6}, {6, 1}, {7, 1}, {8, 7}, {9, 8},
        {10, 9}, {11, 10}, {12, 0}, {13, 0}, {14, 0}, {-1, 0}};
    for (const auto& code : codes)
        EXPECT_EQ(CVSTTransportInfo::FrameRateCode(code[0]), code[1]) << code[0];
}

} // namespace
