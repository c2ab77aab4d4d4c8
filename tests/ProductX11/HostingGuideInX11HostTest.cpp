// The hosting guide's project installed from the files its page lists and nothing else, under a
// name of one's own, in the tests' X11 host: its editor opens without a box of the skin's loading
// report, and a plug-in loaded into its slot passes the load check of the helper beside it.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "PlatformX11/X11TestHost.h"
#include "VSTPlugin/VstTestHost.h"

#include "Platform/Vst2/Vst2Abi.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using X11Tests::CX11TestHost;
using X11Tests::IdleUntil;

constexpr int kEditorWidth = 464, kEditorHeight = 232;
// The middle of the slot's box in the example's editor.
constexpr int kSlotBoxX = 290, kSlotBoxY = 101;
constexpr const char kListed[] = "~/.vst/";

// The files the page's listing names, relative to the folder the host scans.
std::vector<std::string> ListedFiles(const std::string& page)
{
    std::vector<std::string> files;
    std::istringstream lines(page);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind(kListed, 0) == 0)
            files.push_back(line.substr(sizeof kListed - 1));
    return files;
}

// The variable for as long as this lives; the former value afterwards.
class CEnvironmentValue {
public:
    CEnvironmentValue(const char* name, const std::string& value) : m_name(name)
    {
        const char* former = std::getenv(name);
        m_had = former != nullptr;
        m_former = m_had ? former : "";
        ::setenv(name, value.c_str(), 1);
    }
    ~CEnvironmentValue()
    {
        if (m_had)
            ::setenv(m_name, m_former.c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    CEnvironmentValue(const CEnvironmentValue&) = delete;
    CEnvironmentValue& operator=(const CEnvironmentValue&) = delete;

private:
    const char* m_name;
    bool m_had = false;
    std::string m_former;
};

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

TEST(HostingGuideInX11Host, TheListedFilesMakeAProjectOfOnesOwnWhoseSlotLoadsThroughTheCheck)
{
    const std::filesystem::path installed = std::filesystem::path(ZORVIK_PRODUCT_MODULE).parent_path();
    const std::vector<std::string> files = ListedFiles(Zorvik::Tests::ReadFile(ZORVIK_SOURCE_TREE "/docs/hosting.md"));
    ASSERT_FALSE(files.empty());
    Zorvik::Tests::TempFolder folder;
    const std::filesystem::path scanned = folder.GetPath() / "vst";
    for (const std::string& file : files) {
        // The build's own helper: a sanitizer build installs none beside its modules.
        const std::filesystem::path from = file == "zorvik-plugin-check" ? ZORVIK_PLUGIN_CHECK : installed / file;
        const std::filesystem::path to = scanned / ReplaceAll(file, "HostedPlugin", "Drive");
        std::filesystem::create_directories(to.parent_path());
        ASSERT_TRUE(std::filesystem::copy_file(from, to)) << file;
    }
    const std::string verdicts = (folder.GetPath() / "settings" / "Drive" / "PluginLoadChecks.txt").string();
    const CEnvironmentValue settings("XDG_CONFIG_HOME", (folder.GetPath() / "settings").string());
    // The desktop's file chooser as the module runs it, found first on the PATH: it answers the
    // test plug-in.
    const std::string plugin = std::string(ZORVIK_TEST_VST2_FOLDER) + "/TestVst2.so";
    const std::string chooser = folder.WriteFile("zenity", "#!/bin/sh\nprintf '%s\\n' '" + plugin + "'\n");
    ::chmod(chooser.c_str(), 0700);
    const char* path = std::getenv("PATH");
    const CEnvironmentValue chooserFirst("PATH", folder.GetPath().string() + ":" + (path != nullptr ? path : ""));

    ZorvikTest::CVstTestHost effect;
    ASSERT_TRUE(effect.Load((scanned / "Drive.so").c_str()));
    ASSERT_TRUE(effect.Instantiate());
    effect.Dispatch(Vst2::effOpen);
    effect.Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, 44100.0f);
    effect.Dispatch(Vst2::effSetBlockSize, 0, 512);
    testing::internal::CaptureStderr();
    std::thread editorThread([&] {
        CX11TestHost host(kEditorWidth, kEditorHeight);
        ASSERT_NE(host.GetDisplay(), nullptr);
        ASSERT_EQ(effect.Dispatch(Vst2::effEditOpen, 0, 0, host.GetWindowId()), 1);
        const std::function<void()> idle = [&effect] { effect.Dispatch(Vst2::effEditIdle); };
        ASSERT_TRUE(IdleUntil([&] { return host.IsShown(host.GetEditorWindow()); }, idle));
        const std::vector<std::uint32_t> pixels = X11Tests::SettledPicture(host, host.GetEditorWindow(), idle);
        EXPECT_EQ(host.FindShownTopLevelWindow([](Window) { return true; }), static_cast<Window>(None))
            << "a box of the skin's loading report";
        EXPECT_GT(std::set<std::uint32_t>(pixels.begin(), pixels.end()).size(), 8u) << "the skin's pictures drawn";

        // "Load VST..." is the first entry of an empty slot.
        host.ClickIn(host.GetEditorWindow(), kSlotBoxX, kSlotBoxY);
        ASSERT_TRUE(IdleUntil([&] { return host.FindShownTopLevelWindow([](Window) { return true; }) != None; }, idle))
            << "the slot's menu";
        host.TypeKey(XK_Down);
        host.TypeKey(XK_Return);
        EXPECT_TRUE(IdleUntil([&] { return Zorvik::Tests::ReadFile(verdicts).find("good\tvst2\t") == 0; }, idle))
            << "the helper beside the module tried the plug-in first";
        effect.Dispatch(Vst2::effEditClose);
        idle();
    });
    editorThread.join();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.find("load unchecked"), std::string::npos) << errors;
    effect.Unload();
}

} // namespace
