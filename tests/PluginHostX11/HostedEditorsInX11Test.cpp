// Installed plug-ins' own editors in a window of ours on a display server: the plug-in makes
// its window inside the X window our layer window gives it, draws there while we pump as a
// host's idle calls do, and takes its window away when the editor closes.
#include <gtest/gtest.h>

#include "Platform/Win32/TestWindow.h"
#include "PlatformX11/HostedEditorPane.h"
#include "PlatformX11/X11TestHost.h"

#include "Platform/Win32/DisplayBackend.h"
#include "Platform/Win32/Messages.h"
#include "Zorvik/Audio/Plugin/IAudioPlugin.h"
#include "Zorvik/Audio/Plugin/IPluginEditor.h"
#include "Zorvik/Audio/VST3Host/CVST3PluginAdapter.h"
#include "Zorvik/Audio/VSTHost/CVSTPluginAdapter.h"

#include <X11/Xutil.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

using namespace Zorvik::Audio;
using Platform::HWND;
using X11Tests::CAdoptedHostWindow;
using X11Tests::CX11TestHost;

// How many colours the window shows, what its children show included.
std::size_t ColoursShownIn(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable)
        return 0;
    XImage* picture = XGetImage(display, window, 0, 0, static_cast<unsigned int>(attributes.width),
                                static_cast<unsigned int>(attributes.height), AllPlanes, ZPixmap);
    if (picture == nullptr)
        return 0;
    std::set<unsigned long> colours;
    for (int y = 0; y < attributes.height; y += 2)
        for (int x = 0; x < attributes.width; x += 2)
            colours.insert(XGetPixel(picture, x, y) & 0xFFFFFF);
    XDestroyImage(picture);
    return colours.size();
}

std::vector<double> ValuesOf(Plugin::IAudioPlugin& plugin)
{
    std::vector<double> values;
    auto& params = plugin.GetAudioProcessor().GetParams();
    for (int i = 0; i < params.GetCount(); ++i)
        values.push_back(params.GetAt(i)->GetValue());
    return values;
}

// Opens the plug-in's editor in a layer window inside a host's X window: the plug-in's one
// window appears in the X window we gave it, at the editor's size, and draws more than one
// colour there; where its controls lie along the middle row, the user's drags across it (XTest)
// turn one, which reaches the plug-in's parameters; after the close none of its windows is left
// in ours.
void ExpectTheEditorShownInOurWindow(Plugin::IAudioPlugin& plugin, int width, int height, bool dragged)
{
    CX11TestHost host(width + 40, height + 40);
    ASSERT_NE(host.GetDisplay(), nullptr) << "runs under a display server (xvfb-run)";
    Display* display = host.GetDisplay();
    Plugin::IPluginEditor* editor = plugin.GetEditor();
    ASSERT_NE(editor, nullptr);
    PlatformTests::CTestWindowClass windowClass("HostedEditorHolder");
    PlatformTests::CWindowLog log;
    CAdoptedHostWindow adopted(host);
    ASSERT_NE(adopted.GetWindow(), nullptr);
    const HWND holder = windowClass.Create(&log, adopted.GetWindow(), Platform::WS_CHILD | Platform::WS_VISIBLE,
                                           Platform::RECT{20, 20, 20 + width, 20 + height});
    const auto id = static_cast<Window>(reinterpret_cast<std::uintptr_t>(Platform::GetNativeWindowId(holder)));
    ASSERT_NE(id, None);
    ASSERT_TRUE(editor->Open(holder));
    const auto idle = [&] {
        Platform::ProcessPendingMessages();
        editor->Idle();
    };
    Window shown = None;
    EXPECT_TRUE(X11Tests::IdleUntil(
        [&] {
            const std::vector<Window> children = host.GetChildren(id);
            shown = children.size() == 1 ? children.front() : None;
            return shown != None && ColoursShownIn(display, shown) > 1;
        },
        idle))
        << "the plug-in's window drew in ours";
    EXPECT_EQ(editor->GetSize(), Zorvik::Core::C2DSize(width, height));
    XWindowAttributes attributes{};
    ASSERT_NE(XGetWindowAttributes(display, shown, &attributes), 0);
    EXPECT_EQ(attributes.width, width);
    EXPECT_EQ(attributes.height, height);
    // Upward drags along the middle row until one turns a control.
    const std::vector<double> before = ValuesOf(plugin);
    const auto settle = [&] {
        for (int i = 0; i < 5; ++i) {
            idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
    bool turned = !dragged;
    for (int x = 40; x < width && !turned; x += 40) {
        host.MovePointer(20 + x, 20 + height / 2);
        settle();
        host.Button(1, true);
        for (int dy = 10; dy <= 40; dy += 10) {
            host.MovePointer(20 + x, 20 + height / 2 - dy);
            settle();
        }
        host.Button(1, false);
        turned = X11Tests::IdleUntil([&] { return ValuesOf(plugin) != before; }, idle, std::chrono::milliseconds(10),
                                     std::chrono::milliseconds(200));
    }
    // A drag that turned one is seen late on a busy machine.
    turned = turned || X11Tests::IdleUntil([&] { return ValuesOf(plugin) != before; }, idle);
    EXPECT_TRUE(turned) << "a drag in the editor changed a parameter";
    editor->Close();
    EXPECT_TRUE(X11Tests::IdleUntil([&] { return host.GetChildren(id).empty(); }, idle)) << "its window went";
    Platform::DestroyWindow(holder);
    Platform::ProcessPendingMessages();
}

TEST(HostedEditorsInX11, ZamCompsVst3EditorShowsInOurWindow)
{
    const char* bundle = "/usr/lib/vst3/ZamComp.vst3";
    if (access(bundle, R_OK) != 0)
        GTEST_SKIP() << bundle << " is not installed";
    const auto classes = VST3Host::CVST3PluginAdapter::ListAudioModuleClasses(bundle);
    ASSERT_FALSE(classes.empty());
    std::unique_ptr<VST3Host::CVST3PluginAdapter> plugin(
        VST3Host::CVST3PluginAdapter::LoadPlugin(bundle, classes.front().first));
    ASSERT_NE(plugin, nullptr);
    ExpectTheEditorShownInOurWindow(*plugin, 800, 107, true);
}

TEST(HostedEditorsInX11, Vst2EditorsShowInOurWindow)
{
    const struct {
        const char* path;
        int width;
        int height;
        bool dragged;
    } cases[] = {{"/usr/lib/vst/ZamComp-vst.so", 800, 107, true},
                 {"/usr/lib/vst/lsp-plugins/compressor-stereo.so", 972, 525, false}};
    for (const auto& row : cases) {
        if (access(row.path, R_OK) != 0) {
            std::printf("%s is not installed\n", row.path);
            continue;
        }
        SCOPED_TRACE(row.path);
        std::unique_ptr<Plugin::IAudioPlugin> plugin(VSTHost::LoadVSTPlugin(row.path, 0));
        ASSERT_NE(plugin, nullptr);
        ExpectTheEditorShownInOurWindow(*plugin, row.width, row.height, row.dragged);
    }
}

} // namespace
