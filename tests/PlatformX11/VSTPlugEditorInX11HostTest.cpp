// The editor wrapper in a host that calls it as Linux hosts do: the effect built on one thread,
// the editor opened, idled every few milliseconds and closed from another one that has its own
// connection to the display; the host's window a plain X window.
#include <gtest/gtest.h>

#include "ColouredEditor.h"
#include "HostedEffect.h"
#include "X11TestHost.h"

#include "ZorvikExt/VSTPlugin/VSTPlugEditor.h"

#include "Platform/System/Threads.h"
#include "Platform/Win32/WindowGeometry.h"

#include <X11/keysym.h>

#include <thread>

namespace {

namespace Vst2 = Platform::Vst2;
using namespace PlatformTests;
using X11Tests::CX11TestHost;
using X11Tests::PumpUntil;
using X11Tests::CHostedEffect;
using X11Tests::CColouredEditor;

bool Received(CWindowLog& log, UINT message)
{
    for (const CReceived& r : log.GetReceived())
        if (r.message == message)
            return true;
    return false;
}

TEST(VSTPlugEditorInX11Host, EditorThreadOfTheHostOpensIdlesAndClosesTheEditorWhoseWindowsLiveOnAThreadOfTheModule)
{
    CHostedEffect effect;
    CColouredEditor gui;
    auto* editor = new ZorvikExt::VSTPlugin::VSTPlugEditor(&effect, &gui);
    effect.setEditor(editor);

    std::thread editorThread([&] {
        CX11TestHost host(640, 480);
        ASSERT_NE(host.GetDisplay(), nullptr);
        auto idle = [&] { effect.Dispatch(Vst2::effEditIdle); };
        // The host's Display* in value is ignored: the editor uses its own connection.
        ASSERT_TRUE(effect.OpenEditorIn(host));
        const Platform::DWORD windowsThread = Platform::GetWindowThreadProcessId(editor->GetDummyWindow(), nullptr);
        EXPECT_NE(windowsThread, 0u);
        EXPECT_NE(windowsThread, Platform::GetCurrentThreadId()) << "the editor's windows live on a thread of its own";
        EXPECT_EQ(Platform::GetWindowThreadProcessId(gui.window, nullptr), windowsThread);

        Window shown = None;
        ASSERT_TRUE(PumpUntil(
            [&] {
                shown = host.GetEditorWindow();
                return host.GetPixel(shown, 10, 10) == 0xFF0000 && host.GetPixel(shown, 390, 290) == 0x0000FF;
            },
            idle));
        RECT client;
        ASSERT_TRUE(GetClientRect(GetParent(gui.window), &client));
        EXPECT_TRUE(PumpUntil([&] { return GetClientRect(GetParent(gui.window), &client) && client.right == 400; }, idle))
            << "the adopted window follows the host's resize";

        host.Click(30, 40);
        EXPECT_TRUE(PumpUntil([&] { return Received(gui.log, WM_LBUTTONUP); }, idle));

        effect.Dispatch(Vst2::effEditClose);
        EXPECT_FALSE(IsWindow(gui.window));
        EXPECT_EQ(host.GetEditorWindow(), None);
    });
    editorThread.join();
    effect.setEditor(nullptr);
}

TEST(VSTPlugEditorInX11Host, HostDestroyingItsWindowBeforeClosingLeavesNoEditorWindowBehind)
{
    CHostedEffect effect;
    CColouredEditor gui;
    effect.setEditor(new ZorvikExt::VSTPlugin::VSTPlugEditor(&effect, &gui));
    std::thread editorThread([&] {
        CX11TestHost host(400, 300);
        ASSERT_EQ(effect.Dispatch(Vst2::effEditOpen, 0, host.GetWindowId()), 1);
        auto idle = [&] { effect.Dispatch(Vst2::effEditIdle); };
        ASSERT_TRUE(PumpUntil([&] { return host.GetPixel(host.GetEditorWindow(), 10, 10) == 0xFF0000; }, idle));
        const HWND window = gui.window;
        host.DestroyWindow();
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); }, idle));
        EXPECT_TRUE(Received(gui.log, WM_DESTROY));
        effect.Dispatch(Vst2::effEditClose);
        idle();
    });
    editorThread.join();
    effect.setEditor(nullptr);
}

TEST(VSTPlugEditorInX11Host, WithoutADisplayOpenAnswersFalse)
{
    CHostedEffect effect;
    CColouredEditor gui;
    effect.setEditor(new ZorvikExt::VSTPlugin::VSTPlugEditor(&effect, &gui));
    const std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    ::setenv("DISPLAY", ":9999", 1);
    EXPECT_EQ(effect.Dispatch(Vst2::effEditOpen, 0, reinterpret_cast<void*>(std::uintptr_t{0x400001})), 0);
    ::setenv("DISPLAY", display.c_str(), 1);
    effect.setEditor(nullptr);
}

} // namespace
