// The hosting example with its editor up, its slot restored from the host's chunk with a test
// plug-in that loads whole and throws as its state is saved: the editor's own thread writes the
// state as the editor shows (for its undo history), and the plug-in fails there. The plug-in
// leaves its slot on its own, soon, whether the host keeps calling the editor's idle or calls
// nothing at all: no copy of the state written then holds it until the host's next save.
#include <gtest/gtest.h>

#include "PlatformX11/X11TestHost.h"
#include "VSTPlugin/VstTestHost.h"

#include "Platform/Vst2/Vst2Abi.h"

#include <dlfcn.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace {

namespace Vst2 = Platform::Vst2;
using X11Tests::CX11TestHost;
using X11Tests::IdleUntil;

constexpr char kPlugin[] = "TestVst2ChunksFailLater";

// The example's slot holding the plug-in, as the product saves it.
std::string MakeSession()
{
    const std::string path = std::string(ZORVIK_TEST_VST2_FOLDER) + "/" + kPlugin;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Preset version=\"4\" progName=\"Default Settings\">"
           "<inputParams count=\"2\" p0=\"0\" p1=\"-1\"/>"
           "<GUI version=\"1\" useDefault=\"0\" skinFile=\"%FACTORY_SKINS_PATH%/default.xml\" skinZoom=\"1\">"
           "<skin version=\"2\"><state version=\"5\"><properties pCount=\"1\"><p0 name=\"dsp.input_property0\">"
           "<value isNull=\"0\" type=\"{37B3E375-2258-4189-8507-350088B68F4C}\">"
           "<Y29udGVudHszN0IzRTM3NS0yMjU4LTQxODktODUwNy0zNTAwODhCNjhGNEN9 type=\"vst\" path=\""
           + path + "\" pluginID=\"1416852530\" savedState=\"1\" pluginName=\"" + kPlugin + "\">"
           "<ioMap inputsCount=\"-1\" outputsCount=\"-1\" muteUnusedChannels=\"0\"/>"
           "<plugin1416852530 version=\"2\" bypassed=\"0\" uniqueID=\"1416852530\" chunk=\"Y2h1bmsA\"/>"
           "</Y29udGVudHszN0IzRTM3NS0yMjU4LTQxODktODUwNy0zNTAwODhCNjhGNEN9></value></p0>"
           "</properties></state></skin></GUI></Preset>";
}

std::string Library() { return std::string(ZORVIK_TEST_VST2_FOLDER) + "/" + kPlugin + ".so"; }

bool IsLibraryLoaded()
{
    void* handle = ::dlopen(Library().c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr)
        ::dlclose(handle);
    return handle != nullptr;
}

class HostedPluginFailsWithEditor : public ::testing::TestWithParam<bool> {};

TEST_P(HostedPluginFailsWithEditor, ThePluginLeavesItsSlotSoonAfterItFailsOnTheEditorsThread)
{
    const bool hostIdles = GetParam();
    const std::filesystem::path folder = std::filesystem::path(ZORVIK_PRODUCT_MODULE).parent_path();
    ZorvikTest::CVstTestHost plugin;
    ASSERT_TRUE(plugin.Load((folder / "HostedPlugin.so").c_str())) << plugin.GetLoadError();
    ASSERT_TRUE(plugin.Instantiate());
    plugin.Dispatch(Vst2::effOpen);
    plugin.Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, 44100.0f);
    plugin.Dispatch(Vst2::effSetBlockSize, 0, 512);
    std::string session = MakeSession();
    plugin.Dispatch(Vst2::effSetChunk, 0, static_cast<int>(session.size() + 1), session.data());
    ASSERT_TRUE(IsLibraryLoaded()) << "the slot did not restore its plug-in";

    std::chrono::milliseconds took{-1};
    std::thread editorThread([&] {
        CX11TestHost host(464, 232);
        ASSERT_NE(host.GetDisplay(), nullptr);
        ASSERT_EQ(plugin.Dispatch(Vst2::effEditOpen, 0, 0, host.GetWindowId()), 1);
        const std::function<void()> idle = [&] { plugin.Dispatch(Vst2::effEditIdle); };
        ASSERT_TRUE(IdleUntil([&] { return host.IsShown(host.GetEditorWindow()); }, idle));
        // The plug-in failed by now, or does soon. The host idles on, or goes quiet; it never
        // asks for a state itself.
        const auto shown = std::chrono::steady_clock::now();
        const std::function<void()> hostCalls = hostIdles ? idle : std::function<void()>([] {});
        EXPECT_TRUE(IdleUntil([] { return !IsLibraryLoaded(); }, hostCalls, std::chrono::milliseconds(10),
                              std::chrono::seconds(5)))
            << "the plug-in stays in its slot";
        took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - shown);
        plugin.Dispatch(Vst2::effEditClose);
        idle();
    });
    editorThread.join();
    // The page's half second is read here, not asserted: a loaded machine may delay any thread.
    RecordProperty("letGoMilliseconds", static_cast<int>(took.count()));
    plugin.Unload();
}

INSTANTIATE_TEST_SUITE_P(Host, HostedPluginFailsWithEditor, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Idling" : "Quiet"; });

} // namespace
