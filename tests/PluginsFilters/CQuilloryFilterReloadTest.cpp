#include "AllocationCounter.h"
#include "LibraryCheckScripts.h"
#include "QuilloryProcessingFixture.h"
#include "Zorvik/Audio/DSP/CFilterProperties.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

using Zorvik::Tests::CProcessingTestFilter;
using Zorvik::Tests::CQuilloryTestChannels;
using Zorvik::Tests::kBlock;

namespace {

constexpr float kReloadInput = 0.25f;

// Counts its blocks and writes the count into every sample.
const char kCountingScript[] = "void processBlock(BlockData& data) {\n"
                               "  blocks += 1;\n"
                               "  for (uint c = 0; c < data.samples.length(); ++c)\n"
                               "    for (uint n = 0; n < data.samplesToProcess; ++n) data.samples[c][n] = blocks;\n"
                               "}\n";

// A stereo filter whose script is loaded again by its "Reload" switch, as a host or the editor
// does.
class CQuilloryReloadFixture : public Zorvik::Tests::CQuilloryProcessingFixture {
protected:
    void MakeReloadableFilter(const std::string& script)
    {
        filter = MakeFilter(script, 2, 2);
        for (auto* properties : {&switchOn, &switchOff})
        {
            properties->Resize(*filter);
            properties->GetParamsValues().SetValueAt(0, properties == &switchOn ? 1.0 : 0.0);
            properties->GetChanges(Zorvik::Audio::DSP::kKindParams).GetAt(0)->SetDirty();
        }
    }

    // Flips the reload switch: the filter loads its script file again, without waiting.
    void AskForReload()
    {
        switchedOn = !switchedOn;
        filter->UpdateInputs(switchedOn ? switchOn : switchOff);
    }

    void Reload(const std::string& script)
    {
        factory.WriteFile("default.cxx", script);
        AskForReload();
        filter->WaitForScriptLoad();
    }

    // One block of kReloadInput on both channels; the first sample of the first output.
    float ProcessOne()
    {
        CQuilloryTestChannels in(2, kBlock, kReloadInput);
        CQuilloryTestChannels out(2, kBlock, 9.0f);
        Process(*filter, in, out);
        return out[0][0];
    }

    std::unique_ptr<CProcessingTestFilter> filter;
    Zorvik::Audio::DSP::CFilterProperties switchOn;
    Zorvik::Audio::DSP::CFilterProperties switchOff;
    bool switchedOn = false;
};

// Scripts loaded one after another into the filter's engine: a script that names what only an
// earlier one declared, or the objects the host hands to entry points, does not build; one that
// takes a name of the host's values is refused like any script that does not build; and each
// refused load passes audio through without hindering the next, whose globals start from their
// own initialisers whatever the earlier scripts left in theirs.
TEST_F(CQuilloryReloadFixture, AScriptSeesNothingOfTheScriptsLoadedBeforeIt)
{
    MakeReloadableFilter(std::string("double blocks = 40;\nint onlyInTheFirst = 1;\n") + kCountingScript);
    EXPECT_EQ(41.0f, ProcessOne());
    EXPECT_EQ(42.0f, ProcessOne());

    const struct {
        const char* script;
        const char* logged; // the reason, in the log
        const char* shows;
    } refused[] = {
        {"double blocks = onlyInTheFirst;", "'onlyInTheFirst'", "a global of the script before"},
        {"void f() { BlockData@ b = __ioBlockData; }", "'__ioBlockData'", "the host's block object"},
        {"void f() { array<double>@ a = __ioSample; }", "'__ioSample'", "the host's sample array"},
        {"void f() { const TransportInfo@ t = __transportInfo; }", "'__transportInfo'", "the transport"},
        {"double sampleRate = 1;", "Name conflict", "a name of the host's values"},
        {"double blocks; int x = ;", "Expected expression", "a compile error"},
        {"bool initialize() { return false; }", "Error: failed to initialize script", "a failed initialisation"},
    };
    testing::internal::CaptureStderr();
    for (const auto& row : refused)
    {
        Reload(row.script);
        EXPECT_EQ(kReloadInput, ProcessOne()) << row.shows << " passes audio through";
        const std::string log = filter->ReadLog();
        EXPECT_NE(std::string::npos, log.find(row.logged)) << row.shows << "\n" << log;
        EXPECT_NE(std::string::npos, log.find("Error: failed to initialize script")) << row.shows;
    }
    testing::internal::GetCapturedStderr();

    Reload(std::string("double blocks;\n") + kCountingScript);
    EXPECT_EQ(1.0f, ProcessOne()) << filter->ReadLog();
    Reload(std::string("double blocks = sampleRate / 1000;\n") + kCountingScript);
    EXPECT_EQ(49.0f, ProcessOne()) << "the host's values are there for every script";
}

// Reloads one after another while an audio thread runs blocks and asks for them: every block is
// one script's or passed through, each load starts the script from its initialisers (its block
// count from 1, never where the last one was), and the audio thread allocates nothing.
TEST_F(CQuilloryReloadFixture, ReloadsInARowStartTheirScriptAfreshWhileBlocksRun)
{
    MakeReloadableFilter(std::string("double blocks = 0;\n") + kCountingScript);
    constexpr int kReloads = 6;
    int starts = 0;
    int asked = 0;
    bool uniform = true;
    bool counting = true;
    long long allocations = -1;
    std::thread audio([&] {
        CQuilloryTestChannels in(2, kBlock, kReloadInput);
        CQuilloryTestChannels out(2, kBlock, 9.0f);
        Zorvik::Tests::AllocationCounter counter;
        float last = 0.0f;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while ((starts <= kReloads || last < 3.0f) && std::chrono::steady_clock::now() < deadline)
        {
            // The next reload once the script of the last one ran a few blocks.
            if (last == 3.0f && asked == starts - 1 && asked < kReloads)
            {
                AskForReload();
                ++asked;
            }
            Process(*filter, in, out);
            const float level = out[0][0];
            for (int c = 0; c < 2; ++c)
                for (int n = 0; n < kBlock; ++n)
                    uniform = uniform && out[c][n] == level;
            if (level == kReloadInput)
                continue;
            if (level == 1.0f)
                ++starts;
            else
                counting = counting && level == last + 1.0f;
            last = level;
        }
        allocations = counter.GetCount();
    });
    audio.join();
    filter->WaitForScriptLoad();
    EXPECT_EQ(kReloads, asked);
    EXPECT_EQ(kReloads + 1, starts) << "each load starts over\n" << filter->ReadLog();
    EXPECT_TRUE(counting) << "a script counts on from its own last block only";
    EXPECT_TRUE(uniform) << "a block is one script's, or passed through";
    EXPECT_EQ(0, allocations);
}

} // namespace

namespace {

// Script objects whose destructor never ends, released when their script goes: a global the
// module frees, and garbage that only the collection finds. The watchdog stops each destructor,
// so a reload and the filter's deletion come back, and the next script runs.
TEST_F(CQuilloryReloadFixture, DestructorsThatNeverEndDoNotHoldTheScriptsGoing)
{
    settings.scriptCallLimit = std::chrono::milliseconds(200);
    const char* kept[] = {
        "class Stuck { ~Stuck() { while (true) {} } }\nStuck stuck;\n",
        "class Stuck { Stuck@ self; ~Stuck() { while (true) {} } }\n"
        "void initialize() { Stuck s; @s.self = s; }\n",
    };
    for (const char* objects : kept)
    {
        SCOPED_TRACE(objects);
        const std::string script = std::string(objects) + "double blocks = 0;\n" + kCountingScript;
        MakeReloadableFilter(script);
        EXPECT_EQ(1.0f, ProcessOne()) << filter->ReadLog();
        Reload(std::string("double blocks = 10;\n") + kCountingScript);
        EXPECT_EQ(11.0f, ProcessOne()) << filter->ReadLog();

        Reload(script);
        EXPECT_EQ(1.0f, ProcessOne()) << filter->ReadLog();
        filter.reset();
    }
}

} // namespace

namespace {

// A script that stops the script library inside its build is refused as one that does not
// compile: audio passes through, the reason is in the log, and the next script loads into a new
// engine and runs.
TEST_F(CQuilloryReloadFixture, AScriptStoppingTheLibraryIsRefusedAndTheNextOneRuns)
{
    MakeReloadableFilter(std::string("double blocks = 0;\n") + kCountingScript);
    EXPECT_EQ(1.0f, ProcessOne());
    testing::internal::CaptureStderr();
    for (const Zorvik::Tests::SLibraryCheckScript& row : Zorvik::Tests::kLibraryCheckScripts)
    {
        Reload(row.script);
        EXPECT_EQ(kReloadInput, ProcessOne()) << row.script << " passes audio through";
        const std::string log = filter->ReadLog();
        EXPECT_NE(std::string::npos, log.find(std::string(Zorvik::Tests::kLibraryCheckMessage))) << log;
        EXPECT_NE(std::string::npos, log.find(row.place)) << log;

        Reload(std::string("double blocks = 10;\n") + kCountingScript);
        EXPECT_EQ(11.0f, ProcessOne()) << filter->ReadLog();
    }
    testing::internal::GetCapturedStderr();
}

} // namespace
