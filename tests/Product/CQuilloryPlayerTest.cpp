/*
 * Runs players on a project installed in a data folder and judges them mostly by sound: the input
 * is a constant 0.25, so the output level tells which script ran, or that none did. The fixture
 * writes project and script, loads the project, then builds and sets up a player whose changes go
 * through Update. The tests cover the choice of script, reloads with a damaged project, cloning,
 * and the repository's example project, which must also process without allocating.
 */
#include "AllocationCounter.h"
#include "PluginsFilters/CQuilloryPlayer.h"
#include "QuilloryProductFolder.h"
#include "Zorvik/Audio/DSP/CAudioStream.h"
#include "Zorvik/Audio/DSP/CAudioStreams.h"
#include "Zorvik/Audio/DSP/CFilterProperties.h"
#include "Zorvik/Core/RefCountItem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace PluginsFilters;
using ZorvikProductTest::CProductDataFolder;
using ZorvikProductTest::MakeProductProject;

namespace {

// Makes the script load waitable and the log and output strings readable from a test.
class CTestPlayer : public CQuilloryPlayer {
public:
    using CQuilloryPlayer::CQuilloryPlayer;
    using CQuilloryPlayer::WaitForScriptLoad;

    std::string ReadLog()
    {
        // Flushed first, so that messages still pending are in the file when it is read.
        FlushLog();
        return Zorvik::Tests::ReadFile(GetLogFilePath());
    }
    // The script's name as the editor reads it.
    std::string ScriptName()
    {
        // Output strings are refreshed on request, so reading without this could give the name
        // from before a reload. Index 1 is the name and index 0 the status.
        RefreshOutputObjects();
        return GetOutputStringValues().GetValueAt(1);
    }
    std::string Status()
    {
        RefreshOutputObjects();
        return GetOutputStringValues().GetValueAt(0);
    }
};

constexpr int kPlayerBlock = 8;

// A script that names itself and scales its input.
std::string NamedScaleScript(const char* name, double factor)
{
    // The factor is written with six decimals, so 2.0 gives "s[c] *= 2.000000;". The name goes
    // between quotes unescaped and must not contain a quote or backslash.
    return std::string("string name = \"") + name + "\";\n"
           "void processSample(array<double>& s) { for (uint c = 0; c < audioInputsCount; ++c) s[c] *= " +
           std::to_string(factor) + "; }";
}

// A stereo block of a quarter in, its output out, made once so that it can be processed again
// without allocating.
class CQuarterBlock {
public:
    CQuarterBlock()
    {
        // Channels 0 and 1 are the inputs, filled with 0.25; channels 2 and 3 are the outputs,
        // starting silent. The two stream views split the same record array at index 2.
        for (int c = 0; c < 4; ++c)
        {
            m_samples[c].assign(kPlayerBlock, c < 2 ? 0.25f : 0.0f);
            m_records[c].SetBuffer(m_samples[c].data());
            m_records[c].SetSize(kPlayerBlock);
        }
        m_block.inputs = &m_inputs;
        m_block.outputs = &m_outputs;
        m_block.samplesCount = kPlayerBlock;
    }
    // The last output sample of the left channel.
    float Process(Zorvik::Audio::DSP::IFilter& player)
    {
        player.Process(m_block);
        // Channel 2 is the left output. Its last sample is taken so that a block processed only in
        // part would not pass.
        return m_samples[2][kPlayerBlock - 1];
    }

private:
    // The streams point into m_records, and the records into m_samples, so this order of
    // declaration keeps each one alive longer than what refers to it.
    std::vector<float> m_samples[4];
    Zorvik::Audio::DSP::CAudioStream m_records[4];
    Zorvik::Audio::DSP::CAudioStreams m_inputs {2, m_records};
    Zorvik::Audio::DSP::CAudioStreams m_outputs {2, m_records + 2};
    Zorvik::Audio::DSP::FilterProcessData m_block;
};

// The last sample of the first output for an input of 0.25 on both channels.
float ProcessQuarter(Zorvik::Audio::DSP::IFilter& player)
{
    CQuarterBlock block;
    return block.Process(player);
}

// Gives each test a fresh data folder with a loaded project and a script that doubles its input,
// so an untouched player turns 0.25 into 0.5.
class CQuilloryPlayerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.WriteProject(MakeProductProject("ABCD"));
        data.WriteScript(NamedScaleScript("project", 2.0));
        ASSERT_TRUE(project.LoadPlayerProject());
    }

    std::unique_ptr<CTestPlayer> MakePlayer()
    {
        // The player is set up before the properties are initialized from it, and the first Update
        // comes last because it hands those properties over.
        auto player = std::make_unique<CTestPlayer>(project);
        Zorvik::Audio::DSP::FilterSetupData setup;
        setup.maxBlockSize = kPlayerBlock;
        setup.inputsCount = 2;
        setup.outputsCount = 2;
        player->Setup(48000.0, setup);
        properties.Initialize(*player);
        Update(*player);
        return player;
    }

    // Hands the properties over as the plug-in does, then waits for any load it started.
    void Update(CTestPlayer& player)
    {
        // The wait must follow UpdateInputs, which may start a load, or the next block could still
        // run the old script. Clearing the changes afterwards keeps the next call from seeing them
        // again.
        player.UpdateInputs(properties);
        player.WaitForScriptLoad();
        properties.ClearChanges();
    }
    void SetPathString(const std::string& path)
    {
        // Release gives up the reference that came with new; from then on the properties keep the
        // item alive.
        auto* item = new Zorvik::Core::MTRefCountItem<const char*, Zorvik::Core::CCharString>(path.c_str());
        properties.GetStringsValues().SetValueAt(0, item);
        item->Release();
        // Marks string 0 as changed, which is how UpdateInputs learns that there is something to
        // look at.
        properties.GetChanges(Zorvik::Audio::DSP::kKindStrings).GetAt(0)->SetDirty();
    }
    // Turns the "Reload" switch over, which reloads the script.
    void FlipReload(CTestPlayer& player)
    {
        // A reload needs a change of value, in either direction, so the switch is flipped rather
        // than set: 0 to 1 on one call, 1 back to 0 on the next.
        const double now = properties.GetParamsValues().GetValueAt(0);
        properties.GetParamsValues().SetValueAt(0, now > 0.5 ? 0.0 : 1.0);
        properties.GetChanges(Zorvik::Audio::DSP::kKindParams).GetAt(0)->SetDirty();
        Update(player);
    }
    CProductDataFolder data;
    CQvyPlayerProject project;
    Zorvik::Audio::DSP::CFilterProperties properties;
};

TEST_F(CQuilloryPlayerFixture, RunsTheProjectsScriptWhateverTheHostAsksFor)
{
    auto player = MakePlayer();
    EXPECT_EQ((data.GetScriptsFolder() / "default.cxx").string(), player->GetProjectScriptPath());
    EXPECT_EQ("project", player->ScriptName());
    EXPECT_EQ(0.5f, ProcessQuarter(*player));

    // Another script named in host string 0 requests nothing: the edited project script would
    // show its new name on any reload.
    data.WriteScript(NamedScaleScript("edited", 3.0));
    const std::string other = data.WriteScript(NamedScaleScript("other", 4.0), "other.cxx");
    SetPathString(other);
    Update(*player);
    EXPECT_EQ("project", player->ScriptName());
    EXPECT_EQ(0.5f, ProcessQuarter(*player));

    // The three scripts are told apart by level: the one already loaded gives 0.25 * 2 = 0.5, the
    // edited project script 0.25 * 3 = 0.75, and the host's other.cxx would give 0.25 * 4 = 1.
    FlipReload(*player);
    EXPECT_EQ("edited", player->ScriptName()) << "a reload loads the project's file, not the host's";
    EXPECT_EQ(0.75f, ProcessQuarter(*player));
    EXPECT_STREQ("Tarnwick's Quillory Player", player->GetProductInfo()->GetName());
}

TEST_F(CQuilloryPlayerFixture, ReloadFailsWhileTheProjectIsDamagedAndSucceedsOnceRestored)
{
    auto player = MakePlayer();
    // One player goes through all steps in order, so the last one shows that it recovers from the
    // failures before it. "restored" is only a non-null marker; a null log selects writing the
    // intact project again.
    const struct {
        const char* project; // null: removed
        const char* log;
        float output;
    } steps[] = {
        {nullptr, "Error: failed to initialize script - plug-in is corrupted\n", 0.25f},
        {"<Root><package", "Error: failed to initialize script - plug-in is corrupted\n", 0.25f},
        {"restored", nullptr, 0.5f},
    };
    for (const auto& step : steps)
    {
        if (step.project == nullptr)
            data.RemoveProject();
        else
            data.WriteProject(step.log == nullptr ? MakeProductProject("ABCD") : step.project);
        FlipReload(*player);
        const std::string log = player->ReadLog();
        if (step.log != nullptr)
        {
            // The whole log is compared, so the second step would also fail if the message of the
            // first were still there.
            EXPECT_EQ(step.log, log) << "the only message";
            EXPECT_EQ("Error: failed to initialize script - plug-in is corrupted", player->Status());
        }
        else
            EXPECT_NE(std::string::npos, log.find("Script successfully loaded")) << log;
        EXPECT_EQ(step.output, ProcessQuarter(*player)) << "a player without script passes its input through";
    }
}

TEST_F(CQuilloryPlayerFixture, CloneRunsTheSameScriptWithItsOwnProject)
{
    auto player = MakePlayer();
    std::unique_ptr<Zorvik::Audio::DSP::IFilter> clone(player->Clone());
    auto* clonedPlayer = dynamic_cast<CTestPlayer*>(clone.get());
    ASSERT_EQ(nullptr, clonedPlayer) << "a clone is a player, not the test's subclass";
    auto* copy = dynamic_cast<CQuilloryPlayer*>(clone.get());
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ(player->GetProjectScriptPath(), copy->GetProjectScriptPath());
    // The source is destroyed before the clone is set up, so anything the clone merely borrowed
    // from it would be gone by the time its script loads and runs.
    player.reset();

    Zorvik::Audio::DSP::FilterSetupData setup;
    setup.maxBlockSize = kPlayerBlock;
    setup.inputsCount = 2;
    setup.outputsCount = 2;
    copy->Setup(48000.0, setup);
    Zorvik::Audio::DSP::CFilterProperties cloneProperties;
    cloneProperties.Initialize(*copy);
    copy->UpdateInputs(cloneProperties);
    EXPECT_EQ(0.5f, ProcessQuarter(*copy)) << "the clone runs the project's script after its source is gone";
}

} // namespace

namespace {

// The example project of the repository, installed as the data folder.
TEST(QuilloryExampleProject, LoadsAndRunsItsGain)
{
    CProductDataFolder data;
    const std::filesystem::path example(ZORVIK_EXAMPLE_PROJECT);
    // Overwriting is needed where the data folder already holds files with the same names as the
    // example's.
    std::filesystem::copy(example / "Resources", data.GetProjectFile().parent_path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    CQvyPlayerProject project;
    ASSERT_TRUE(project.LoadPlayerProject());
    // The bytes spell the code: 0x5A 'Z', 0x76 'v', 0x47 'G', 0x6E 'n'.
    EXPECT_EQ(0x5A76476Eu, project.metadata.identification.identifier) << "ZvGn";
    EXPECT_STREQ("Gain", project.metadata.productInfo.GetShortName());
    EXPECT_EQ(2, project.config.audioConfig.GetInputs().GetCount());
    EXPECT_EQ(2, project.config.audioConfig.GetOutputs().GetCount());

    EXPECT_TRUE(project.config.useCustomParameters);
    CTestPlayer player(project);
    // Checked before Setup, so the script's parameters must be known as soon as the player is
    // constructed.
    ASSERT_EQ(1, player.GetInputParams().GetCount()) << "the script's own parameter alone";
    EXPECT_STREQ("Gain", player.GetInputParams().GetAt(0)->GetName());
    EXPECT_EQ(24.0, player.GetInputParams().GetAt(0)->GetMax());
    ASSERT_EQ(1, player.GetOutputParams().GetCount());
    EXPECT_STREQ("Peak", player.GetOutputParams().GetAt(0)->GetName());

    Zorvik::Audio::DSP::FilterSetupData setup;
    setup.maxBlockSize = kPlayerBlock;
    player.Setup(44100.0, setup);
    Zorvik::Audio::DSP::CFilterProperties properties;
    properties.Initialize(player);
    // 20 * log10(2) is about 6.02 dB, a gain of exactly 2, which takes 0.25 to 0.5. The tolerance
    // allows for rounding in the conversion from decibels.
    properties.GetParamsValues().SetValueAt(0, 20.0 * std::log10(2.0));
    player.UpdateInputs(properties);
    EXPECT_NEAR(0.5f, ProcessQuarter(player), 1e-5) << "+6 dB";
    // Must follow the processed block, whose peak of 0.5 it turns into the output value: 20 *
    // log10(0.5), about -6.02 dB.
    player.ComputeOutputData();
    EXPECT_NEAR(20.0 * std::log10(0.5), player.GetOutputParamValues().GetValueAt(0), 1e-3) << "the peak";

    // The blocks and output-data steps run on the calling thread, in the worker's turn, and
    // allocate nothing there.
    CQuarterBlock block;
    // Counting starts only after the block is built, as its sample vectors allocate, and after an
    // earlier block has been processed.
    Zorvik::Tests::AllocationCounter allocations;
    for (int step = 0; step < 10; ++step)
    {
        block.Process(player);
        player.ComputeOutputData();
    }
    // Stopped before the check, so that allocations made by the test framework are not counted.
    allocations.Stop();
    EXPECT_EQ(0, allocations.GetCount());
}

} // namespace
