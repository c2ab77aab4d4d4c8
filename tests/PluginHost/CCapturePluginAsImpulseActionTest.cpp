/*
 * Runs the capture action of a plug-in slot and checks that it records a second instance while the
 * running one stays untouched. CSoundSlotValue behaves as a format's slot value would: writing it
 * out keeps just the sound, and reading it back builds a fresh fake plug-in. What that copy did is
 * saved in g_copyRecord when the copy is destroyed, as the tests have no other hold on it. The
 * fixture sends Documents to a temporary folder so that the files can be listed and read.
 */
#include "ImpulseSounds.h"
#include "SlotWindowFixture.h"
#include "ReadWAVFile.h"
#include "TempFolder.h"

#include "Platform/System/UserFolders.h"
#include "Zorvik/Audio/DSP/CAudioStreams.h"
#include "Zorvik/Audio/PluginHost/CCapturePluginAsImpulseAction.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"
#include "Zorvik/Runtime/TStaticFactory.h"
#include "Zorvik/Serialization/IReadDataStream.h"
#include "Zorvik/Serialization/IWriteDataStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace PluginHostTests {
namespace {

using Zorvik::Audio::PluginHost::CCapturePluginAsImpulseAction;
using Zorvik::Tests::ReadWAVSamples;
using Zorvik::Tests::TempFolder;

// What the last slot value read made of its plug-in, kept when the value goes.
struct CCopyRecord {
    int copies = 0;
    int processed = 0;
    std::vector<CFakeAudioProcessor::SetupCall> setups;
};
// Shared by the tests in this file, so the fixture's constructor clears it before each one.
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
        // Only a value filled from a stream reports; the one a test installs itself has m_read
        // false and must not overwrite the record. This body runs before the base class part is
        // destroyed, so the plug-in can still be asked.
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
        // The callback takes the sound by value and not this, since the plug-in may outlive the
        // value that installed it, as it does in Run.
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
        // A stream without the number fails here, before the record or the value is changed.
        if (!stream.ReadInt32("sound", &sound))
            return false;
        // Counts completed reads, so 1 means one second instance was made and 0 means the capture
        // gave up before making one.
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

// An explicit instantiation has to stand in a namespace that encloses the template, so
// PluginHostTests is closed before it and opened again after. The class in the unnamed namespace
// can still be named from here within this translation unit.
template struct Zorvik::Runtime::TStaticFactory<PluginHostTests::CSoundSlotValue,
                                                Zorvik::DataModel::Objects::IDynamicPropertyValue>;

namespace PluginHostTests {
namespace {

// The slot's action at 48000 Hz in blocks of 512 in a skin window, with the Documents folder in
// a folder of the test's own.
class CaptureActionTest : public CSlotWindowFixture {
protected:
    CaptureActionTest()
    {
        // From here on the Documents path lies inside home; without this the captures would land
        // in the user's real folder.
        Platform::RedirectUserFolders(home.GetPath().c_str());
        model.AddCaptureParam("dsp.max_block_size", blockSize, nullptr, true);
        // The maximum is set before the value, so 512 lies inside the range when it arrives.
        blockSize->GetWritableInfo().SetMax(8192.0);
        blockSize->SetValue(512.0);
        sampleRate->SetValue(48000.0);
        g_copyRecord = {};
    }
    // The body runs before the member home is destroyed, so the redirection ends while its folder
    // still exists.
    ~CaptureActionTest() override { Platform::RedirectUserFolders(nullptr); }

    CFakeAudioPlugin& Run(Sound sound)
    {
        // This local value is gone when the method returns, while tests go on using the reference,
        // so the plug-in has to live on through what the slot took from it.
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
        // Given an error code, the iterator comes out empty for a missing folder instead of
        // throwing, so the list is simply empty before the first capture.
        for (const auto& entry : std::filesystem::directory_iterator(Documents(), error))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, and the tests compare whole lists.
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
    // Installing the plug-in may already have set it up, so the check below compares with this
    // count and not with zero.
    const auto setupsBefore = running.GetFakeProcessor().setups.size();
    // The counter is static and runs on from test to test, so expected file names start from its
    // current value.
    const int number = CCapturePluginAsImpulseAction::GetCaptureCounter();

    EXPECT_TRUE(action->GetCaptureAction().Execute());

    EXPECT_EQ(Files(), std::vector<std::string>{"IRCapture" + std::to_string(number) + ".wav"});
    SF_INFO info;
    EXPECT_EQ(ReadWAVSamples(Capture(number), info), std::vector<float>{1.0f});
    EXPECT_EQ(info.samplerate, 48000);
    EXPECT_EQ(g_copyRecord.copies, 1);
    // 48000 / 512 = 93.75 rounds to 94 warm-up blocks, then come the impulse block and 94 silent
    // ones. The number arrives from the copy's destructor, so it also shows that the copy was gone
    // before Execute returned.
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
    // Four runs of four samples: two input channels, then two output channels. The initialiser
    // fills the first eight and leaves the outputs at zero, so equal halves at the end mean that
    // the plug-in wrote them.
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

// The slot's message string tells where the file went, or that none was written.
TEST_F(CaptureActionTest, TheSlotsMenuCapturesWhileAPluginRunsAndTellsWhereTheFileWent)
{
    auto* message = new Zorvik::DataModel::Objects::CCaptureString;
    // The string goes into the model before Make, which is handed its id.
    model.AddString("message", message, nullptr, true);
    ASSERT_TRUE(Make({{"message_string_id", "message"}}));
    // The slot is still empty here, so the menu must not offer the command.
    EXPECT_EQ(Open().find("Capture As Impulse"), std::string::npos);
    Run(Sound::Differing);
    const int number = CCapturePluginAsImpulseAction::GetCaptureCounter();

    EXPECT_NE(Choose({"Capture As Impulse"}).find("| ~Audio I/O... | Capture As Impulse | - |"), std::string::npos);

    SF_INFO info;
    EXPECT_EQ(ReadWAVSamples(Capture(number), info), (std::vector<float>{1.0f, -0.5f}));
    EXPECT_EQ(std::string(message->GetValue()), "Impulse saved to ~/Documents/IRCapture" + std::to_string(number) + ".wav")
        << "the home folder written short";
    // The message shows the short form to the user, while the action keeps the full path.
    EXPECT_STREQ(action->GetCaptureAction().GetLastCapturePath(), Capture(number).c_str());

    // Nothing to write: the export fails, and the earlier file is not named again.
    Run(Sound::Silence);
    Choose({"Capture As Impulse"});
    EXPECT_STREQ(message->GetValue(), "The impulse could not be captured.");
    EXPECT_STREQ(action->GetCaptureAction().GetLastCapturePath(), "");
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
    // The failed capture used up no number, so after one success and one failure the counter has
    // moved by one.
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
    // The redirected Documents folder need not exist yet, and these files are written before a
    // capture could make it.
    std::filesystem::create_directories(Documents());
    // With n and n + 1 taken, the capture has to settle on n + 2 and leave the counter at n + 3.
    // If n is 1, the new file is IRCapture3.wav and the next number is 4.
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
    // Nothing is installed in this value, so it has no plug-in although the slot is no longer
    // empty.
    CSoundSlotValue missing;
    slot->SetValue(missing);
    EXPECT_FALSE(action->GetCaptureAction().Execute());
    // No value was read from a stream, so both refusals came before a second instance was made.
    EXPECT_EQ(g_copyRecord.copies, 0);

    CCapturePluginAsImpulseAction unconnected;
    unconnected.SetPluginPropertyId("dsp.input_property3");
    unconnected.SetSampleRateParamId("no.such.rate");
    Zorvik::AppEngine::CLinkAppModel link(*model.GetObjects(), model);
    // Connect answers false because the model has no parameter with the sample rate's id.
    EXPECT_FALSE(unconnected.Connect(link));
    // A plug-in is in the slot now, so the refusal below is down to the missing sample rate.
    Run(Sound::PassThrough);
    EXPECT_FALSE(unconnected.Execute());
    EXPECT_EQ(g_copyRecord.copies, 0);
    EXPECT_TRUE(Files().empty());
}

} // namespace
} // namespace PluginHostTests
