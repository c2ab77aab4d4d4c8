#include "PluginsFilters/CQuilloryNativeImpl.h"
#include "Platform/System/UserFolders.h"
#include "AllocationCounter.h"
#include "NativeThrowingModule/NativeThrowingEntries.h"
#include "QuilloryTestChannels.h"
#include "TempFolder.h"
#include "Zorvik/Audio/DSP/ITransportInfo.h"
#include "Zorvik/Audio/MIDI/CBufferMIDITarget.h"
#include "Zorvik/Audio/MIDI/CMIDIEvent.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/RefCountItem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace PluginsFilters;
using Zorvik::Tests::CQuilloryTestChannels;
using Zorvik::Tests::TempFolder;

namespace {

std::string NativeTestModule(const char* name)
{
    return std::string(ZORVIK_NATIVE_TEST_MODULES) + "/" + name + ".x64";
}

// Every message, as "E: " (error) or "I: " (information) and the text.
class CNativeRecordingLog : public Zorvik::Core::IMessageLog {
public:
    void LogMessage(int severity, const char* text, unsigned) override
    {
        lines.push_back(std::string(severity == Zorvik::Core::kMessageError ? "E: " : "I: ") + text);
    }
    std::vector<std::string> lines;
};

// The module copies in the redirected temporary folder.
int CountNativeCopies(const std::filesystem::path& temp)
{
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(temp))
        copies += entry.path().filename().string().rfind("Qvy", 0) == 0 ? 1 : 0;
    return copies;
}

class CNativeTestTransport : public Zorvik::Audio::DSP::ITransportInfo {
public:
    double GetBPM() const override { return 132.0; }
    int GetTimeSigTop() const override { return 7; }
    int GetTimeSigBottom() const override { return 8; }
    bool IsPlaying() const override { return true; }
    bool IsLooping() const override { return false; }
    bool IsRecording() const override { return false; }
    std::int64_t GetPositionInSamples() const override { return 4096; }
    double GetPositionInSeconds() const override { return 0.1; }
    double GetPositionInQuarterNotes() const override { return 0.2; }
    double GetCurrentMeasureDownBeat() const override { return 0.0; }
    double GetLoopStart() const override { return 0.0; }
    double GetLoopEnd() const override { return 0.0; }
    int GetSMPTEFrameRate() const override { return 0; }
    double GetSMPTEOffset() const override { return 0.0; }
};

class CNativeImplFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Platform::RedirectUserFolders(home.GetPath().c_str());
        std::filesystem::create_directories(temp);
        data.audioInputsCount = 2;
        data.auxAudioInputsCount = 1;
        data.audioOutputsCount = 2;
        data.maxBlockSize = 16;
        data.sampleBufferLength = 16;
        data.sampleRate = 48000.0;
        data.scriptFilePath = "/scripts/gain.x64";
    }
    void TearDown() override { Platform::RedirectUserFolders(nullptr); }

    Zorvik::Tests::LongTemporaryFolder longTemporaryFolder;
    TempFolder home;
    const std::filesystem::path temp = home.GetPath() / "Temp";
    ScriptData data;
    CNativeRecordingLog log;
};

TEST_F(CNativeImplFixture, DataExportsReachInitializeAndNoCopyIsLeftInTheTemporaryFolder)
{
    {
        CQuilloryFilter::CNativeImpl module(data);
        ASSERT_TRUE(module.Load(NativeTestModule("NativeGain").c_str(), &log));
        ASSERT_FALSE(log.lines.empty());
        EXPECT_EQ("I: initialize: inputs 2+1 outputs 2+0 block 16 rate 48000 path /scripts/gain.x64", log.lines[0]);
        EXPECT_EQ(0, CountNativeCopies(temp)) << "the copy is in memory: a process that ends now leaves no file";
        EXPECT_FALSE(module.RunsOnWorkerThread());
        EXPECT_TRUE(module.HasProcessSample());
        EXPECT_FALSE(module.HasProcessBlock());
        EXPECT_TRUE(module.HasGetLatency());
        EXPECT_FALSE(module.HasGetTailSize());
        EXPECT_EQ(2, module.GetInputParametersCount());
        EXPECT_EQ(3, module.GetInputStringsCount());
        EXPECT_EQ(1, module.GetOutputParametersCount());
        int latency = 0;
        EXPECT_TRUE(module.GetLatency(latency));
        EXPECT_EQ(5, latency);
        int tail = 0;
        EXPECT_TRUE(module.GetTailSize(tail));
        EXPECT_EQ(0, tail) << "a missing export changes nothing";
        EXPECT_STREQ("Native Gain", data.name.GetString());
        EXPECT_STREQ("Tester", data.author.GetString());
        EXPECT_STREQ("", data.description.GetString());
        module.Shutdown();
        EXPECT_EQ("I: shutdown", log.lines.back());
    }
    EXPECT_EQ(0, CountNativeCopies(temp));
}

// Each load is a module of its own, whichever were loaded and unloaded before it: a copy whose
// name a later copy could take again would hand that load the earlier module.
TEST_F(CNativeImplFixture, EachLoadIsAModuleOfItsOwn)
{
    ScriptData otherData;
    otherData.audioOutputsCount = 2;
    otherData.maxBlockSize = 16;
    otherData.sampleBufferLength = 16;
    otherData.sampleRate = 48000.0;
    auto first = std::make_unique<CQuilloryFilter::CNativeImpl>(data);
    ASSERT_TRUE(first->Load(NativeTestModule("NativeGain").c_str(), &log));
    for (const char* name : {"NativeBlock", "NativeGain", "NativeBlock"}) {
        CQuilloryFilter::CNativeImpl other(otherData);
        ASSERT_TRUE(other.Load(NativeTestModule(name).c_str(), &log)) << name;
        EXPECT_EQ(std::string(name) == "NativeBlock", other.HasProcessBlock()) << name;
        EXPECT_TRUE(first->HasProcessSample());
    }
    first.reset();
    CQuilloryFilter::CNativeImpl last(data);
    ASSERT_TRUE(last.Load(NativeTestModule("NativeBlock").c_str(), &log));
    EXPECT_TRUE(last.HasProcessBlock()) << "a load after an unload gets its own module";
}

TEST_F(CNativeImplFixture, RefusingInitializeLeavesEveryFunctionUnbound)
{
    CQuilloryFilter::CNativeImpl module(data);
    EXPECT_FALSE(module.Load(NativeTestModule("NativeInitializeFails").c_str(), &log));
    EXPECT_EQ(std::vector<std::string>{"E: 'initialize' function returned false"}, log.lines);
    EXPECT_FALSE(module.HasProcessSample());
    EXPECT_STREQ("C 0", data.inputDescriptions[0].name.GetString()) << "descriptions are still read";
}

TEST_F(CNativeImplFixture, DescriptionsFollowTheScriptRules)
{
    CQuilloryFilter::CNativeImpl module(data);
    ASSERT_TRUE(module.Load(NativeTestModule("NativeGain").c_str(), &log));
    const ParameterDescription& gain = data.inputDescriptions[0];
    EXPECT_STREQ("Gain", gain.name.GetString());
    EXPECT_TRUE(gain.hasRange);
    EXPECT_EQ(2.0, gain.max);
    EXPECT_EQ(1.0, gain.defaultValue);
    EXPECT_STREQ("", gain.unit.GetString());
    EXPECT_STREQ(".2", gain.format.GetString());
    const ParameterDescription& second = data.inputDescriptions[1];
    EXPECT_STREQ("", second.name.GetString()) << "a null name";
    EXPECT_FALSE(second.hasRange) << "minimum and maximum are equal";
    EXPECT_EQ(1.0, second.max);
    EXPECT_EQ(3, second.steps);
    EXPECT_STREQ("%", second.unit.GetString());
    EXPECT_STREQ("", second.format.GetString()) << "not a plain format";
    EXPECT_STREQ("C 2", data.inputDescriptions[2].name.GetString());
    EXPECT_STREQ("Label", data.inputStringNames[0].GetString());
    EXPECT_STREQ("S 1", data.inputStringNames[1].GetString());
    EXPECT_STREQ("V 0", data.outputDescriptions[0].name.GetString());
    EXPECT_STREQ("dB", data.outputDescriptions[0].unit.GetString());
}

TEST_F(CNativeImplFixture, InputStringsAndParametersReachTheModule)
{
    CQuilloryFilter::CNativeImpl module(data);
    ASSERT_TRUE(module.Load(NativeTestModule("NativeGain").c_str(), &log));
    using CText = Zorvik::Core::RefCountItem<const char*, Zorvik::Core::CCharString>;
    const std::string longText(600, 'x');
    data.inputStringValues[0] = new CText("hello");
    data.inputStringValues[1] = new CText(longText.c_str());
    const double values[2] = {0.5, 0.0};
    data.parameterValues = values;
    EXPECT_TRUE(module.UpdateInputs());
    EXPECT_EQ(2, data.inputParametersCount);
    EXPECT_TRUE(module.Reset());
    EXPECT_EQ("I: reset: strings hello|600|", log.lines.back()) << "a text longer than its room moves, and is given again";

    EXPECT_TRUE(module.ComputeOutputData());
    double level = 0.0;
    EXPECT_TRUE(module.GetOutputParameter(0, level));
    EXPECT_EQ(0.5, level) << "the module took the value in updateInputParameters";
    EXPECT_FALSE(module.GetOutputParameter(1, level)) << "past the module's count";
}

TEST_F(CNativeImplFixture, BlocksCarrySamplesEventsParametersAndTransportWithoutAllocating)
{
    CQuilloryFilter::CNativeImpl module(data);
    ASSERT_TRUE(module.Load(NativeTestModule("NativeBlock").c_str(), &log));
    EXPECT_TRUE(module.RunsOnWorkerThread());
    const double values[2] = {0.25, 0.0};
    data.parameterValues = values;
    EXPECT_TRUE(module.UpdateInputs());
    double reported = 0.0;
    EXPECT_TRUE(module.GetOutputParameter(2, reported));
    EXPECT_EQ(-1.0, reported) << "no transport: a null record";

    constexpr int kNativeBlock = 16;
    CQuilloryTestChannels in(2, kNativeBlock, 0.25f);
    CQuilloryTestChannels out(2, kNativeBlock, 9.0f);
    Zorvik::Audio::MIDI::CMIDIEvent note;
    note.SetSize(3);
    note.GetData()[0] = 0x90;
    note.GetData()[1] = 60;
    note.GetData()[2] = 100;
    Zorvik::Audio::MIDI::CBufferMIDITarget midiIn(4);
    midiIn.SendEvent(note);
    note.SetTimeStamp(10.0);
    midiIn.SendEvent(note);
    Zorvik::Audio::MIDI::CBufferMIDITarget midiOut(8);
    CNativeTestTransport transport;
    Zorvik::Audio::DSP::FilterProcessData block;
    block.inputs = &in.Streams();
    block.outputs = &out.Streams();
    block.samplesCount = kNativeBlock;
    block.midiInput = &midiIn.GetEvents();
    block.midiOutput = &midiOut;
    block.transport = &transport;

    EXPECT_TRUE(module.ProcessBlock(block)) << "the first block's report allocates in the test's log";
    Zorvik::Tests::AllocationCounter allocations;
    for (int i = 0; i < 3; ++i)
    {
        midiOut.Clear();
        EXPECT_TRUE(module.ProcessBlock(block));
    }
    allocations.Stop();
    EXPECT_EQ(0, allocations.GetCount());
    EXPECT_EQ(0.5f, out[1][kNativeBlock - 1]);
    ASSERT_EQ(2, midiOut.GetEvents().GetCount());
    EXPECT_EQ(72, midiOut.GetEvents().GetAt(1)->GetData()[1]) << "pushed by the module";
    EXPECT_EQ(3, midiOut.GetEvents().GetAt(1)->GetSize());
    EXPECT_EQ(10.0, midiOut.GetEvents().GetAt(1)->GetTimeStamp());
    EXPECT_TRUE(module.GetOutputParameter(0, reported));
    EXPECT_EQ(0.25, reported) << "begin values without parameter changes";
    EXPECT_TRUE(module.GetOutputParameter(3, reported));
    EXPECT_EQ(4096.0, reported) << "the block's transport";

    CQuilloryTestChannels longIn(2, 40, 0.5f);
    CQuilloryTestChannels longOut(2, 40, 9.0f);
    block.inputs = &longIn.Streams();
    block.outputs = &longOut.Streams();
    block.samplesCount = 40;
    block.midiInput = nullptr;
    EXPECT_TRUE(module.ProcessBlock(block));
    EXPECT_EQ(1.0f, longOut[0][39]) << "a block longer than announced grows the buffers";

    int tail = 0;
    bool silence = false;
    EXPECT_TRUE(module.GetTailSize(tail));
    EXPECT_TRUE(module.WantSilence(silence));
    EXPECT_EQ(100, tail);
    EXPECT_TRUE(silence);
}

// The calls a filter makes, in order, each with the entries it reaches and whether it succeeded.
std::vector<std::pair<std::string, bool>> CallEveryEntry(CQuilloryFilter::CNativeImpl& module)
{
    std::vector<std::pair<std::string, bool>> calls;
    calls.emplace_back("reset", module.Reset());
    calls.emplace_back("updateInputParameters updateInputParametersForBlock", module.UpdateInputs());
    calls.emplace_back("computeOutputData", module.ComputeOutputData());
    int samples = 0;
    calls.emplace_back("getTailSize", module.GetTailSize(samples));
    calls.emplace_back("getLatency", module.GetLatency(samples));
    bool silence = false;
    calls.emplace_back("wantSilence", module.WantSilence(silence));
    CQuilloryTestChannels in(2, 4, 0.25f);
    CQuilloryTestChannels out(2, 4, 9.0f);
    if (module.HasProcessSample())
    {
        CQuilloryFilter::SampleFrame frame;
        frame.Resize(2, 2);
        for (int c = 0; c < 2; ++c)
        {
            frame.inputs[c] = in[c].data();
            frame.outputs[c] = out[c].data();
        }
        module.BeginSampleProcessing();
        calls.emplace_back("processSample", module.ProcessSample(frame));
    }
    else
    {
        Zorvik::Audio::DSP::FilterProcessData block;
        block.inputs = &in.Streams();
        block.outputs = &out.Streams();
        block.samplesCount = 4;
        calls.emplace_back("processBlock", module.ProcessBlock(block));
        EXPECT_EQ(calls.back().second ? 0.5f : 9.0f, out[0][3]) << "a failed block writes nothing";
    }
    return calls;
}

// A module that throws in any entry fails that call, with the module, the entry and what it threw
// in the log; it is called no more after that, its shutdown included.
TEST_F(CNativeImplFixture, AModuleThatThrowsInAnEntryFailsThereAndIsCalledNoMore)
{
    for (const auto& row : Zorvik::Tests::kNativeThrowingEntries)
    {
        SCOPED_TRACE(row.entry);
        log.lines.clear();
        const std::string path = NativeTestModule((std::string("NativeThrowsIn_") + row.entry).c_str());
        CQuilloryFilter::CNativeImpl module(data);
        const bool initialize = std::string(row.entry) == "initialize";
        EXPECT_EQ(!initialize, module.Load(path.c_str(), &log));
        bool failed = initialize;
        if (!initialize)
        {
            for (const auto& [entries, succeeded] : CallEveryEntry(module))
            {
                failed = failed || entries.find(row.entry) != std::string::npos;
                EXPECT_EQ(!failed, succeeded) << entries;
            }
        }
        module.Shutdown();
        const std::string told = std::string("E: Error: The native module ") + path + " threw in " + row.entry + ": " +
                                 row.thrown;
        EXPECT_EQ(std::vector<std::string>{told}, log.lines) << "told once, and no entry was called after it";
    }
}

} // namespace
