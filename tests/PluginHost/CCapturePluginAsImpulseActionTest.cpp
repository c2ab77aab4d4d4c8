#include "FakeAudioPlugin.h"
#include "LoadPluginActionFixture.h"
#include "ReadWAVFile.h"
#include "TempFolder.h"

#include "Platform/System/UserFolders.h"
#include "Zorvik/Audio/DSP/IAudioStream.h"
#include "Zorvik/Audio/PluginHost/CCapturePluginAsImpulseAction.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"
#include "Zorvik/Audio/DSP/CAudioStreams.h"
#include "Zorvik/Runtime/TStaticFactory.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace PluginHostTests {
namespace {

using Zorvik::Audio::PluginHost::CCapturePluginAsImpulseAction;
using Zorvik::Tests::ReadWAVSamples;
using Zorvik::Tests::TempFolder;

// What a test processor plays, block by block.
enum class Sound { PassThrough, Differing, Constant, Echo, Silence };

void Play(Sound sound, const Plugin::CAudioProcessData& data)
{
    auto& inputs = *data.inputs;
    auto& outputs = *data.outputs;
    for (int c = 0; c < outputs.GetCount(); ++c) {
        if (sound == Sound::Silence) {
            outputs.GetAt(c)->SetSilent(true);
            continue;
        }
        float* out = outputs.GetAt(c)->GetBuffer();
        const float* in = inputs.GetAt(c % inputs.GetCount())->GetConstBuffer();
        for (int i = 0; i < data.samplesCount; ++i) {
            switch (sound) {
            case Sound::PassThrough: out[i] = in[i]; break;
            case Sound::Differing: out[i] = c == 0 ? in[i] : -0.5f * in[i]; break;
            case Sound::Constant: out[i] = 0.25f; break;
            // Within the block only: what follows the first block is lost without a tail.
            default: out[i] = in[i] + (i >= 300 ? 0.5f * in[i - 300] : 0.0f); break;
            }
        }
    }
}

// A processor of two inputs and `outputs` outputs playing the sound; it notes each block's
// length and the block that carried the impulse.
struct CTestProcessor {
    CTestProcessor(int outputs, Sound sound, int latency = 0) : processor(DSP::CProcessInfo(2, outputs))
    {
        processor.latency = latency;
        processor.onProcess = [this, sound](const Plugin::CAudioProcessData& data) {
            lengths.push_back(data.samplesCount);
            for (int c = 0; c < data.inputs->GetCount(); ++c)
                if (data.inputs->GetAt(c)->GetSize() != data.samplesCount)
                    lengths.push_back(-1);
            if (data.inputs->GetAt(0)->GetConstBuffer()[0] == 1.0f)
                impulseBlocks.push_back(processor.processed - 1);
            Play(sound, data);
        };
    }

    CFakeAudioProcessor processor;
    std::vector<int> lengths;
    std::vector<int> impulseBlocks;
};

struct CCaptureCase {
    const char* name;
    double sampleRate;
    int maxBlockSize;
    int outputs;
    Sound sound;
    int latency;
    int blockLength;
    int warmUpBlocks;
    int blocks; // warm-up included
    int channels;
    sf_count_t frames;
    std::vector<float> firstFrame;
    std::vector<float> lastFrame;
};

TEST(CapturePluginAsImpulseTest, RecordsTrimsAndFoldsTheImpulseResponse)
{
    const CCaptureCase cases[] = {
        // One second of warm-up, the impulse, one second of silence; equal outputs fold.
        {"pass-through", 48000.0, 512, 2, Sound::PassThrough, 0, 512, 94, 94 + 1 + 94, 1, 1, {1.0f}, {1.0f}},
        {"differing stereo", 48000.0, 512, 2, Sound::Differing, 0, 512, 94, 189, 2, 1, {1.0f, -0.5f}, {1.0f, -0.5f}},
        {"block size 0", 48000.0, 0, 2, Sound::PassThrough, 0, 4096, 12, 12 + 1 + 12, 1, 1, {1.0f}, {1.0f}},
        // 30 seconds and the latency: (8000 * 30 + 1000) / 500 = 482 blocks, impulse included.
        {"never silent", 8000.0, 500, 2, Sound::Constant, 1000, 500, 16, 16 + 482, 1, 482 * 500, {0.25f}, {0.25f}},
        // Less than half a block a second: no warm-up and no tail, the echo in the block stays.
        {"W = 0", 200.0, 512, 1, Sound::Echo, 0, 512, 0, 1, 1, 301, {1.0f}, {0.5f}},
    };
    for (const CCaptureCase& test : cases) {
        SCOPED_TRACE(test.name);
        TempFolder folder;
        CTestProcessor played(test.outputs, test.sound, test.latency);
        const std::string path = folder.PathOf("capture.wav");

        ASSERT_TRUE(CCapturePluginAsImpulseAction::CaptureImpulse(played.processor, test.sampleRate,
                                                                  test.maxBlockSize, path.c_str()));

        EXPECT_FALSE(played.processor.processing);
        EXPECT_EQ(played.lengths, std::vector<int>(static_cast<size_t>(test.blocks), test.blockLength));
        EXPECT_EQ(played.impulseBlocks, std::vector<int>{test.warmUpBlocks});
        SF_INFO info;
        const std::vector<float> samples = ReadWAVSamples(path, info);
        EXPECT_EQ(info.format, SF_FORMAT_WAVEX | SF_FORMAT_FLOAT);
        EXPECT_EQ(info.samplerate, static_cast<int>(test.sampleRate));
        ASSERT_EQ(info.channels, test.channels);
        ASSERT_EQ(info.frames, test.frames);
        EXPECT_EQ(std::vector<float>(samples.begin(), samples.begin() + test.channels), test.firstFrame);
        EXPECT_EQ(std::vector<float>(samples.end() - test.channels, samples.end()), test.lastFrame);
    }
}

TEST(CapturePluginAsImpulseTest, CapturesNothingAtRatesOrLengthsItCannotHold)
{
    struct CCase {
        const char* name;
        double sampleRate;
        int latency;
        int blocks;
    };
    const CCase cases[] = {
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 0, 0},
        {"infinite", std::numeric_limits<double>::infinity(), 0, 0},
        {"above 768000", 768001.0, 0, 0},
        {"below 1", 0.5, 0, 0},
        // More samples per channel than an int counts: stopped after the warm-up.
        {"latency too long", 48000.0, INT_MAX, 94},
    };
    for (const CCase& test : cases) {
        SCOPED_TRACE(test.name);
        TempFolder folder;
        CTestProcessor played(2, Sound::PassThrough, test.latency);
        const std::string path = folder.PathOf("capture.wav");

        EXPECT_FALSE(CCapturePluginAsImpulseAction::CaptureImpulse(played.processor, test.sampleRate, 512,
                                                                   path.c_str()));

        EXPECT_EQ(played.processor.processed, test.blocks);
        EXPECT_FALSE(played.processor.processing);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

// What the last slot value read made of its plug-in, kept when the value goes.
struct CCopyRecord {
    int copies = 0;
    int processed = 0;
    std::vector<CFakeAudioProcessor::SetupCall> setups;
};
CCopyRecord g_copyRecord;

// A slot value the registry makes: its plug-in, a fake one playing the value's sound, is made
// again when the value is read, as a format's value loads its plug-in.
class CSoundSlotValue : public Zorvik::Audio::PluginHost::CAudioPluginPropertyValue {
public:
    static constexpr char ClassGUID[] = "{6F0C2A41-93D5-4B7E-8C1A-2E5D7B9F4C30}";

    CSoundSlotValue() = default;
    CSoundSlotValue(const CSoundSlotValue&) = default;
    ~CSoundSlotValue() override
    {
        if (m_read && m_plugin != nullptr) {
            g_copyRecord.processed = m_plugin->GetFakeProcessor().processed;
            g_copyRecord.setups = m_plugin->GetFakeProcessor().setups;
        }
    }

    // Installs a new plug-in playing the sound.
    CFakeAudioPlugin& Install(Sound sound)
    {
        m_sound = sound;
        m_plugin = new CFakeAudioPlugin("Sound", DSP::CProcessInfo(2, 2));
        m_plugin->GetFakeProcessor().onProcess = [sound](const Plugin::CAudioProcessData& data) { Play(sound, data); };
        InstallPlugin(m_plugin);
        return *m_plugin;
    }

    const char* GetPluginName() const override { return "Sound"; }
    Zorvik::DataModel::Objects::IDynamicPropertyValue* Clone() const override { return new CSoundSlotValue(*this); }
    const char* GetTypeGUID() const override { return ClassGUID; }
    bool SerializeTo(Zorvik::Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteInt32("sound", static_cast<int>(m_sound));
    }
    bool DeSerializeFrom(const Zorvik::Serialization::IReadDataStream& stream) override
    {
        int sound = 0;
        if (!stream.ReadInt32("sound", &sound))
            return false;
        ++g_copyRecord.copies;
        m_read = true;
        Install(static_cast<Sound>(sound));
        return true;
    }
    void ConnectPreferences(Zorvik::Runtime::INamedObjectsFactory&) override {}
    void DisconnectPreferences() override {}

private:
    Sound m_sound = Sound::Silence;
    CFakeAudioPlugin* m_plugin = nullptr;
    bool m_read = false;
};

} // namespace
} // namespace PluginHostTests

template struct Zorvik::Runtime::TStaticFactory<PluginHostTests::CSoundSlotValue,
                                                Zorvik::DataModel::Objects::IDynamicPropertyValue>;

namespace PluginHostTests {
namespace {

// The slot's action at 48000 Hz in blocks of 512, with the Documents folder in a folder of the
// test's own.
class CaptureActionTest : public CLoadPluginActionFixture {
protected:
    CaptureActionTest()
    {
        Platform::RedirectUserFolders(home.GetPath().c_str());
        model.AddCaptureParam("dsp.max_block_size", blockSize, nullptr, true);
        blockSize->GetWritableInfo().SetMax(8192.0);
        blockSize->SetValue(512.0);
        sampleRate->SetValue(48000.0);
        g_copyRecord = {};
    }
    ~CaptureActionTest() override { Platform::RedirectUserFolders(nullptr); }

    CFakeAudioPlugin& Run(Sound sound)
    {
        CSoundSlotValue running;
        CFakeAudioPlugin& plugin = running.Install(sound);
        slot->SetValue(running);
        return plugin;
    }
    std::string Documents() const { return Platform::GetDocumentsFolder(); }
    std::string Capture(int number) const { return Documents() + "/IRCapture" + std::to_string(number) + ".wav"; }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(Documents(), error))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder home;
    Zorvik::DataModel::Objects::CCaptureParam* blockSize = new Zorvik::DataModel::Objects::CCaptureParam;
};

TEST_F(CaptureActionTest, CapturesASecondInstanceAndLeavesTheRunningOneAlone)
{
    ASSERT_TRUE(Make());
    CFakeAudioPlugin& running = Run(Sound::PassThrough);
    const auto setupsBefore = running.GetFakeProcessor().setups.size();
    const int number = CCapturePluginAsImpulseAction::GetCaptureCounter();

    EXPECT_TRUE(action->GetCaptureAction().Execute());

    EXPECT_EQ(Files(), std::vector<std::string>{"IRCapture" + std::to_string(number) + ".wav"});
    SF_INFO info;
    EXPECT_EQ(ReadWAVSamples(Capture(number), info), std::vector<float>{1.0f});
    EXPECT_EQ(info.samplerate, 48000);
    EXPECT_EQ(g_copyRecord.copies, 1);
    EXPECT_EQ(g_copyRecord.processed, 94 + 1 + 94);
    ASSERT_EQ(g_copyRecord.setups.size(), 1u);
    EXPECT_EQ(g_copyRecord.setups[0].sampleRate, 48000.0);
    EXPECT_EQ(g_copyRecord.setups[0].setup.maxBlockSize, 512);
    EXPECT_EQ(running.GetFakeProcessor().processed, 0);
    EXPECT_EQ(running.GetFakeProcessor().setups.size(), setupsBefore);
    EXPECT_EQ(CCapturePluginAsImpulseAction::GetCaptureCounter(), number + 1);
}

TEST_F(CaptureActionTest, CapturesAVST2PluginBesideItsRunningInstance)
{
    ASSERT_TRUE(Make());
    Zorvik::Audio::VSTHost::CVSTPluginPropertyValue running;
    ASSERT_TRUE(running.LoadPlugin(ZORVIK_TEST_VST2_FOLDER "/PassThroughVst2.so", 0));
    slot->SetValue(running);
    const int number = CCapturePluginAsImpulseAction::GetCaptureCounter();

    EXPECT_TRUE(action->GetCaptureAction().Execute());

    SF_INFO info;
    EXPECT_EQ(ReadWAVSamples(Capture(number), info), std::vector<float>{1.0f});
    EXPECT_EQ(info.samplerate, 48000);
    // The running instance still plays.
    Plugin::IAudioProcessor& processor = running.GetPlugin()->GetItem()->GetAudioProcessor();
    processor.Setup(48000.0, {true, 4, 2, -1, -1, -1});
    float samples[16] = {0.5f, 0.25f, 0.125f, 1.0f, 0.5f, 0.25f, 0.125f, 1.0f};
    DSP::CAudioStream streams[4] = {DSP::CAudioStream(samples, 4), DSP::CAudioStream(samples + 4, 4),
                                    DSP::CAudioStream(samples + 8, 4), DSP::CAudioStream(samples + 12, 4)};
    DSP::CAudioStreams inputs(2, streams);
    DSP::CAudioStreams outputs(2, streams + 2);
    processor.StartProcessing();
    processor.Process({&inputs, &outputs, 4});
    processor.StopProcessing();
    EXPECT_EQ(std::vector<float>(samples + 8, samples + 16), std::vector<float>(samples, samples + 8));
}

TEST_F(CaptureActionTest, NumbersFilesOnOnlyAfterAFileWasWritten)
{
    ASSERT_TRUE(Make());
    const int number = CCapturePluginAsImpulseAction::GetCaptureCounter();
    Run(Sound::PassThrough);
    EXPECT_TRUE(action->GetCaptureAction().Execute());
    // Nothing to write: the export fails.
    Run(Sound::Silence);
    EXPECT_FALSE(action->GetCaptureAction().Execute());
    EXPECT_EQ(CCapturePluginAsImpulseAction::GetCaptureCounter(), number + 1);
    Run(Sound::Differing);
    EXPECT_TRUE(action->GetCaptureAction().Execute());

    EXPECT_EQ(Files(), (std::vector<std::string>{"IRCapture" + std::to_string(number) + ".wav",
                                                 "IRCapture" + std::to_string(number + 1) + ".wav"}));
    SF_INFO info;
    EXPECT_EQ(ReadWAVSamples(Capture(number + 1), info), (std::vector<float>{1.0f, -0.5f}));
}

TEST_F(CaptureActionTest, ANewSessionSkipsTheFilesOfEarlierOnes)
{
    ASSERT_TRUE(Make());
    const int number = CCapturePluginAsImpulseAction::GetCaptureCounter();
    std::filesystem::create_directories(Documents());
    for (int earlier : {number, number + 1})
        home.WriteFile("Documents/IRCapture" + std::to_string(earlier) + ".wav", "earlier");
    Run(Sound::PassThrough);

    EXPECT_TRUE(action->GetCaptureAction().Execute());

    EXPECT_EQ(Zorvik::Tests::ReadFile(Capture(number)), "earlier");
    EXPECT_EQ(Zorvik::Tests::ReadFile(Capture(number + 1)), "earlier");
    EXPECT_TRUE(std::filesystem::exists(Capture(number + 2)));
    EXPECT_EQ(CCapturePluginAsImpulseAction::GetCaptureCounter(), number + 3);
}

TEST_F(CaptureActionTest, DoesNothingWithoutARunningPluginOrASampleRate)
{
    ASSERT_TRUE(Make());
    // An empty slot, then a value whose plug-in is missing.
    EXPECT_FALSE(action->GetCaptureAction().Execute());
    CSoundSlotValue missing;
    slot->SetValue(missing);
    EXPECT_FALSE(action->GetCaptureAction().Execute());
    EXPECT_EQ(g_copyRecord.copies, 0);

    CCapturePluginAsImpulseAction unconnected;
    unconnected.SetPluginPropertyId("dsp.input_property3");
    unconnected.SetSampleRateParamId("no.such.rate");
    Zorvik::AppEngine::CLinkAppModel link(*model.GetObjects(), model);
    EXPECT_FALSE(unconnected.Connect(link));
    Run(Sound::PassThrough);
    EXPECT_FALSE(unconnected.Execute());
    EXPECT_EQ(g_copyRecord.copies, 0);
    EXPECT_TRUE(Files().empty());
}

} // namespace
} // namespace PluginHostTests
