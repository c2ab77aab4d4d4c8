// The product's module in a plain host that keeps the keyboard in its own window, as plain Xlib
// and Qt hosts do, with no window manager and under openbox, its core shared with a busy loop: a
// box the editor shows takes the keyboard, and the Return that answers it, held past its
// auto-repeat or with another key typed meanwhile, never reaches the host; the other key reaches
// it whole, and the keys typed once the box went reach it too.
#include <gtest/gtest.h>

#include "BrokenSkinModule.h"
#include "PlatformX11/OpenboxProcess.h"
#include "PlatformX11/X11TestHost.h"
#include "ProductEditor/GainEditorLayout.h"
#include "VSTPlugin/VstTestHost.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using ProductX11Tests::CBrokenSkinModule;
using X11Tests::CX11TestHost;
using X11Tests::IdleUntil;
using ZorvikTest::CVstTestHost;

// The calling thread kept to the core it runs on, with the threads it starts meanwhile (the
// editor's), and a thread spinning there beside them until the object goes.
class CBusyCore {
public:
    CBusyCore()
    {
        sched_getaffinity(0, sizeof m_before, &m_before);
        cpu_set_t core;
        CPU_ZERO(&core);
        const int current = sched_getcpu();
        CPU_SET(current >= 0 ? current : 0, &core);
        sched_setaffinity(0, sizeof core, &core);
        m_spinner = std::thread([this] {
            while (!m_stop.load(std::memory_order_relaxed)) {
            }
        });
    }
    ~CBusyCore()
    {
        m_stop = true;
        m_spinner.join();
        sched_setaffinity(0, sizeof m_before, &m_before);
    }
    CBusyCore(const CBusyCore&) = delete;
    CBusyCore& operator=(const CBusyCore&) = delete;

private:
    cpu_set_t m_before{};
    std::atomic<bool> m_stop{false};
    std::thread m_spinner;
};

// The window with the server's keyboard focus; None when the focus follows the pointer.
Window FindFocus(Display* display)
{
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display, &focus, &revertTo);
    return focus == PointerRoot ? None : focus;
}

// The keys the host's window got since the last look: the Return's events, and the presses and
// releases of "a".
struct CHostKeys {
    int returns = 0;
    int nextPresses = 0;
    int nextReleases = 0;

    void Take(CX11TestHost& host)
    {
        Display* display = host.GetDisplay();
        XSync(display, False);
        XEvent event;
        while (XCheckWindowEvent(display, host.GetWindow(), KeyPressMask | KeyReleaseMask, &event)) {
            const KeySym symbol = XLookupKeysym(&event.xkey, 0);
            returns += symbol == XK_Return;
            nextPresses += symbol == XK_a && event.type == KeyPress;
            nextReleases += symbol == XK_a && event.type == KeyRelease;
        }
    }
};

enum class EBox { FailingSkin, FineEdit };

// The user answers the editor's box with Return, held for 1.2 s (past the server's auto-repeat,
// 660 ms) or released after "a" was typed, then answers the skin chooser that follows a failing
// skin's box with Escape; each box and chooser is looked for where the keyboard is, never given
// it. Then the keyboard is back on the host's window, and "a" typed there reaches it. A host that
// gives its window the keyboard once more after the box took it (as hosts do once they show
// their window) finds the box taking it back.
void AnswerWithReturn(CX11TestHost& host, const std::function<void()>& idle, EBox box, bool nextKeyFirst,
                      bool hostRefocuses)
{
    Display* display = host.GetDisplay();
    const Window hostWindow = host.GetWindow();
    Window shown = None;
    ASSERT_TRUE(IdleUntil([&] {
        shown = FindFocus(display);
        return shown != None && shown != hostWindow && host.IsShown(shown)
            && (box == EBox::FineEdit || host.GetTitle(shown) == "BRENZ Loading Error");
    }, idle)) << "the box takes the keyboard; the focus is on " << FindFocus(display) << " \"" << host.GetTitle(FindFocus(display))
              << "\", the host's window is " << hostWindow;
    if (hostRefocuses) {
        host.HoldKeyboardFocus();
        ASSERT_TRUE(IdleUntil([&] { return FindFocus(display) == shown; }, idle))
            << "the box takes the keyboard back from the host's window";
    }
    host.Key(XK_Return, true);
    EXPECT_TRUE(IdleUntil([&] { return !host.IsShown(shown); }, idle)) << "Return answers the box";
    if (nextKeyFirst) {
        ASSERT_TRUE(IdleUntil([&] { return FindFocus(display) == hostWindow; }, idle));
        host.TypeKey(XK_a);
    } else {
        const auto released = std::chrono::steady_clock::now() + std::chrono::milliseconds(1200);
        IdleUntil([&] { return std::chrono::steady_clock::now() >= released; }, idle);
    }
    host.Key(XK_Return, false);
    if (box == EBox::FailingSkin) {
        Window chooser = None;
        ASSERT_TRUE(IdleUntil([&] {
            chooser = FindFocus(display);
            return chooser != None && host.GetTitle(chooser).rfind("Choose", 0) == 0;
        }, idle)) << "the chooser takes the keyboard, and the held Return left it alone";
        host.TypeKey(XK_Escape);
        EXPECT_TRUE(IdleUntil([&] { return !host.IsShown(chooser); }, idle)) << "Escape answers the chooser";
    }
    EXPECT_TRUE(IdleUntil([&] { return FindFocus(display) == hostWindow; }, idle))
        << "the keyboard goes back to the host's window";
    // Over the editor, where a key the editor does not read goes on to the host's window.
    host.MovePointerIn(hostWindow, 10, 10);
    if (!nextKeyFirst)
        host.TypeKey(XK_a);
}

TEST(EditorBoxKeysInX11Host, TheReturnThatAnswersABoxNeverReachesTheHostAndTheNextKeyDoes)
{
    const X11Tests::CQuietHostErrors handler;
    const std::unique_ptr<Display, int (*)(Display*)> watcher(XOpenDisplay(nullptr), &XCloseDisplay);
    ASSERT_NE(watcher, nullptr);
    const CBrokenSkinModule broken;
    struct Case {
        const char* what;
        EBox box;
        bool nextKeyFirst;
        bool hostRefocuses;
    };
    const Case cases[] = {
        {"the failing skin's box, Return held", EBox::FailingSkin, false, false},
        {"the failing skin's box, the host's window given the keyboard again", EBox::FailingSkin, false, true},
        {"the fine-edit box, Return held", EBox::FineEdit, false, false},
        {"the fine-edit box, a key typed while Return is down", EBox::FineEdit, true, false},
    };
    for (const bool managed : {false, true}) {
        std::unique_ptr<X11Tests::COpenboxProcess> openbox;
        if (managed) {
            openbox = std::make_unique<X11Tests::COpenboxProcess>(watcher.get());
            if (!openbox->IsRunning())
                continue;
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(managed ? "openbox, " : "no window manager, ") + c.what);
            const CBusyCore busy;
            CVstTestHost plugin;
            ASSERT_TRUE(plugin.Load(c.box == EBox::FailingSkin ? broken.GetPath().c_str() : ZORVIK_PRODUCT_MODULE));
            ASSERT_TRUE(plugin.Instantiate());
            plugin.Dispatch(Vst2::effOpen);
            CX11TestHost host(GainEditorLayout::kWidth, GainEditorLayout::kHeight);
            ASSERT_NE(host.GetDisplay(), nullptr);
            const auto idle = [&] { plugin.Dispatch(Vst2::effEditIdle); };
            if (managed) {
                ASSERT_TRUE(IdleUntil([&] {
                    return X11Tests::FindManagedClient(host.GetDisplay(), {}, [&](Window window) {
                        return window == host.GetWindow();
                    }) != None;
                }, idle));
            }
            host.HoldKeyboardFocus();
            ASSERT_EQ(plugin.Dispatch(Vst2::effEditOpen, 0, 0, host.GetWindowId()), 1);
            if (c.box == EBox::FineEdit) {
                ASSERT_TRUE(IdleUntil([&] { return host.IsShown(host.GetEditorWindow()); }, idle));
                // Once the manager took the host's window for the active one: until then it takes
                // a click there to activate the window, and the double click may lose a press.
                if (managed) {
                    ASSERT_TRUE(IdleUntil([&] { return X11Tests::ReadActiveWindow(host.GetDisplay()) == host.GetWindow(); },
                                          idle));
                }
                // A double click on the knob edits its value in place.
                host.DoubleClickIn(host.GetEditorWindow(), GainEditorLayout::kKnobCentreX, GainEditorLayout::kKnobCentreY);
            }
            AnswerWithReturn(host, idle, c.box, c.nextKeyFirst, c.hostRefocuses);
            CHostKeys keys;
            EXPECT_TRUE(IdleUntil([&] {
                keys.Take(host);
                return keys.nextReleases > 0;
            }, idle)) << "the next key reaches the host";
            keys.Take(host);
            EXPECT_EQ(keys.returns, 0) << "no press, repeat or release of the box's Return";
            EXPECT_EQ(keys.nextPresses, 1);
            EXPECT_EQ(keys.nextReleases, 1);
            plugin.Dispatch(Vst2::effEditClose);
            idle();
            plugin.Unload();
            // The next row's host window may get this one's id: it is made once the manager let
            // this one go, else the manager's work on the old window meets the new one.
            const Window gone = host.GetWindow();
            host.DestroyWindow();
            if (managed) {
                EXPECT_TRUE(IdleUntil([&] {
                    const std::vector<Window> clients = X11Tests::ReadClientStacking(watcher.get());
                    return std::find(clients.begin(), clients.end(), gone) == clients.end();
                }, [] {}));
            }
        }
    }
}

} // namespace
