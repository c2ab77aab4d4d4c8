/*
 * Runs the built test module as a host would and checks its exported names, its start and release,
 * its audio, its MIDI and its transport requests. Most tests bring the instance up through
 * StartTestModule, push a StereoBlock through processReplacing on the host's audio thread, and
 * compare the output buffers or the requests CVstTestHost has recorded. Recorded requests pile up
 * from the first call of the entry point, so tests that count only later ones empty the list with
 * TakeCalls after starting.
 */
#include "VstTestHost.h"

#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using ZorvikTest::CVstTestHost;

// A host that has loaded the test module, made an instance, opened and resumed it.
void StartTestModule(CVstTestHost& host, float sampleRate = 44100.0f, int blockSize = 512)
{
    // The order matters: rate and block size go in while the effect is still suspended, and
    // effMainsChanged with 1 resumes it last.
    ASSERT_TRUE(host.Load(ZORVIK_VST_TEST_MODULE)) << dlerror();
    ASSERT_TRUE(host.Instantiate());
    host.Dispatch(Vst2::effOpen);
    host.Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, sampleRate);
    host.Dispatch(Vst2::effSetBlockSize, 0, blockSize);
    host.Dispatch(Vst2::effMainsChanged, 0, 1);
}

// A ramp that repeats every 50 samples: sample 0 is -1, sample 25 is 0 and sample 49 is 0.96. The
// right channel is the left one negated, so swapped channels show up. The outputs start at -7, far
// outside the ramp, so a sample the effect never wrote shows up as well.
struct StereoBlock {
    explicit StereoBlock(int frames) : left(frames), right(frames), outLeft(frames, -7.0f), outRight(frames, -7.0f)
    {
        for (int k = 0; k < frames; ++k) {
            left[k] = static_cast<float>((k % 50) - 25) / 25.0f;
            right[k] = -left[k];
        }
    }
    float* inputs[2] = {nullptr, nullptr};
    float* outputs[2] = {nullptr, nullptr};
    std::vector<float> left, right, outLeft, outRight;
    // Must run before the pointer arrays are used. They point into this object's own vectors, so a
    // copy of the block needs its own call.
    void Point()
    {
        inputs[0] = left.data();
        inputs[1] = right.data();
        outputs[0] = outLeft.data();
        outputs[1] = outRight.data();
    }
};

TEST(VstModule, ExportsOnlyTheEntryPointUnderItsTwoNames)
{
    // The quotes keep a module path with spaces in one piece for the shell that popen starts.
    const std::string command = std::string("nm -D --defined-only '") + ZORVIK_VST_TEST_MODULE + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> names;
    char line[1024];
    while (fgets(line, sizeof(line), pipe) != nullptr) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        // The symbol name is what follows the last space. A line without a space is taken whole,
        // since npos + 1 wraps to 0.
        names.insert(text.substr(text.rfind(' ') + 1));
    }
    ASSERT_EQ(pclose(pipe), 0);
    EXPECT_EQ(names, (std::set<std::string>{"VSTPluginMain", "main"}));

    void* module = dlopen(ZORVIK_VST_TEST_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    EXPECT_NE(dlsym(module, "VSTPluginMain"), nullptr);
    // The lookup goes through the module's handle, so it does not find the test program's own
    // main. Equal addresses show that both names are one function.
    EXPECT_EQ(dlsym(module, "main"), dlsym(module, "VSTPluginMain"));
    dlclose(module);
}

TEST(VstModule, HostWithoutVersionGetsNoInstanceAndIsAskedOnce)
{
    CVstTestHost host;
    ASSERT_TRUE(host.Load(ZORVIK_VST_TEST_MODULE));
    host.versionAnswer = 0;
    EXPECT_FALSE(host.Instantiate());
    const auto calls = host.TakeCalls();
    // Has to stop the test on failure, because the next line reads the first element.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].opcode, Vst2::audioMasterVersion);
}

TEST(VstModule, HostThatStopsAnsweringTheVersionGetsNothingAndNothingIsKept)
{
    // The filter made before the second request is released (the leak checker would see it).
    CVstTestHost host;
    ASSERT_TRUE(host.Load(ZORVIK_VST_TEST_MODULE));
    // The first version request is answered with versionAnswer and uses up the one answer left;
    // the second gets 0, which makes the entry point return null.
    host.versionAnswersLeft = 1;
    EXPECT_FALSE(host.Instantiate());
    EXPECT_EQ(host.CountCalls(Vst2::audioMasterVersion), 2);
}

TEST(VstModule, LoadProcessUnloadAndReloadLeaveNothingBehind)
{
    // Later rounds start from whatever the earlier unload left in the process, so leftovers would
    // show in the counts or in the audio.
    for (int round = 0; round < 3; ++round) {
        CVstTestHost host;
        StartTestModule(host);
        Vst2::AEffect* effect = host.GetEffect();
        EXPECT_EQ(effect->magic, kEffectMagic);
        // The four letters packed with the first in the highest byte: 0x5A, 0x74, 0x47, 0x6E give
        // 0x5A74476E.
        EXPECT_EQ(effect->uniqueID, ('Z' << 24) | ('t' << 16) | ('G' << 8) | 'n');
        EXPECT_NE(effect->flags & Vst2::effFlagsCanReplacing, 0);
        EXPECT_EQ(host.CountCalls(Vst2::audioMasterVersion), 2);
        // The effect asks for MIDI at resume since it takes it.
        EXPECT_EQ(host.CountCalls(Vst2::audioMasterWantMidi), 1);
        StereoBlock block(256);
        block.Point();
        host.Process(block.inputs, block.outputs, 256);
        // No parameter was touched, so the block must come out unchanged, compared without
        // tolerance.
        EXPECT_EQ(block.outLeft, block.left);
        host.Dispatch(Vst2::effMainsChanged, 0, 0);
        host.Unload();
    }
}

TEST(VstModule, BlockSizesAndSampleRatesFromEdgeToEdge)
{
    CVstTestHost host;
    StartTestModule(host);
    const int blockSizes[] = {1, 2, 64, 511, 8192};
    const float sampleRates[] = {8000.0f, 44100.0f, 96000.0f, 384000.0f};
    for (float rate : sampleRates)
        for (int frames : blockSizes) {
            SCOPED_TRACE(std::to_string(rate) + " Hz, " + std::to_string(frames) + " samples");
            // Suspends before changing rate and block size and resumes afterwards, so that each of
            // the 20 combinations gets a full restart on the same instance.
            host.Dispatch(Vst2::effMainsChanged, 0, 0);
            host.Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, rate);
            host.Dispatch(Vst2::effSetBlockSize, 0, frames);
            host.Dispatch(Vst2::effMainsChanged, 0, 1);
            // Host parameter 1 is the gain, 0 to 2.
            host.GetEffect()->setParameter(host.GetEffect(), 1, 0.25f);
            StereoBlock block(frames);
            block.Point();
            // Starts at a value no correct run can leave, so a job that did not run would fail the
            // check for 0.
            long long allocations = -1;
            host.RunOnAudioThread([&] {
                // Lives only around the processing call, and its count is read before it goes. The
                // setup of the block and the job stays outside.
                Zorvik::Tests::AllocationCounter counter;
                host.GetEffect()->processReplacing(host.GetEffect(), block.inputs, block.outputs, frames);
                allocations = counter.GetCount();
            });
            EXPECT_EQ(allocations, 0);
            for (int k = 0; k < frames; ++k) {
                // 0.25 on a range of 0 to 2 is a gain of 0.5, so the first left sample of -1 comes
                // out as -0.5 and the right one as 0.5.
                ASSERT_FLOAT_EQ(block.outLeft[k], block.left[k] * 0.5f) << k;
                ASSERT_FLOAT_EQ(block.outRight[k], block.right[k] * 0.5f) << k;
            }
        }
}

// The bytes come in unsigned because a status such as 0x90 does not fit a signed char; the cast
// stores the same bit pattern. Fields not set here are zero.
Vst2::VstMidiEvent MidiRecord(unsigned char status, unsigned char data1, unsigned char data2, int delta)
{
    Vst2::VstMidiEvent event{};
    event.type = static_cast<decltype(event.type)>(Vst2::kVstMidiType);
    event.byteSize = sizeof(event);
    event.deltaFrames = delta;
    event.midiData[0] = static_cast<char>(status);
    event.midiData[1] = static_cast<char>(data1);
    event.midiData[2] = static_cast<char>(data2);
    return event;
}

TEST(VstModule, MidiGoesInThroughEventsAndOutThroughTheHostOnTheAudioThread)
{
    CVstTestHost host;
    StartTestModule(host);
    Vst2::VstMidiEvent noteOn = MidiRecord(0x90, 60, 100, 3);
    Vst2::VstMidiEvent noteOff = MidiRecord(0x80, 64, 0, 9);
    Vst2::VstMidiEvent sysex{};
    sysex.type = static_cast<decltype(sysex.type)>(Vst2::kVstSysExType);
    // Laid out as the event list the effect receives, with room for three pointers. The SysEx
    // record sits between the two notes, so the note after it is lost if the effect stops there.
    struct {
        int numEvents;
        Vst2::VstIntPtr reserved;
        Vst2::VstEvent* events[3];
    } list{3, 0, {reinterpret_cast<Vst2::VstEvent*>(&noteOn), reinterpret_cast<Vst2::VstEvent*>(&sysex),
                      reinterpret_cast<Vst2::VstEvent*>(&noteOff)}};
    StereoBlock block(64);
    block.Point();
    host.TakeCalls();
    // Events and audio go in one job, so the notes arrive right before the block they belong to
    // and on the same thread.
    host.RunOnAudioThread([&] {
        host.Dispatch(Vst2::effProcessEvents, 0, 0, &list);
        host.GetEffect()->processReplacing(host.GetEffect(), block.inputs, block.outputs, 64);
    });
    const auto calls = host.CallsOf(Vst2::audioMasterProcessEvents);
    ASSERT_EQ(calls.size(), 1u);
    // The test plug-in raises each note by one, 60 to 61 and 64 to 65, and keeps status and
    // velocity. The SysEx record yields nothing, and both notes arrive in a single request.
    const std::vector<std::vector<unsigned char>> expected = {{0x90, 61, 100}, {0x80, 65, 0}};
    EXPECT_EQ(calls[0].midi, expected);
}

TEST(VstModule, TransportIsAskedOncePerBlockOnlyFromHostsThatSendIt)
{
    for (bool sendsTime : {false, true}) {
        SCOPED_TRACE(sendsTime ? "host sends time" : "host without time");
        CVstTestHost host;
        if (sendsTime)
            host.capabilities = {"sendVstTimeInfo"};
        // Set in both rounds, so the declared capability is the only difference between them. All
        // answers are in place before the instance is made.
        host.hasTimeInfo = true;
        host.timeInfo.samplePos = 1234.5;
        host.timeInfo.sampleRate = 44100.0;
        host.timeInfo.flags = Vst2::kVstTransportPlaying;
        StartTestModule(host);
        host.TakeCalls();
        StereoBlock block(32);
        block.Point();
        host.Process(block.inputs, block.outputs, 32);
        host.Process(block.inputs, block.outputs, 32);
        const auto calls = host.TakeCalls();
        int timeRequests = 0;
        std::vector<std::vector<unsigned char>> sent;
        for (const auto& call : calls) {
            if (call.opcode == Vst2::audioMasterGetTime) {
                ++timeRequests;
                EXPECT_EQ(call.value, 0xfe00);
            }
            for (const auto& midi : call.midi)
                sent.push_back(midi);
        }
        EXPECT_EQ(timeRequests, sendsTime ? 2 : 0);
        // The position 1234.5 goes out rounded to 1235, split into two 7-bit halves with the low
        // one first: 83 and 9, as 9 * 128 + 83 = 1235. The host's time stands still, so both
        // blocks send the same message.
        if (sendsTime)
            EXPECT_EQ(sent, (std::vector<std::vector<unsigned char>>(2, {0xF2, 1235 & 0x7f, 1235 >> 7})));
        else
            EXPECT_TRUE(sent.empty());
    }
}

} // namespace
