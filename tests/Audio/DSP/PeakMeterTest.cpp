/*
 * Checks a peak meter that consumes audio and reports its results as output parameters. MakeMeter
 * sets the meter up before applying input values, MeterSamples sends one block through Process,
 * and ReadMeter recomputes the outputs before reading one. Each channel has four outputs in a row,
 * peak, hold, maximum and clipped, so index 4 is the second channel's peak. The tests follow the
 * reported tail, rise and fall, clipping, resets, and silent or missing inputs.
 */
#include "AllocationCounter.h"
#include "StreamTestSupport.h"

#include "Zorvik/Audio/DSP/CEmptyStream.h"
#include "Zorvik/Audio/DSP/CFilterProperties.h"
#include "Zorvik/Audio/DSP/Filters/CPeakMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace Zorvik::Audio::DSP;
using Zorvik::Audio::DSP::Filters::CPeakMeter;
using Zorvik::Audio::DSP::Filters::PeakMeterOptions;
using ZorvikTest::CTestChannels;

namespace {

// The values are used as indexes into the meter's seven input parameters, so their order must
// follow the meter's own; index 4, for example, is "Hold Reset Speed".
enum { kMeterAttack, kMeterHold, kMeterRelease, kMeterMeterHold, kMeterSpeed, kMeterClipReset, kMeterMaxReset };

PeakMeterOptions MeterOptions(int channels)
{
    PeakMeterOptions options;
    options.channelsCount = channels;
    return options;
}

// A meter set up with its defaults at the rate, then given the listed input values.
std::unique_ptr<CPeakMeter> MakeMeter(int channels, double sampleRate,
                                      std::vector<std::pair<int, double>> inputs = {})
{
    auto meter = std::make_unique<CPeakMeter>(MeterOptions(channels));
    meter->Setup(sampleRate, FilterSetupData());
    // With an empty list UpdateInputs is not called at all, so those meters show their state after
    // Setup alone.
    if (!inputs.empty()) {
        CFilterProperties set;
        set.Initialize(*meter);
        for (const auto& [index, value] : inputs)
            set.GetParamsValues().SetValueAt(index, value);
        meter->UpdateInputs(set);
    }
    return meter;
}

void MeterSamples(CPeakMeter& meter, const std::vector<float>& samples, int channels = 1)
{
    CTestChannels inputs(channels, static_cast<int>(samples.size()));
    for (int c = 0; c < channels; ++c)
        inputs[c] = samples;
    // The meter declares no audio outputs, so it gets a set with zero streams.
    CEmptyStreams outputs(0, 0);
    FilterProcessData data;
    data.inputs = &inputs.Streams();
    data.outputs = &outputs;
    data.samplesCount = static_cast<int>(samples.size());
    meter.Process(data);
}

double ReadMeter(CPeakMeter& meter, int index)
{
    // The output values have to be recomputed before a read, so that they reflect the blocks
    // processed since the last one.
    meter.ComputeOutputData();
    return meter.GetOutputParamValues().GetValueAt(index);
}

} // namespace

TEST(PeakMeterTest, Descriptions)
{
    const CPeakMeter mono(MeterOptions(1));
    ASSERT_EQ(mono.GetOutputParams().GetCount(), 4);
    EXPECT_STREQ(mono.GetOutputParams().GetAt(0)->GetName(), "Peak");
    EXPECT_STREQ(mono.GetOutputParams().GetAt(3)->GetName(), "Clipped");
    EXPECT_EQ(mono.GetInputParams().GetCount(), 7);
    EXPECT_STREQ(mono.GetInputParams().GetAt(4)->GetName(), "Hold Reset Speed");
    EXPECT_EQ(mono.GetInputParams().GetAt(2)->GetDefaultValue(), 400.0);
    EXPECT_STREQ(mono.GetProductInfo()->GetName(), "Peak Meter");
    EXPECT_EQ(mono.GetProcessInfo()->GetInputs().GetCount(), 1);
    EXPECT_EQ(mono.GetProcessInfo()->GetOutputs().GetCount(), 0);

    const CPeakMeter stereo(MeterOptions(2));
    const char* names[] = {"Peak(1)", "Peak Hold(1)", "Peak Max(1)", "Clipped(1)", "Peak(2)"};
    for (int i = 0; i < 5; ++i)
        EXPECT_STREQ(stereo.GetOutputParams().GetAt(i)->GetName(), names[i]);

    // With privateOutputs set, the four values move to the private list and the public one is
    // empty, its parameter descriptions included.
    PeakMeterOptions hidden = MeterOptions(1);
    hidden.privateOutputs = true;
    const CPeakMeter editorOnly(hidden);
    EXPECT_EQ(editorOnly.GetOutputParams().GetCount(), 0);
    EXPECT_EQ(editorOnly.GetOutputParamValues().GetCount(), 0);
    EXPECT_EQ(editorOnly.GetPrivateOutputParamValues().GetCount(), 4);
}

TEST(PeakMeterTest, TailFromTheTimeConstants)
{
    struct Case {
        const char* shows;
        double sampleRate;
        std::vector<std::pair<int, double>> inputs;
        int tail;
    };
    // The default tail is the 1500 ms meter hold plus a fall over three decades, from 0 to -60 dB.
    // At 48000 Hz that is 72000 + 192000 = 264000 samples, or 5.5 s, and 5.5 s at 44100 Hz gives
    // 242550. A release and speed of 0 add no fall, which leaves the longer hold time.
    const Case cases[] = {
        {"defaults at 44100 Hz: the hold indicator's fall", 44100, {}, 242550},
        {"defaults at 48000 Hz: 64000 samples per decade", 48000, {}, 72000 + 3 * 64000},
        {"hold 10 ms alone: 441 samples", 44100,
         {{kMeterHold, 10}, {kMeterRelease, 0}, {kMeterMeterHold, 0}, {kMeterSpeed, 0}}, 441},
        {"meter hold 1500 ms without fall", 44100, {{kMeterRelease, 0}, {kMeterSpeed, 0}}, 66150},
        {"at most ten seconds", 8000, {{kMeterMeterHold, 3000}, {kMeterSpeed, 1}}, 80000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeMeter(1, c.sampleRate, c.inputs)->GetTailSize(), c.tail) << c.shows;
}

TEST(PeakMeterTest, Ballistics)
{
    auto meter = MakeMeter(1, 48000, {{kMeterAttack, 0}, {kMeterHold, 0}});
    MeterSamples(*meter, {0.5f});
    EXPECT_NEAR(ReadMeter(*meter, 0), 20 * std::log10(0.5), 1e-9);  // attack 0 jumps

    // Release 400 ms at 48 kHz: a tenth of the level after 19200 samples.
    auto release = MakeMeter(1, 48000, {{kMeterAttack, 0}, {kMeterHold, 0}});
    MeterSamples(*release, {1.0f});
    // 400 ms at 48000 Hz is 19200 samples, and a tenth of the level is -20 dB.
    MeterSamples(*release, std::vector<float>(19200, 0.0f));
    EXPECT_NEAR(ReadMeter(*release, 0), -20.0, 1e-6);
    EXPECT_NEAR(ReadMeter(*release, 2), 0.0, 1e-9);  // the maximum remembers

    struct Case {
        float sample;
        double peak;
    };
    // The range is -60 to 0 dB: 2.0 would be about +6 dB and 0.0005 about -66 dB, so both land
    // exactly on an end.
    for (const Case c : {Case{2.0f, 0.0}, Case{0.0005f, -60.0}}) {
        auto clamped = MakeMeter(1, 48000, {{kMeterAttack, 0}});
        MeterSamples(*clamped, {c.sample});
        EXPECT_EQ(ReadMeter(*clamped, 0), c.peak) << c.sample;
    }
}

TEST(PeakMeterTest, ClipThresholdAndResets)
{
    auto meter = MakeMeter(1, 48000);
    // Full scale itself does not clip in either direction; the magnitude has to exceed 1, as the
    // next sample does by the smallest step a float allows.
    MeterSamples(*meter, {1.0f, -1.0f});
    EXPECT_EQ(ReadMeter(*meter, 3), 0.0);
    MeterSamples(*meter, {-1.0000001f});
    EXPECT_EQ(ReadMeter(*meter, 3), 1.0);

    CFilterProperties set;
    set.Initialize(*meter);
    // The step to 1 and the step back to 0 both clear the flag. The 1.5 sample sets it again
    // before each step, so neither pass can succeed on a leftover 0.
    for (const double clipReset : {1.0, 0.0}) {
        MeterSamples(*meter, {1.5f});
        set.GetParamsValues().SetValueAt(kMeterClipReset, clipReset);
        meter->UpdateInputs(set);
        EXPECT_EQ(ReadMeter(*meter, 3), 0.0) << "reset to " << clipReset;
    }
    set.GetParamsValues().SetValueAt(kMeterMaxReset, 1.0);
    meter->UpdateInputs(set);
    meter->Setup(48000, FilterSetupData());  // levels back to 0, memories as they were
    EXPECT_EQ(ReadMeter(*meter, 2), -60.0);
}

TEST(PeakMeterTest, SilentChannelAtTheFloorIsLeftAlone)
{
    auto meter = MakeMeter(2, 48000, {{kMeterAttack, 0}});
    CTestChannels inputs(2, 16, 0.0f);
    inputs[0][0] = 0.5f;
    inputs.Stream(1).SetSilent(true);
    CEmptyStreams outputs(0, 0);
    FilterProcessData data;
    data.inputs = &inputs.Streams();
    data.outputs = &outputs;
    data.samplesCount = 16;
    // The counter starts after the buffers and stream objects exist, so it covers just Process and
    // ComputeOutputData, which must not allocate on the audio path.
    Zorvik::Tests::AllocationCounter counter;
    meter->Process(data);
    meter->ComputeOutputData();
    EXPECT_EQ(counter.GetCount(), 0);
    EXPECT_EQ(meter->GetOutputParamValues().GetValueAt(4), -60.0);
    EXPECT_GT(meter->GetOutputParamValues().GetValueAt(0), -60.0);

    // Too few input streams: the block is ignored.
    CTestChannels one(1, 16, 1.0f);
    data.inputs = &one.Streams();
    meter->Process(data);
    EXPECT_NEAR(ReadMeter(*meter, 2), 20 * std::log10(0.5), 1e-9);

    // The clone carries the measured levels along, not just the settings, so it shows the same
    // peak without processing any audio.
    std::unique_ptr<IFilter> copy(meter->Clone());
    copy->ComputeOutputData();
    EXPECT_EQ(copy->GetOutputParamValues().GetValueAt(0), meter->GetOutputParamValues().GetValueAt(0));
}
