#include "Zorvik/Audio/PluginHost/CPluginLoadCheck.h"

#include "TempFolder.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginAdapter.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginPropertyValue.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

using Zorvik::Audio::PluginHost::CPluginLoadCheck;
using Zorvik::Audio::PluginHost::SetPluginLoadCheck;
using namespace std::chrono_literals;

// Far above what a load in the helper takes on a loaded test machine: only the hang runs into it.
constexpr std::chrono::milliseconds kAmpleTime = 60s;

std::string Variant(const char* name)
{
    return std::string(ZORVIK_TEST_VST2_FOLDER) + "/" + name + ".so";
}

bool IsLoadedHere(const std::string& path)
{
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr)
        ::dlclose(handle);
    return handle != nullptr;
}

// Loads in this process pass the check of the moment, with its verdicts in a folder of the
// test's; the process goes back to unchecked loads afterwards.
class PluginLoadCheck : public ::testing::Test {
protected:
    ~PluginLoadCheck() override { SetPluginLoadCheck(nullptr); }

    void UseCheck(const std::string& helper, std::chrono::milliseconds limit = kAmpleTime)
    {
        SetPluginLoadCheck(std::make_shared<CPluginLoadCheck>(helper, m_verdicts, limit));
    }
    // Loads the module through the adapter; the reason when it is refused, "loaded" otherwise.
    static std::string Load(const std::string& path)
    {
        std::string reason;
        std::unique_ptr<Zorvik::Audio::Plugin::IAudioPlugin> plugin(
            Zorvik::Audio::VSTHost::LoadVSTPlugin(path.c_str(), 0, &reason));
        return plugin != nullptr ? "loaded" : reason;
    }

    // A helper that starts and fails every module ("exit code 1"): whatever it is asked shows
    // that a verdict was not taken from those kept.
    std::string FailingHelper() const
    {
        const std::string path = m_folder.WriteFile("failing-helper", "#!/bin/sh\necho started >&3\nexit 1\n");
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }

    Zorvik::Tests::TempFolder m_folder;
    std::string m_verdicts = m_folder.PathOf("verdicts.txt");
};

TEST_F(PluginLoadCheck, ModulesThatCrashOrHangWhileLoadingAreRefusedAndNeverLoadedHere)
{
    const struct {
        const char* variant;
        std::chrono::milliseconds limit;
        const char* answer;
    } cases[] = {
        {"TestVst2", kAmpleTime, "loaded"},
        {"TestVst2Crash", kAmpleTime, "crashed while loading (signal 11)"},
        {"TestVst2Hang", 500ms, "no answer while loading (0.5 s)"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.variant);
        UseCheck(ZORVIK_PLUGIN_CHECK, test.limit);
        EXPECT_EQ(Load(Variant(test.variant)), test.answer);
        if (std::string(test.answer) != "loaded") {
            EXPECT_FALSE(IsLoadedHere(Variant(test.variant)));
        }
    }
    EXPECT_EQ(CPluginLoadCheck::GetNoAnswerReason(CPluginLoadCheck::DefaultTimeLimit), "no answer while loading (10 s)");
}

TEST_F(PluginLoadCheck, TheHelpersRefusalIsTheReasonAndTheSlotShowsIt)
{
    UseCheck(ZORVIK_PLUGIN_CHECK);
    const std::string text = m_folder.WriteFile("Text.so", "not a module");
    EXPECT_EQ(Load(text).rfind("The module cannot be loaded: ", 0), 0u) << Load(text);

    Zorvik::Audio::VSTHost::CVSTPluginPropertyValue slot;
    EXPECT_FALSE(slot.LoadPlugin(Variant("TestVst2Crash").c_str(), 0));
    EXPECT_EQ(slot.GetLoadError(), "crashed while loading (signal 11)");
    EXPECT_TRUE(Zorvik::Audio::VSTHost::EnumerateVSTShellPlugins(Variant("TestVst2Crash").c_str()).empty());
    EXPECT_FALSE(IsLoadedHere(Variant("TestVst2Crash")));
}

// State loads run on host threads: two loads at once share the check and its verdict file.
TEST_F(PluginLoadCheck, TwoThreadsCheckingAtOnceGetTheSameVerdict)
{
    UseCheck(ZORVIK_PLUGIN_CHECK);
    std::string answers[2];
    std::thread other([&answers] { answers[1] = Load(Variant("TestVst2Crash")); });
    answers[0] = Load(Variant("TestVst2Crash"));
    other.join();
    EXPECT_EQ(answers[0], "crashed while loading (signal 11)");
    EXPECT_EQ(answers[1], "crashed while loading (signal 11)");
    UseCheck(FailingHelper());
    EXPECT_EQ(Load(Variant("TestVst2Crash")), "crashed while loading (signal 11)") << "kept";
}

TEST_F(PluginLoadCheck, VerdictsAreKeptPerModuleVersionAcrossChecks)
{
    const std::string module = m_folder.PathOf("Effect.so");
    std::filesystem::copy_file(Variant("TestVst2"), module);
    UseCheck(ZORVIK_PLUGIN_CHECK);
    ASSERT_EQ(Load(module), "loaded");
    ASSERT_EQ(Load(Variant("TestVst2Crash")), "crashed while loading (signal 11)");

    UseCheck(FailingHelper());
    EXPECT_EQ(Load(module), "loaded") << "kept: good";
    EXPECT_EQ(Load(Variant("TestVst2Crash")), "crashed while loading (signal 11)") << "kept: bad";
    std::ofstream(module, std::ios::app) << "another version";
    EXPECT_EQ(Load(module), "exit code 1") << "a new version is tried again";
}

// A missing helper, or one that fails before it starts (a broken installation), says nothing
// of the modules: they load unchecked and no verdict is kept.
TEST_F(PluginLoadCheck, AHelperThatDoesNotStartLetsModulesThroughAndKeepsNothing)
{
    for (const std::string& helper : {m_folder.PathOf("missing-helper"), std::string("/bin/false")}) {
        SCOPED_TRACE(helper);
        UseCheck(helper);
        EXPECT_EQ(Load(Variant("TestVst2")), "loaded");
    }
    EXPECT_FALSE(std::filesystem::exists(m_verdicts));
}

} // namespace
