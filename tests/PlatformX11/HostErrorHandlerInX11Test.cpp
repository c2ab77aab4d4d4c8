// Xlib's error handler belongs to the process, and a host swaps it on its own thread whenever it
// likes (old = XSetErrorHandler(mine); ...; XSetErrorHandler(old)). The errors of our
// connections are taken on those connections alone: every error of the host's connection reaches
// the handler the host has in at that moment, none of ours does, and the host's stays in.
#include <gtest/gtest.h>

#include "ColouredEditor.h"
#include "HostedEffect.h"
#include "X11TestHost.h"

#include "ZorvikExt/VSTPlugin/VSTPlugEditor.h"

#include "Platform/Backends/X11/CX11ErrorTrap.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

namespace Vst2 = Platform::Vst2;
using Platform::X11::CX11ErrorTrap;
using X11Tests::CColouredEditor;
using X11Tests::CHostedEffect;
using X11Tests::CX11TestHost;

// What the host's two handlers saw: the errors of the host's connection, and those of any other.
Display* swappingHostDisplay = nullptr;
std::atomic<int> hostErrorsSeen{0};
std::atomic<int> otherErrorsSeen{0};

int CountError(Display* display, XErrorEvent*)
{
    ++(display == swappingHostDisplay ? hostErrorsSeen : otherErrorsSeen);
    return 0;
}

// The handler the host puts in for a moment: another function, so that the one left in tells.
int CountErrorForAMoment(Display* display, XErrorEvent* error)
{
    return CountError(display, error);
}

XErrorHandler GetProcessErrorHandler()
{
    const XErrorHandler current = XSetErrorHandler(nullptr);
    XSetErrorHandler(current);
    return current;
}

// A window id that no longer names a window: every request on it is a BadWindow error.
Window MakeVanishedWindow(Display* display)
{
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(display, window);
    XSync(display, False);
    return window;
}

// The host's side: its connection, its handler in for the whole test, and the idle calls that
// swap it and provoke an error on its connection, one under each handler.
class CSwappingHost {
public:
    explicit CSwappingHost(Display* display) : m_display(display)
    {
        swappingHostDisplay = display;
        hostErrorsSeen = 0;
        otherErrorsSeen = 0;
        m_before = XSetErrorHandler(&CountError);
        m_vanished = MakeVanishedWindow(display);
    }
    ~CSwappingHost()
    {
        XSetErrorHandler(m_before);
        swappingHostDisplay = nullptr;
    }
    CSwappingHost(const CSwappingHost&) = delete;
    CSwappingHost& operator=(const CSwappingHost&) = delete;

    void Idle()
    {
        Provoke();
        const XErrorHandler old = XSetErrorHandler(&CountErrorForAMoment);
        Provoke();
        XSetErrorHandler(old);
    }
    int GetProvoked() const { return m_provoked; }

private:
    void Provoke()
    {
        XMapWindow(m_display, m_vanished);
        XSync(m_display, False);
        ++m_provoked;
    }

    Display* m_display;
    XErrorHandler m_before = nullptr;
    Window m_vanished = None;
    int m_provoked = 0;
};

// A thread of ours traps its requests on windows that vanished, on its own connection, while the
// host's thread swaps the handler and provokes errors on its own; an error of ours that no trap
// awaits is dropped too, never the host's to see.
TEST(HostErrorHandlerInX11, TheHostsSwapsOfItsHandlerNeitherLoseItsErrorsNorSeeOurs)
{
    CX11TestHost host(40, 30);
    ASSERT_NE(host.GetDisplay(), nullptr) << "runs under a display server (xvfb-run)";
    Display* ours = XOpenDisplay(nullptr);
    ASSERT_NE(ours, nullptr);
    CX11ErrorTrap::Watch(ours);
    const Window ourVanished = MakeVanishedWindow(ours);
    {
        CSwappingHost swapping(host.GetDisplay());
        constexpr int kRounds = 200;
        std::atomic<bool> done{false};
        int trapped = 0;
        int named = 0;
        std::thread editor([&] {
            for (int round = 0; round < kRounds; ++round) {
                CX11ErrorTrap trap(ours);
                XMapWindow(ours, ourVanished);
                XSync(ours, False);
                trapped += trap.GetErrorCount();
                for (XID window : trap.TakeVanishedWindows())
                    named += window == ourVanished ? 1 : 0;
            }
            done = true;
        });
        while (!done)
            swapping.Idle();
        editor.join();
        swapping.Idle();
        EXPECT_EQ(trapped, kRounds);
        EXPECT_EQ(named, kRounds);

        XMapWindow(ours, ourVanished);
        XSync(ours, False);
        EXPECT_EQ(hostErrorsSeen, swapping.GetProvoked());
        EXPECT_EQ(otherErrorsSeen, 0);
        EXPECT_EQ(GetProcessErrorHandler(), &CountError) << "the host's handler stays in";
    }
    XCloseDisplay(ours);
}

// The editor, repainting all the time, on the module's editor thread; its X window destroyed
// under it while the host holds the server, then the host's window.
class CRepaintingEditor : public CColouredEditor {
public:
    CRepaintingEditor()
    {
        auto paint = log.handler;
        log.handler = [paint](Platform::HWND hwnd, Platform::UINT message, Platform::WPARAM wParam,
                              Platform::LPARAM lParam, Platform::LRESULT& answer) {
            if (message == Platform::WM_TIMER)
                Platform::InvalidateRect(hwnd, nullptr, false);
            return paint(hwnd, message, wParam, lParam, answer);
        };
    }
    bool Open(Platform::HWND parent) override
    {
        return CColouredEditor::Open(parent) && Platform::SetTimer(window, 1, 5, nullptr) != 0;
    }
};

TEST(HostErrorHandlerInX11, AnEditorWhoseWindowsVanishShowsTheSwappingHostNoErrorOfOursAndLosesNoneOfItsOwn)
{
    CX11TestHost host(400, 300);
    ASSERT_NE(host.GetDisplay(), nullptr) << "runs under a display server (xvfb-run)";
    Display* display = host.GetDisplay();
    CHostedEffect effect;
    CRepaintingEditor gui;
    effect.setEditor(new ZorvikExt::VSTPlugin::VSTPlugEditor(&effect, &gui));
    {
        CSwappingHost swapping(display);
        const auto idle = [&] {
            effect.Dispatch(Vst2::effEditIdle);
            swapping.Idle();
        };
        const auto idleUntil = [&](const std::function<bool()>& condition) {
            return X11Tests::IdleUntil(condition, idle, std::chrono::milliseconds(2));
        };
        for (int round = 0; round < 2; ++round) {
            const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 400, 300, 0, 0, 0);
            XMapWindow(display, window);
            XSync(display, False);
            ASSERT_EQ(effect.Dispatch(Vst2::effEditOpen, 0, reinterpret_cast<void*>(window)), 1);
            Window editor = None;
            ASSERT_TRUE(idleUntil([&] {
                const std::vector<Window> children = host.GetChildren(window);
                editor = children.empty() ? None : children.front();
                return host.GetPixel(editor, 10, 10) == 0xFF0000;
            }));
            for (int click = 0; click < 3; ++click) {
                host.ClickIn(editor, 100 + 100 * click, 150);
                idle();
            }
            // Our requests wait while the host holds the server, and meet the window gone.
            XGrabServer(display);
            XDestroyWindow(display, editor);
            XSync(display, False);
            for (int turn = 0; turn < 5; ++turn)
                idle();
            XUngrabServer(display);
            XSync(display, False);
            for (int turn = 0; turn < 5; ++turn)
                idle();
            XDestroyWindow(display, window);
            XSync(display, False);
            for (int turn = 0; turn < 5; ++turn)
                idle();
            effect.Dispatch(Vst2::effEditClose);
            for (int turn = 0; turn < 5; ++turn)
                idle();
        }
        EXPECT_EQ(hostErrorsSeen, swapping.GetProvoked());
        EXPECT_EQ(otherErrorsSeen, 0);
        EXPECT_EQ(GetProcessErrorHandler(), &CountError) << "the host's handler stays in";
    }
    effect.setEditor(nullptr);
}

} // namespace
