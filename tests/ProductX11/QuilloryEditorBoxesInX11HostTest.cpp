// The product's module with a skin that fails to load, in a host that calls it as Linux hosts
// do: the editor's boxes wait for the user on the module's own thread, never on the host's.
#include <gtest/gtest.h>

#include "PlatformX11/X11TestHost.h"
#include "TempFolder.h"
#include "VSTPlugin/VstTestHost.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace Vst2 = Platform::Vst2;
using X11Tests::CX11TestHost;
using X11Tests::CountThreads;
using ZorvikTest::CVstTestHost;

// A shown top-level window other than the host's: the editor's box; None when there is none.
Window FindShownBox(const CX11TestHost& host)
{
    return host.FindShownTopLevelWindow([](Window) { return true; });
}

// The module copied beside a copy of the example whose skin is no skin, with settings of its
// own; restores the settings folder when it goes.
class CBrokenSkinModule {
public:
    CBrokenSkinModule()
    {
        const std::filesystem::path built(ZORVIK_PRODUCT_MODULE);
        m_module = m_folder.GetPath() / "Broken.so";
        std::filesystem::copy_file(built, m_module);
        const std::filesystem::path data = m_folder.GetPath() / "Broken data";
        std::filesystem::copy(built.parent_path() / (built.stem().string() + " data"), data,
                              std::filesystem::copy_options::recursive);
        std::ofstream(data / "Skins" / "default.xml", std::ios::trunc) << "<not a skin";
        if (const char* settings = std::getenv("XDG_CONFIG_HOME"))
            m_settings = settings;
        ::setenv("XDG_CONFIG_HOME", (m_folder.GetPath() / "settings").c_str(), 1);
    }
    ~CBrokenSkinModule()
    {
        if (m_settings.empty())
            ::unsetenv("XDG_CONFIG_HOME");
        else
            ::setenv("XDG_CONFIG_HOME", m_settings.c_str(), 1);
    }
    std::string GetPath() const { return m_module.string(); }

private:
    Zorvik::Tests::TempFolder m_folder;
    std::filesystem::path m_module;
    std::string m_settings;
};

// The skin fails to load at the very first open: its box waits while the host goes on, every
// idle call returning within 20 ms; closing the editor then ends the box and whatever the
// fallback would show next as cancelled, leaves no window of ours, and once the module is
// unloaded no thread of it is left.
TEST(QuilloryEditorBoxesInX11Host, ClosingWhileTheSkinFailureIsShownEndsItsBoxesAndLeavesNothingBehind)
{
    const int threadsBefore = CountThreads();
    {
        CBrokenSkinModule module;
        CVstTestHost plugin;
        ASSERT_TRUE(plugin.Load(module.GetPath().c_str()));
        ASSERT_TRUE(plugin.Instantiate());
        plugin.Dispatch(Vst2::effOpen);
        CX11TestHost host(200, 150);
        ASSERT_NE(host.GetDisplay(), nullptr);

        ASSERT_EQ(plugin.Dispatch(Vst2::effEditOpen, 0, 0, host.GetWindowId()), 1) << "returns while the box waits";
        std::chrono::steady_clock::duration slowestIdle{};
        int idleCalls = 0;
        auto idle = [&] {
            const auto start = std::chrono::steady_clock::now();
            plugin.Dispatch(Vst2::effEditIdle);
            slowestIdle = std::max(slowestIdle, std::chrono::steady_clock::now() - start);
            ++idleCalls;
        };
        Window box = None;
        EXPECT_TRUE(X11Tests::IdleUntil([&] { return (box = FindShownBox(host)) != None; }, idle));
        const int callsWhileShown = idleCalls + 10;
        EXPECT_TRUE(X11Tests::IdleUntil([&] { return idleCalls >= callsWhileShown; }, idle));
        EXPECT_EQ(FindShownBox(host), box) << "the box still waits for the user";
        EXPECT_LE(slowestIdle, std::chrono::milliseconds(20));

        plugin.Dispatch(Vst2::effEditClose);
        EXPECT_TRUE(X11Tests::IdleUntil(
            [&] { return host.GetEditorWindow() == None && FindShownBox(host) == None; }, idle));
        plugin.Unload();
    }
    EXPECT_EQ(CountThreads(), threadsBefore);
}

} // namespace
