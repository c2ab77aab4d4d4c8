/*
 * Checks what a filter base does around the processing of its derived class, using a filter that
 * records its calls and the data they got. Setup fixes the channels in use and can send the
 * default parameters. After that, blocks with sound go through Process and silent ones through
 * ProcessSilence, which either runs the filter or skips it. The choice rests on the count of
 * silent samples since the last sound, compared with the filter's tail.
 */
#include "Audio/FilterTestSupport.h"
#include "AllocationCounter.h"
#include "StreamTestSupport.h"

#include "Zorvik/Audio/DSP/CFilterProperties.h"
#include "Zorvik/Audio/MIDI/CBufferMIDITarget.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zorvik::Audio::DSP;
using ZorvikTest::CRecordingFilter;
using ZorvikTest::CTestChannels;

namespace {

// The value -1 leaves a choice to the filter: the main configuration, or as many channels as the
// configuration has. Zero is a real count and means no channels.
FilterSetupData MakeFilterSetup(bool applyDefaults = false, int configuration = -1, int inputs = -1, int outputs = -1)
{
    FilterSetupData setup;
    setup.applyDefaults = applyDefaults;
    setup.ioConfigurationIndex = configuration;
    setup.inputsCount = inputs;
    setup.outputsCount = outputs;
    return setup;
}

// Runs one block: with sound through Process, silent through ProcessSilence; answers whether
// the filter ran.
bool RunFilterBlock(IFilter& filter, CTestChannels& inputs, CTestChannels& outputs, int n, bool sound)
{
    FilterProcessData data;
    data.inputs = &inputs.Streams();
    data.outputs = &outputs.Streams();
    data.samplesCount = n;
    // The caller's choice of method decides what counts as silent. The samples in the inputs play
    // no part, which is why the tests can pass channels filled with 0.5 as silent blocks.
    if (sound) {
        filter.Process(data);
        return true;
    }
    return filter.ProcessSilence(data);
}

} // namespace

TEST(BaseFilterTest, TailDecidesWhichSilentBlocksRun)
{
    struct Case {
        const char* shows;
        // Length of the tail in samples; -1 means that it does not end.
        int tail;
        bool soundFirst;
        bool wantSilence;
        std::string runs;  // one letter per silent block of 256: r ran, s skipped
    };
    // With a tail of 1000 the silent blocks start at 0, 256, 512, 768 and 1024 silent samples. The
    // first four starts lie below 1000 and run, the fifth does not. Without earlier sound there is
    // nothing to fade out, so even a long tail runs no block.
    const Case cases[] = {
        {"tail 1000: four blocks run, the fifth is skipped", 1000, true, false, "rrrrss"},
        {"tail 0", 0, true, false, "ssssss"},
        {"endless tail", -1, true, false, "rrrrrr"},
        {"no sound since the set-up", 1000, false, false, "ssssss"},
        {"a filter that wants silence", 0, false, true, "rrrrrr"},
    };
    for (const Case& c : cases) {
        CRecordingFilter filter(2, 2);
        filter.SetTail(c.tail);
        filter.wantSilence = c.wantSilence;
        filter.Setup(44100, MakeFilterSetup());
        CTestChannels inputs(2, 256, 0.5f);
        CTestChannels outputs(2, 256, 0.5f);
        if (c.soundFirst)
            RunFilterBlock(filter, inputs, outputs, 256, true);
        std::string runs;
        for (int block = 0; block < 6; ++block)
            runs += RunFilterBlock(filter, inputs, outputs, 256, false) ? 'r' : 's';
        EXPECT_EQ(runs, c.runs) << c.shows;
        // Skipped blocks count as well as those that ran, so the total is 1536 in each case.
        EXPECT_EQ(filter.GetSilentSamples(), 6 * 256) << c.shows;
    }
}

TEST(BaseFilterTest, SkippedBlocksClearTheOutputsAndStillApplyTheInputValues)
{
    CRecordingFilter filter(2, 2);
    filter.Setup(44100, MakeFilterSetup());
    CTestChannels inputs(2, 64, 0.5f);
    CTestChannels outputs(2, 64, 0.5f);
    RunFilterBlock(filter, inputs, outputs, 64, true);

    CFilterProperties start;
    start.Initialize(filter);
    CFilterProperties end;
    end.Initialize(filter);
    // The change goes into the end set alone, so finding 3.0 later proves that the filter received
    // the end values and not just the start ones.
    end.GetParamsValues().SetValueAt(0, 3.0);
    // The smallest set of variations that works: a start, an end and no changes in between. It
    // keeps plain pointers, so both property sets must outlive the call.
    struct : IConstFilterPropertiesVariations {
        const IConstFilterProperties* start;
        const IConstFilterProperties* end;
        const IConstFilterProperties& GetStartProperties() const override { return *start; }
        const IConstFilterProperties& GetEndProperties() const override { return *end; }
        const Zorvik::Containers::IConstVector<Zorvik::Containers::IConstValueVector<double>>& GetVariations(
            int) const override
        {
            // Declared further down, which is allowed because member function bodies see the whole
            // struct. Being a member, the empty list lives as long as the variations do, so the
            // returned reference stays valid.
            return none;
        }
        struct : Zorvik::Containers::IConstVector<Zorvik::Containers::IConstValueVector<double>> {
            int GetCount() const override { return 0; }
            const Zorvik::Containers::IConstValueVector<double>* GetAt(int) const override { return nullptr; }
        } none;
    } variations;
    variations.start = &start;
    variations.end = &end;

    FilterProcessData data;
    data.inputs = &inputs.Streams();
    data.outputs = &outputs.Streams();
    data.samplesCount = 64;
    data.variations = &variations;
    const int before = filter.processed;
    // False means that the filter was skipped. The caller must then take the outputs as cleared by
    // the base, not as left over from the block before.
    EXPECT_FALSE(filter.ProcessSilence(data));
    EXPECT_EQ(filter.processed, before);
    EXPECT_EQ(filter.skipped, 1);
    EXPECT_TRUE(outputs.Stream(1).IsSilent());
    EXPECT_EQ(outputs[1], std::vector<float>(64, 0.0f));
    ASSERT_EQ(filter.paramUpdates.size(), 2u);
    // The last update holds the end value, so a filter that sleeps through a parameter change
    // wakes up with the right settings.
    EXPECT_EQ(filter.paramUpdates[1][0], 3.0);

    // A block with sound starts the tail again.
    RunFilterBlock(filter, inputs, outputs, 64, true);
    EXPECT_EQ(filter.GetSilentSamples(), 0);
    // Without outputs nothing happens at all.
    data.outputs = nullptr;
    // The silent count stays at 0, so a call without outputs is not even counted as a silent
    // block.
    EXPECT_FALSE(filter.ProcessSilence(data));
    EXPECT_EQ(filter.GetSilentSamples(), 0);
}

TEST(BaseFilterTest, SilentBlocksThatRunSeeSilentInputsOfTheConfiguration)
{
    CRecordingFilter filter(3, 2);
    // An endless tail runs silent blocks even though no sound came since the set-up, unlike a tail
    // of finite length.
    filter.SetTail(-1);
    filter.Setup(44100, MakeFilterSetup());
    // One channel of 0.5 for a filter set up for three inputs. The filter must see three channels
    // of zeros instead, so the caller's inputs are replaced, while the outputs and the MIDI target
    // are passed on as they are.
    CTestChannels inputs(1, 32, 0.5f);
    CTestChannels outputs(2, 32, 0.5f);
    Zorvik::Audio::MIDI::CBufferMIDITarget midiOut(4);
    FilterProcessData data;
    data.inputs = &inputs.Streams();
    data.outputs = &outputs.Streams();
    data.samplesCount = 32;
    data.midiOutput = &midiOut;
    EXPECT_TRUE(filter.ProcessSilence(data));
    EXPECT_EQ(filter.lastInputsCount, 3);
    EXPECT_EQ(filter.lastFirstInput, 0.0f);
    EXPECT_EQ(filter.lastData.midiOutput, &midiOut);
    EXPECT_EQ(filter.lastData.outputs, &outputs.Streams());
    EXPECT_EQ(filter.prepared, 1);

    // Without inputs Process still runs the filter, without preparing it.
    data.inputs = nullptr;
    filter.Process(data);
    EXPECT_EQ(filter.processed, 2);
    EXPECT_EQ(filter.prepared, 1);
}

TEST(BaseFilterTest, SetupClampsToTheConfiguration)
{
    struct Case {
        const char* shows;
        int configuration;
        int inputs;
        int outputs;
        int expectedInputs;
        int expectedOutputs;
    };
    // The main configuration has 2 inputs and 3 outputs, so a request for 8 and 8 ends as 2 and 3.
    // Index 5 is past the two listed configurations and falls back to the main one, where 8 inputs
    // are again cut to 2.
    const Case cases[] = {
        {"more than the configuration has", -1, 8, 8, 2, 3},
        {"all of the configuration", -1, -1, -1, 2, 3},
        {"fewer", -1, 1, 0, 1, 0},
        {"a configuration of the list", 0, -1, -1, 1, 1},
        {"an index past the list selects the main configuration", 5, 8, -1, 2, 3},
    };
    for (const Case& c : cases) {
        CRecordingFilter filter(2, 3);
        auto& list = filter.GetProcessInfoToEdit().GetConfigurationList().GetVector();
        list.Resize(2, true);
        list[0] = CIOConfiguration(1, 1);
        list[1] = CIOConfiguration(2, 2);
        filter.Setup(48000, MakeFilterSetup(false, c.configuration, c.inputs, c.outputs));
        EXPECT_EQ(filter.GetInputsInUse(), c.expectedInputs) << c.shows;
        EXPECT_EQ(filter.GetOutputsInUse(), c.expectedOutputs) << c.shows;
        // One set-up resets the filter exactly once, whatever it had to clamp.
        EXPECT_EQ(filter.resets, 1) << c.shows;
    }
}

TEST(BaseFilterTest, DefaultsAndParameterUpdates)
{
    CRecordingFilter filter(2, 2);
    // Applying the defaults sends one update with both values, 1.0 and 0.5. The second set-up,
    // without defaults, must add none.
    filter.Setup(44100, MakeFilterSetup(true));
    ASSERT_EQ(filter.paramUpdates.size(), 1u);
    EXPECT_EQ(filter.paramUpdates[0], (std::vector<double>{1.0, 0.5}));
    filter.Setup(44100, MakeFilterSetup(false));
    EXPECT_EQ(filter.paramUpdates.size(), 1u);

    // A set whose only change is a string does not reach the parameter hook.
    CFilterProperties set;
    set.Resize(filter);
    // Only the string is marked as changed, so the parameter values in the set must not be sent
    // again.
    set.GetChanges(kKindStrings).GetAt(0)->SetDirty();
    filter.UpdateInputs(set);
    EXPECT_EQ(filter.paramUpdates.size(), 1u);

    // A copy has the same descriptions and state.
    std::unique_ptr<IFilter> copy(filter.Clone());
    EXPECT_STREQ(copy->GetInputParams().GetAt(1)->GetName(), "Mix");
    EXPECT_STREQ(copy->GetInputStrings().GetAt(0)->GetDefaultValue(), "default text");
    EXPECT_EQ(copy->GetOutputParamValues().GetCount(), 0);
    EXPECT_EQ(copy->GetExtensionValue(), -1);
}

TEST(BaseFilterTest, BlocksAllocateNothing)
{
    CRecordingFilter filter(2, 2);
    filter.SetTail(512);
    filter.Setup(44100, MakeFilterSetup(true));
    CTestChannels inputs(2, 256, 0.5f);
    CTestChannels outputs(2, 256, 0.0f);
    // Starts counting after the filter, its set-up and the channels have made their allocations,
    // so only the blocks are measured.
    Zorvik::Tests::AllocationCounter counter;
    // Blocks 0 and 4 have sound. With a tail of 512 the next two silent blocks run and the third
    // is skipped, so the loop covers all three paths.
    for (int block = 0; block < 8; ++block)
        RunFilterBlock(filter, inputs, outputs, 256, block % 4 == 0);
    EXPECT_EQ(counter.GetCount(), 0);
}
