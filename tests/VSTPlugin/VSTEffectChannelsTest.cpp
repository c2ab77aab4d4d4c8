/*
 * Checks the functions that fit an effect's channels to those of a VST 2 host: choosing an
 * input/output configuration, describing pins, applying speaker arrangements, and preparing
 * buffers before a block. Most tests walk a table of cases and print the case's text or index on
 * failure. Expected values are exact, so ties, channels without a bus and null pointers are fixed
 * along with the ordinary cases. Only the speaker arrangement test carries state from one call to
 * the next, which makes the order of its calls matter.
 */
#include "ZorvikExt/VSTPlugin/VSTEffectChannels.h"

#include "Zorvik/Audio/DSP/CProcessInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

namespace DSP = Zorvik::Audio::DSP;
namespace Vst2 = Platform::Vst2;
using namespace ZorvikExt::VSTPlugin;

// Turns (inputs, outputs) pairs into a process information whose configuration indices follow the
// order of the list. An empty list gives a count of 0, which the "no configurations" row needs.
DSP::CProcessInfo ProcessInfoOf(const std::vector<std::pair<int, int>>& counts)
{
    std::vector<DSP::CIOConfiguration> configurations;
    for (const auto& c : counts)
        configurations.emplace_back(c.first, c.second);
    return DSP::CProcessInfo(static_cast<int>(configurations.size()), configurations.data(), 0);
}

TEST(VSTEffectChannels, ConfigurationWithTheLeastSurplusOnBothSides)
{
    // Surplus is what a configuration offers beyond the request, per side. For a request of 2/2,
    // {4, 4} leaves 2/2 and {2, 2} leaves 0/0, so index 1 wins. {2, 4} leaves 0/2 and {4, 2}
    // leaves 2/0: neither is better on both sides, so the first stays. A side of 0 is filled in
    // before comparing: {3, 0} is taken as 3/3 and {0, 0} as 2/2.
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> configurations;
        int inputs, outputs, expected;
    } cases[] = {
        {"exact fit after a larger one", {{4, 4}, {2, 2}}, 2, 2, 1},
        {"too small is skipped", {{1, 1}, {2, 2}}, 2, 2, 1},
        {"none fits", {{1, 1}}, 2, 2, -1},
        {"better in one, worse in the other keeps the first", {{2, 4}, {4, 2}}, 2, 2, 0},
        {"no inputs count as many as outputs", {{0, 2}}, 2, 2, 0},
        {"no channels count as stereo", {{0, 0}, {8, 8}}, 2, 2, 0},
        {"no outputs count as many as inputs", {{3, 0}, {4, 4}}, 3, 3, 0},
        {"equal surplus keeps the first", {{4, 4}, {4, 4}}, 2, 2, 0},
        {"no configurations", {}, 2, 2, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseIOConfiguration(ProcessInfoOf(c.configurations), c.inputs, c.outputs), c.expected) << c.what;
}

TEST(VSTEffectChannels, PinsOfTheCurrentConfigurationCarryTheirBusses)
{
    // Current configuration: 4 inputs in a mono bus, a stereo bus and a lone channel left
    // without bus; the process information has 6 inputs.
    DSP::CIOConfiguration current(4, 2, "Current");
    // The busses cover 1 + 2 = 3 of the 4 inputs: channel 0 is mono, channels 1 and 2 are the
    // pair, and channel 3 falls behind the last bus.
    current.GetInputBusInfos().GetVector().Resize(2, true);
    current.GetInputBusInfos().GetVector()[0] = DSP::CBusInfo(1, "Mono", 0);
    current.GetInputBusInfos().GetVector()[1] = DSP::CBusInfo(2, "Pair", 1);
    DSP::CProcessInfo info(6, 6);
    // Pins 0 to 3 lie in the current configuration and are active, though just 2 channels are
    // connected. Only the first channel of the pair, index 1, carries the stereo flag. An
    // arrangement other than -1 replaces the bus's type and adds kVstPinUseSpeaker. Index 4 is
    // beyond the current 4 inputs but within the 6 of the process information, so it is answered
    // as an inactive pin; index 6 is outside both and is refused.
    const struct {
        int index, arrangement, connected;
        bool answer;
        int flags, arrangementType;
    } cases[] = {
        {0, -1, 2, true, Vst2::kVstPinIsActive, Vst2::kSpeakerArrMono},
        {1, -1, 2, true, Vst2::kVstPinIsActive | Vst2::kVstPinIsStereo, Vst2::kSpeakerArrStereo},
        {2, -1, 2, true, Vst2::kVstPinIsActive, Vst2::kSpeakerArrStereo},
        {3, -1, 2, true, Vst2::kVstPinIsActive, 77},
        {1, 5, 2, true, Vst2::kVstPinIsActive | Vst2::kVstPinIsStereo | Vst2::kVstPinUseSpeaker, 5},
        {4, -1, 2, true, 0, 77},
        {6, -1, 2, false, 99, 77},
    };
    for (const auto& c : cases) {
        Vst2::VstPinProperties pin{};
        // 99 and 77 are marks that no successful answer produces. Where a row still expects one of
        // them, the function must leave that field alone: both for the refused index 6, the type
        // alone for pins without a bus.
        pin.flags = 99;
        pin.arrangementType = 77;
        EXPECT_EQ(FillPinProperties(&current, info, true, c.index, c.arrangement, c.connected, &pin), c.answer) << c.index;
        EXPECT_EQ(pin.flags, c.flags) << c.index;
        EXPECT_EQ(pin.arrangementType, c.arrangementType) << c.index;
        if (c.answer) {
            // A pin outside the current configuration has no bus to name it and takes its label
            // from the process information's own input.
            EXPECT_STREQ(pin.label, c.index < 4 ? "In" : info.GetInputs().GetAt(c.index)->GetName());
        }
    }
    // Index 0 succeeds above, so the missing record alone causes the refusal.
    EXPECT_FALSE(FillPinProperties(&current, info, true, 0, -1, 2, nullptr));
}

TEST(VSTEffectChannels, WideBussesOfAStereoConnectionAreMarkedStereo)
{
    DSP::CIOConfiguration current(4, 4, "Quad");
    DSP::CProcessInfo info(4, 4);
    // The same record serves both calls. The second must end without the stereo flag set by the
    // first, so flags have to be assigned and not added to what is there.
    Vst2::VstPinProperties pin{};
    ASSERT_TRUE(FillPinProperties(&current, info, false, 3, -1, 2, &pin));
    EXPECT_EQ(pin.arrangementType, Vst2::kSpeakerArrUserDefined);
    EXPECT_EQ(pin.flags, Vst2::kVstPinIsActive | Vst2::kVstPinIsStereo);
    ASSERT_TRUE(FillPinProperties(&current, info, false, 3, -1, 1, &pin));
    EXPECT_EQ(pin.flags, Vst2::kVstPinIsActive);
}

TEST(VSTEffectChannels, SpeakerArrangementsWithinTheEffectsChannels)
{
    Vst2::VstSpeakerArrangement mono{Vst2::kSpeakerArrMono, 1};
    Vst2::VstSpeakerArrangement quad{11, 4};
    // One state passes through the three calls. Connected inputs go from 2 to 1 with mono, to 2
    // when quad is cut to the effect's channels, and stay 2 when the input side is null.
    CVSTSpeakerState state{-1, -1, 2, 2};
    EXPECT_TRUE(ApplySpeakerArrangement(state, &mono, &mono, 2, 2));
    EXPECT_EQ(state.inputArrangement, Vst2::kSpeakerArrMono);
    EXPECT_EQ(state.connectedInputs, 1);
    EXPECT_EQ(state.connectedOutputs, 1);
    // Four inputs of a two-input effect: two connected, the type forgotten, the answer false.
    EXPECT_FALSE(ApplySpeakerArrangement(state, &quad, &mono, 2, 2));
    EXPECT_EQ(state.connectedInputs, 2);
    EXPECT_EQ(state.inputArrangement, -1);
    EXPECT_EQ(state.outputArrangement, Vst2::kSpeakerArrMono);
    // A side the host leaves out keeps what it had.
    EXPECT_FALSE(ApplySpeakerArrangement(state, nullptr, &mono, 2, 2));
    EXPECT_EQ(state.connectedInputs, 2);
}

TEST(VSTEffectChannels, SilenceNeedsEveryInputSampleWithinTheThreshold)
{
    // The float nearest 1e-10 lies just above it, as the double it is compared as.
    std::vector<float> quiet(64, 9.9e-11f), loud(64, 0.0f), negative(64, -9.9e-11f);
    // The loud sample is the last of 64, so a test that stops short of the block's end would miss
    // it.
    loud[63] = 2e-10f;
    std::vector<float> one(64, 1e-10f);
    DSP::CAudioStream records[2];
    const struct {
        const char* what;
        std::vector<float*> channels;
        bool silent;
    } cases[] = {
        {"all within", {quiet.data(), negative.data()}, true},
        {"one sample above", {quiet.data(), loud.data()}, false},
        {"the float nearest the threshold", {one.data()}, false},
        {"no inputs", {}, false},
        {"a channel left out", {quiet.data(), nullptr}, false},
    };
    for (const auto& c : cases) {
        const int count = static_cast<int>(c.channels.size());
        EXPECT_EQ(PointInputsAndTestSilence(records, count, c.channels.data(), 64), c.silent) << c.what;
        // Every record is pointed even after the test has its answer.
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(records[i].GetConstBuffer(), c.channels[i]) << c.what;
    }
    // Samples are tested in runs: a loud one is found wherever it lies, whatever the block length.
    for (int length : {1, 5, 31, 32, 33, 70}) {
        for (int at : {0, length / 2, length - 1}) {
            std::vector<float> block(static_cast<std::size_t>(length), 9.9e-11f);
            // The loud sample is negative, so the comparison must use its magnitude. Zeroing it in
            // the same buffer below must turn the answer round.
            block[static_cast<std::size_t>(at)] = -2e-10f;
            float* channels[] = {block.data()};
            EXPECT_FALSE(PointInputsAndTestSilence(records, 1, channels, length)) << length << " samples, loud at " << at;
            block[static_cast<std::size_t>(at)] = 0.0f;
            EXPECT_TRUE(PointInputsAndTestSilence(records, 1, channels, length)) << length << " samples";
        }
    }
}

TEST(VSTEffectChannels, InputsCopiedToOutputsReuseTheLastInput)
{
    std::vector<float> in(8, 0.5f), a(8, 0.0f), b(8, 0.0f);
    float* inputs[] = {in.data()};
    float* outputs[] = {a.data(), b.data()};
    // With one input and two outputs, the second output has no input of its own and gets input 0
    // again.
    CopyInputsToOutputs(inputs, outputs, 8, 1, 2);
    EXPECT_EQ(a, in);
    EXPECT_EQ(b, in);
    std::vector<float> untouched(8, 0.0f);
    float* onlyOutput[] = {untouched.data()};
    // With no inputs there is no last one to reuse, and the output keeps its zeros.
    CopyInputsToOutputs(inputs, onlyOutput, 8, 0, 1);
    EXPECT_EQ(untouched, std::vector<float>(8, 0.0f));
}

} // namespace
