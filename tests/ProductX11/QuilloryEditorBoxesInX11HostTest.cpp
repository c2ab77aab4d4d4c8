// The product's module with a skin that fails to load, in a host that calls it as Linux hosts
// do: the editor's boxes wait for the user on the module's own thread, never on the host's.
#include <gtest/gtest.h>

#include "PlatformX11/X11TestHost.h"
#include "TempFolder.h"
#include "VSTPlugin/VstTestHost.h"

#include <chrono>
#include <cstdlib>
#include <X11/keysym.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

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

// What the user answered while an editor opened: each box with Return, each skin chooser with
// Escape (Cancel), the keyboard given to it as a window manager would. Done once nothing more
// came for a second and the editor's window is shown; then the picture of the editor's window.
struct CAnswered {
    int boxes = 0;
    int choosers = 0;
};

CAnswered AnswerUntilSettled(CX11TestHost& host, const std::function<void()>& idle)
{
    CAnswered answered;
    int still = 0;
    X11Tests::IdleUntil([&] {
        const Window shown = FindShownBox(host);
        if (shown == None)
            return host.IsShown(host.GetEditorWindow()) && ++still >= 50;
        still = 0;
        const bool chooser = host.GetTitle(shown).rfind("Choose", 0) == 0;
        ++(chooser ? answered.choosers : answered.boxes);
        XSetInputFocus(host.GetDisplay(), shown, RevertToPointerRoot, CurrentTime);
        host.TypeKey(chooser ? XK_Escape : XK_Return);
        // Looked for among the shown windows: the window itself may be gone.
        EXPECT_TRUE(X11Tests::IdleUntil(
            [&] { return host.FindShownTopLevelWindow([&](Window window) { return window == shown; }) == None; },
            idle));
        return false;
    }, idle);
    return answered;
}

// Whether the editor's window shows the plain panel that says the skin failed: its light grey
// below the text, inside the host's window.
bool ShowsTheFailurePanel(const CX11TestHost& host)
{
    return host.GetPixel(host.GetEditorWindow(), 100, 120) == 0xF0F0F0;
}

// A skin that fails tells the user once: one box at the first opening, then the chooser, whose
// Cancel keeps the failure panel (the fallback is the same skin); the second opening shows the
// panel alone. A host handing back a state (a session restored) gets the panel without a box.
TEST(QuilloryEditorBoxesInX11Host, AFailingSkinAsksOnceAndNeverWhenTheHostRestoresASession)
{
    CBrokenSkinModule module;
    for (const bool restored : {false, true}) {
        SCOPED_TRACE(restored ? "session restored" : "opened by the user");
        CVstTestHost plugin;
        ASSERT_TRUE(plugin.Load(module.GetPath().c_str()));
        ASSERT_TRUE(plugin.Instantiate());
        plugin.Dispatch(Vst2::effOpen);
        if (restored) {
            void* data = nullptr;
            const auto size = plugin.Dispatch(Vst2::effGetChunk, 0, 0, &data);
            ASSERT_GT(size, 0);
            const std::vector<char> chunk(static_cast<char*>(data), static_cast<char*>(data) + size);
            plugin.Dispatch(Vst2::effSetChunk, 0, size, const_cast<char*>(chunk.data()));
        }
        CX11TestHost host(200, 150);
        ASSERT_NE(host.GetDisplay(), nullptr);
        auto idle = [&] { plugin.Dispatch(Vst2::effEditIdle); };
        CAnswered total;
        for (int opening = 0; opening < 2; ++opening) {
            ASSERT_EQ(plugin.Dispatch(Vst2::effEditOpen, 0, 0, host.GetWindowId()), 1);
            const CAnswered answered = AnswerUntilSettled(host, idle);
            EXPECT_TRUE(ShowsTheFailurePanel(host)) << "opening " << opening;
            total.boxes += answered.boxes;
            total.choosers += answered.choosers;
            plugin.Dispatch(Vst2::effEditClose);
            idle();
        }
        EXPECT_EQ(total.boxes, restored ? 0 : 1);
        EXPECT_EQ(total.choosers, restored ? 0 : 1);
        plugin.Unload();
    }
}

} // namespace
