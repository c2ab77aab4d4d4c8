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
#include <vector>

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
// of the modules: they load unchecked and no verdict is kept. Standard error tells it once, with
// the first module loaded so.
TEST_F(PluginLoadCheck, AHelperThatDoesNotStartLetsModulesThroughAndKeepsNothing)
{
    for (const std::string& helper : {m_folder.PathOf("missing-helper"), std::string("/bin/false")}) {
        SCOPED_TRACE(helper);
        UseCheck(helper);
        testing::internal::CaptureStderr();
        EXPECT_EQ(Load(Variant("TestVst2")), "loaded");
        EXPECT_EQ(Load(Variant("TestVst2Shell")), "loaded");
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Plug-in load check: " + helper + " did not start, so " + Variant("TestVst2")
                      + " and the modules after it load unchecked; one that crashes while loading takes the host "
                        "down with it.\n");
    }
    EXPECT_FALSE(std::filesystem::exists(m_verdicts));
}

TEST_F(PluginLoadCheck, LoadsWithoutACheckAreToldOnceForEachChoiceOfCheck)
{
    for (int choice = 0; choice < 2; ++choice) {
        SetPluginLoadCheck(nullptr);
        testing::internal::CaptureStderr();
        EXPECT_EQ(Load(Variant("TestVst2")), "loaded");
        EXPECT_EQ(Load(Variant("TestVst2")), "loaded");
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Plug-in load check: no check is in use, so " + Variant("TestVst2")
                      + " and the modules after it load unchecked; one that crashes while loading takes the host "
                        "down with it.\n");
    }
    UseCheck(ZORVIK_PLUGIN_CHECK);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Load(Variant("TestVst2")), "loaded");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "checked loads tell nothing";
}

// A project of one's own is a copy of the module with a data folder of its own: the helper in
// that data folder serves it, else the one beside the module that every project there shares.
TEST(PluginLoadCheckHelper, IsTheDataFoldersElseTheOneBesideTheModule)
{
    enum EPlace { None, DataFolder, Beside, Both, BesideNotExecutable, BesideAFolder };
    const struct {
        EPlace place;
        const char* found;
    } cases[] = {
        {None, ""},
        {DataFolder, "Own data/zorvik-plugin-check"},
        {Beside, "zorvik-plugin-check"},
        {Both, "Own data/zorvik-plugin-check"},
        {BesideNotExecutable, ""},
        {BesideAFolder, ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.place);
        Zorvik::Tests::TempFolder folder;
        const std::string module = folder.WriteFile("Own.so", "module");
        std::filesystem::create_directory(folder.PathOf("Own data"));
        const auto placeHelper = [&](const std::string& name, std::filesystem::perms permissions) {
            std::filesystem::permissions(folder.WriteFile(name, "#!/bin/sh\n"), permissions);
        };
        if (test.place == DataFolder || test.place == Both)
            placeHelper("Own data/zorvik-plugin-check", std::filesystem::perms::owner_all);
        if (test.place == Beside || test.place == Both)
            placeHelper("zorvik-plugin-check", std::filesystem::perms::owner_all);
        if (test.place == BesideNotExecutable)
            placeHelper("zorvik-plugin-check", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        if (test.place == BesideAFolder)
            std::filesystem::create_directory(folder.PathOf("zorvik-plugin-check"));

        std::vector<std::string> places;
        EXPECT_EQ(CPluginLoadCheck::FindHelper(module, places), *test.found != '\0' ? folder.PathOf(test.found) : "");
        EXPECT_EQ(places, (std::vector<std::string> {folder.PathOf("Own data/zorvik-plugin-check"),
                                                      folder.PathOf("zorvik-plugin-check")}));
    }
    std::vector<std::string> places {"left over"};
    EXPECT_EQ(CPluginLoadCheck::FindHelper("Own.so", places), "") << "not from the current folder";
    EXPECT_TRUE(places.empty());
}

} // namespace
