// The product's module in a plain host that keeps the keyboard in its own window, as plain Xlib
// and Qt hosts do, with no window manager and under openbox, its core shared with a busy loop: a
// box the editor shows takes the keyboard, and the Return that answers it, held past its
// auto-repeat or with another key typed meanwhile, never reaches the host; the other key reaches
// it whole, and the keys typed once the box went reach it too. The keyboard and the keys stay
// with another program the user types in, and with the host's window the user clicked.
#include <gtest/gtest.h>

#include "BrokenSkinModule.h"
#include "EditorMenusInX11Host.h"
#include "PlatformX11/HostGroupWindows.h"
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
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using ProductX11Tests::CBrokenSkinModule;
using ProductX11Tests::IsOwnedByTheHostsWindow;
using X11Tests::CX11TestHost;
using X11Tests::FindFocus;
using X11Tests::IdleUntil;
using X11Tests::SettledPicture;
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

// The editor's box that has the keyboard: a shown window of the host's window's; None while the
// keyboard is elsewhere. The root's is no box: the server gives the root the keyboard of a window
// that went (an earlier row's).
Window FindFocusedBox(const CX11TestHost& host)
{
    const Window focus = FindFocus(host.GetDisplay());
    return focus != None && host.IsShown(focus) && IsOwnedByTheHostsWindow(host, focus) ? focus : None;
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

// What the host does once the box took the keyboard.
enum class EHostAct {
    Nothing,
    // Gives its window the keyboard again.
    TakesKeyboard,
    // Shows its window, mapped at 1x1 before the open, as Qt shows a window: sized, stamped with a
    // user time of now, raised, and asked to be activated (set the keyboard itself without a window
    // manager). No act of the user's.
    ShowsAndActivates,
};

void ShowAndActivateAsQtDoes(CX11TestHost& host, bool managed)
{
    Display* display = host.GetDisplay();
    const Window window = host.GetWindow();
    XResizeWindow(display, window, GainEditorLayout::kWidth, GainEditorLayout::kHeight);
    const Time time = X11Tests::StampUserTimeNow(display, window);
    XRaiseWindow(display, window);
    if (managed)
        X11Tests::AskActivation(display, window, 1, time);
    else
        XSetInputFocus(display, window, RevertToParent, time);
    XSync(display, False);
}

// The user answers the editor's box with Return, held for 1.2 s (past the server's auto-repeat,
// 660 ms) or released after "a" was typed, then answers the skin chooser that follows a failing
// skin's box with Escape; each box and chooser is looked for where the keyboard is, never given
// it. Then the keyboard is back on the host's window, and "a" typed there reaches it. A host that
// gives its window the keyboard once more after the box took it (as hosts do once they show
// their window), or shows and activates its window as Qt does, finds the box taking it back.
void AnswerWithReturn(CX11TestHost& host, const std::function<void()>& idle, EBox box, bool nextKeyFirst,
                      EHostAct hostAct, bool managed)
{
    Display* display = host.GetDisplay();
    const Window hostWindow = host.GetWindow();
    Window shown = None;
    ASSERT_TRUE(IdleUntil([&] {
        shown = FindFocusedBox(host);
        return shown != None && (box == EBox::FineEdit || host.GetTitle(shown) == "BRENZ Loading Error");
    }, idle)) << "the box takes the keyboard; the focus is on " << FindFocus(display) << " \"" << host.GetTitle(FindFocus(display))
              << "\", the host's window is " << hostWindow;
    if (hostAct == EHostAct::TakesKeyboard) {
        host.HoldKeyboardFocus();
        ASSERT_TRUE(IdleUntil([&] { return FindFocus(display) == shown; }, idle))
            << "the box takes the keyboard back from the host's window";
    } else if (hostAct == EHostAct::ShowsAndActivates) {
        ShowAndActivateAsQtDoes(host, managed);
        // A second later the window manager has long acted on the host's request.
        const auto later = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        IdleUntil([&] { return std::chrono::steady_clock::now() >= later; }, idle);
        ASSERT_TRUE(IdleUntil([&] { return FindFocus(display) == shown; }, idle))
            << "the box takes the keyboard back from the host's window activated without a user's act; the focus is on "
            << FindFocus(display);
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
        EHostAct hostAct;
    };
    const Case cases[] = {
        {"the failing skin's box, Return held", EBox::FailingSkin, false, EHostAct::Nothing},
        {"the failing skin's box, the host's window given the keyboard again", EBox::FailingSkin, false,
         EHostAct::TakesKeyboard},
        {"the failing skin's box, the host's 1x1 window shown and activated as Qt does", EBox::FailingSkin, false,
         EHostAct::ShowsAndActivates},
        {"the fine-edit box, Return held", EBox::FineEdit, false, EHostAct::Nothing},
        {"the fine-edit box, a key typed while Return is down", EBox::FineEdit, true, EHostAct::Nothing},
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
            if (c.hostAct == EHostAct::ShowsAndActivates) {
                XResizeWindow(host.GetDisplay(), host.GetWindow(), 1, 1);
                XSync(host.GetDisplay(), False);
            }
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
            AnswerWithReturn(host, idle, c.box, c.nextKeyFirst, c.hostAct, managed);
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

// Another program on the display, beside the host's window: a plain window of a connection of
// its own that reads keys and tells, as toolkits do, the time of the user's last action in it.
class COtherProgram {
public:
    COtherProgram() : m_display(XOpenDisplay(nullptr))
    {
        if (m_display == nullptr)
            return;
        const int screen = DefaultScreen(m_display);
        m_window = XCreateSimpleWindow(m_display, RootWindow(m_display, screen), kX, kY, 300, 200, 0, 0,
                                       WhitePixel(m_display, screen));
        XSizeHints hints{};
        hints.flags = USPosition;
        hints.x = kX;
        hints.y = kY;
        XSetWMNormalHints(m_display, m_window, &hints);
        XSelectInput(m_display, m_window, KeyPressMask | KeyReleaseMask | PropertyChangeMask);
        XMapWindow(m_display, m_window);
        XSync(m_display, False);
    }
    ~COtherProgram()
    {
        if (m_display == nullptr)
            return;
        XDestroyWindow(m_display, m_window);
        XCloseDisplay(m_display);
    }
    COtherProgram(const COtherProgram&) = delete;
    COtherProgram& operator=(const COtherProgram&) = delete;

    Window GetWindow() const { return m_window; }
    bool IsShown() const
    {
        XWindowAttributes attributes;
        return XGetWindowAttributes(m_display, m_window, &attributes) != 0 && attributes.map_state == IsViewable;
    }

    // The user started typing here: the keyboard set here, the user time the server's now.
    void TakeKeyboard()
    {
        X11Tests::StampUserTimeNow(m_display, m_window);
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
        XSync(m_display, False);
    }

    // The presses and releases of the key that came here since the last look.
    std::pair<int, int> TakeKeys(KeySym symbol)
    {
        XSync(m_display, False);
        XEvent event;
        while (XCheckWindowEvent(m_display, m_window, KeyPressMask | KeyReleaseMask, &event)) {
            auto& [presses, releases] = m_keys[XLookupKeysym(&event.xkey, 0)];
            ++(event.type == KeyPress ? presses : releases);
        }
        return m_keys[symbol];
    }

    static constexpr int kX = 700;
    static constexpr int kY = 300;

private:
    Display* m_display;
    Window m_window = None;
    std::map<KeySym, std::pair<int, int>> m_keys;
};

// The shown client window of ours whose title starts so; None while there is none.
Window FindShownBox(CX11TestHost& host, bool managed, const std::string& title)
{
    const auto wanted = [&](Window window) { return host.GetTitle(window).rfind(title, 0) == 0; };
    return managed ? X11Tests::FindManagedClient(host.GetDisplay(), {}, wanted) : host.FindShownTopLevelWindow(wanted);
}

bool AsksForAttention(Display* display, Window window)
{
    XWMHints* hints = XGetWMHints(display, window);
    const bool urgent = hints != nullptr && (hints->flags & XUrgencyHint) != 0;
    if (hints != nullptr)
        XFree(hints);
    return urgent;
}

// The host's idle calls made that often: the editor's thread had the time to act on the input
// given before, so that what it did not do shows.
void IdleRounds(int rounds, const std::function<void()>& idle)
{
    int made = 0;
    IdleUntil([&] { return made++ >= rounds; }, idle);
}

// The module loaded and opened as a host does, its host window shown, under a window manager
// when `managed` (openbox); the editor is opened by the test.
struct CEditorHost {
    CVstTestHost plugin;
    CX11TestHost host{GainEditorLayout::kWidth, GainEditorLayout::kHeight, false};
    std::function<void()> idle = [this] { plugin.Dispatch(Vst2::effEditIdle); };

    bool Open(const std::string& module, bool managed)
    {
        if (!plugin.Load(module.c_str()) || !plugin.Instantiate() || host.GetDisplay() == nullptr)
            return false;
        plugin.Dispatch(Vst2::effOpen);
        // Shown once the module is loaded, as hosts show it.
        Display* display = host.GetDisplay();
        XMapWindow(display, host.GetWindow());
        XSync(display, False);
        return !managed || IdleUntil([&] {
            return X11Tests::FindManagedClient(display, {}, [&](Window window) { return window == host.GetWindow(); })
                != None;
        }, idle);
    }
    bool OpenEditor() { return plugin.Dispatch(Vst2::effEditOpen, 0, 0, host.GetWindowId()) == 1; }
    // As the window manager's close box does.
    bool Close(Window box)
    {
        X11Tests::SendWindowManagerProtocol(host.GetDisplay(), box, "WM_DELETE_WINDOW");
        return IdleUntil([&] { return !host.IsShown(box); }, idle);
    }
    ~CEditorHost()
    {
        if (plugin.GetEffect() != nullptr) {
            plugin.Dispatch(Vst2::effEditClose);
            idle();
        }
        plugin.Unload();
    }
};

// The failing skin's editor opened while the host's window has the keyboard: its loading error's
// box once that has the keyboard; None when it never has.
Window OpenEditorUntilItsBoxHasTheKeyboard(CEditorHost& editor)
{
    editor.host.HoldKeyboardFocus();
    if (!editor.OpenEditor())
        return None;
    Window box = None;
    const bool focused = IdleUntil([&] {
        box = FindFocus(editor.host.GetDisplay());
        return box != None && editor.host.GetTitle(box) == "BRENZ Loading Error";
    }, editor.idle);
    return focused ? box : None;
}

// Each case under openbox and without a window manager; the window manager goes after the case.
void ForEachWindowManager(Display* watcher, const std::function<void(bool managed)>& run)
{
    for (const bool managed : {false, true}) {
        std::unique_ptr<X11Tests::COpenboxProcess> openbox;
        if (managed) {
            openbox = std::make_unique<X11Tests::COpenboxProcess>(watcher);
            if (!openbox->IsRunning())
                continue;
        }
        SCOPED_TRACE(managed ? "openbox" : "no window manager");
        const CBusyCore busy;
        run(managed);
    }
}

TEST(EditorBoxKeysInX11Host, ABoxShownWhileTheUserTypesInAnotherProgramLeavesItTheKeyboardAndAsksForAttention)
{
    const X11Tests::CQuietHostErrors handler;
    const std::unique_ptr<Display, int (*)(Display*)> watcher(XOpenDisplay(nullptr), &XCloseDisplay);
    ASSERT_NE(watcher, nullptr);
    const CBrokenSkinModule broken;
    ForEachWindowManager(watcher.get(), [&](bool managed) {
        CEditorHost editor;
        ASSERT_TRUE(editor.Open(broken.GetPath(), managed));
        CX11TestHost& host = editor.host;
        Display* display = host.GetDisplay();
        COtherProgram other;
        ASSERT_TRUE(IdleUntil([&] { return other.IsShown(); }, editor.idle));
        // The host reopens a project with its plug-in's window while the user types elsewhere.
        other.TakeKeyboard();
        ASSERT_TRUE(IdleUntil([&] {
            return FindFocus(display) == other.GetWindow()
                && (!managed || X11Tests::ReadActiveWindow(display) == other.GetWindow());
        }, editor.idle));
        ASSERT_TRUE(editor.OpenEditor());
        Window box = None;
        ASSERT_TRUE(IdleUntil([&] { return (box = FindShownBox(host, managed, "BRENZ Loading Error")) != None; },
                              editor.idle));
        EXPECT_FALSE(SettledPicture(host, box, editor.idle).empty());
        EXPECT_TRUE(AsksForAttention(display, box));
        EXPECT_EQ(FindFocus(display), other.GetWindow()) << "the box left the keyboard where the user types";
        host.TypeKey(XK_a);
        EXPECT_TRUE(IdleUntil([&] { return other.TakeKeys(XK_a) == std::make_pair(1, 1); }, editor.idle))
            << "the user's key reaches the program typed in, whole";
        ASSERT_TRUE(editor.Close(box));
        // The skin chooser that follows leaves the keyboard there too.
        Window chooser = None;
        ASSERT_TRUE(IdleUntil([&] { return (chooser = FindShownBox(host, managed, "Choose")) != None; }, editor.idle));
        EXPECT_FALSE(SettledPicture(host, chooser, editor.idle).empty());
        EXPECT_EQ(FindFocus(display), other.GetWindow());
        EXPECT_TRUE(editor.Close(chooser));
    });
}

// The host closes the instance while the knob's fine-edit box is up, a value typed and not
// confirmed, after closing the editor or with the editor still open: the box goes with the editor,
// the keyboard goes back where it was, and nothing of the instance touches the parameters it freed
// (AddressSanitizer tells otherwise). The keyboard was with the window under the pointer, or on the
// root, where the server puts it when a window that had it goes (an earlier editor's).
TEST(EditorBoxKeysInX11Host, TheFineEditBoxUpWhenTheHostClosesTheInstanceGoesWithTheEditor)
{
    const X11Tests::CQuietHostErrors handler;
    for (const bool editorClosedFirst : {true, false}) {
        SCOPED_TRACE(editorClosedFirst ? "effEditClose, then effClose, the keyboard on the root"
                                       : "effClose alone, the keyboard under the pointer");
        CEditorHost editor;
        ASSERT_TRUE(editor.Open(ZORVIK_PRODUCT_MODULE, false));
        CX11TestHost& host = editor.host;
        Display* display = host.GetDisplay();
        const Window keyboard = editorClosedFirst ? DefaultRootWindow(display) : PointerRoot;
        XSetInputFocus(display, keyboard, RevertToPointerRoot, CurrentTime);
        XSync(display, False);
        ASSERT_TRUE(editor.OpenEditor());
        ASSERT_TRUE(IdleUntil([&] { return host.IsShown(host.GetEditorWindow()); }, editor.idle));
        host.DoubleClickIn(host.GetEditorWindow(), GainEditorLayout::kKnobCentreX, GainEditorLayout::kKnobCentreY);
        Window box = None;
        ASSERT_TRUE(IdleUntil([&] {
            box = FindFocusedBox(host);
            return box != None;
        }, editor.idle)) << "the fine-edit box takes the keyboard";
        host.TypeKey(XK_3);
        IdleRounds(4, editor.idle);
        if (editorClosedFirst) {
            editor.plugin.Dispatch(Vst2::effEditClose);
            EXPECT_TRUE(IdleUntil([&] { return !host.IsShown(box); }, editor.idle))
                << "no box of a closed editor stays on the host's window";
        }
        editor.plugin.Close();
        EXPECT_TRUE(IdleUntil([&] { return !host.IsShown(box); }, [] {}));
        Window focus = None;
        int revertTo = 0;
        XGetInputFocus(display, &focus, &revertTo);
        EXPECT_EQ(focus, keyboard) << "the keyboard back where it was";
    }
}

TEST(EditorBoxKeysInX11Host, AKeyTypedWhileTheBoxsReturnIsHeldReachesTheChooserWithItsRelease)
{
    const X11Tests::CQuietHostErrors handler;
    const std::unique_ptr<Display, int (*)(Display*)> watcher(XOpenDisplay(nullptr), &XCloseDisplay);
    ASSERT_NE(watcher, nullptr);
    const CBrokenSkinModule broken;
    ForEachWindowManager(watcher.get(), [&](bool managed) {
        CEditorHost editor;
        ASSERT_TRUE(editor.Open(broken.GetPath(), managed));
        CX11TestHost& host = editor.host;
        Display* display = host.GetDisplay();
        const Window box = OpenEditorUntilItsBoxHasTheKeyboard(editor);
        ASSERT_NE(box, None) << "the loading error's box takes the keyboard";
        host.Key(XK_Return, true);
        Window chooser = None;
        ASSERT_TRUE(IdleUntil([&] {
            chooser = FindFocus(display);
            return chooser != None && host.GetTitle(chooser).rfind("Choose", 0) == 0;
        }, editor.idle));
        // What reaches the chooser's window, as the test's own client sees it.
        XSelectInput(watcher.get(), chooser, KeyPressMask | KeyReleaseMask);
        XSync(watcher.get(), False);
        int presses = 0;
        int releases = 0;
        const auto takeKeys = [&] {
            XEvent event;
            while (XCheckWindowEvent(watcher.get(), chooser, KeyPressMask | KeyReleaseMask, &event))
                if (XLookupKeysym(&event.xkey, 0) == XK_a)
                    ++(event.type == KeyPress ? presses : releases);
        };
        // Released as a user's key is, once its press arrived.
        host.Key(XK_a, true);
        ASSERT_TRUE(IdleUntil([&] {
            takeKeys();
            return presses > 0;
        }, editor.idle)) << "the key reaches the chooser";
        host.Key(XK_a, false);
        EXPECT_TRUE(IdleUntil([&] {
            takeKeys();
            return releases > 0;
        }, editor.idle)) << "the key's release follows its press to the chooser";
        EXPECT_EQ(presses, 1);
        EXPECT_EQ(releases, 1);
        XSelectInput(watcher.get(), chooser, NoEventMask);
        host.Key(XK_Return, false);
        host.TypeKey(XK_Escape);
        EXPECT_TRUE(IdleUntil([&] { return !host.IsShown(chooser); }, editor.idle)) << "Escape answers the chooser";
        CHostKeys keys;
        keys.Take(host);
        EXPECT_EQ(keys.returns, 0);
        EXPECT_EQ(keys.nextPresses + keys.nextReleases, 0) << "the host never had the chooser's key";
    });
}

TEST(EditorBoxKeysInX11Host, AKeyTypedDuringTheHoldNeverReachesAnotherProgramUnderThePointer)
{
    const X11Tests::CQuietHostErrors handler;
    CEditorHost editor;
    ASSERT_TRUE(editor.Open(ZORVIK_PRODUCT_MODULE, false));
    CX11TestHost& host = editor.host;
    Display* display = host.GetDisplay();
    // A host that never sets the focus: the keys go to the window under the pointer.
    XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSelectInput(display, host.GetWindow(), ButtonPressMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask);
    XSync(display, False);
    COtherProgram other;
    ASSERT_TRUE(editor.OpenEditor());
    ASSERT_TRUE(IdleUntil([&] { return host.IsShown(host.GetEditorWindow()) && other.IsShown(); }, editor.idle));
    const CBusyCore busy;
    host.DoubleClickIn(host.GetEditorWindow(), GainEditorLayout::kKnobCentreX, GainEditorLayout::kKnobCentreY);
    Window box = None;
    ASSERT_TRUE(IdleUntil([&] {
        box = FindFocusedBox(host);
        return box != None;
    }, editor.idle)) << "the fine-edit box takes the keyboard";
    // The user moves on to the other program and answers the box from there; "a" is typed while
    // Return is down, once the box went.
    host.MovePointer(COtherProgram::kX + 150, COtherProgram::kY + 100);
    host.Key(XK_Return, true);
    ASSERT_TRUE(IdleUntil([&] { return !host.IsShown(box); }, editor.idle));
    host.TypeKey(XK_a);
    host.Key(XK_Return, false);
    // Once the hold ended, the server gives the other program the keys typed over it: a key sent
    // on during the hold would have come before.
    EXPECT_TRUE(IdleUntil([&] {
        host.TypeKey(XK_b);
        return other.TakeKeys(XK_b).second > 0;
    }, editor.idle));
    EXPECT_EQ(other.TakeKeys(XK_a), std::make_pair(0, 0)) << "nothing sent on to the other program";
    CHostKeys keys;
    keys.Take(host);
    EXPECT_EQ(keys.returns, 0);
    EXPECT_EQ(keys.nextPresses, keys.nextReleases) << "the host has each press it got with its release";
}

TEST(EditorBoxKeysInX11Host, AClickOfTheUsersOnTheHostsWindowKeepsTheKeyboardThere)
{
    const X11Tests::CQuietHostErrors handler;
    const std::unique_ptr<Display, int (*)(Display*)> watcher(XOpenDisplay(nullptr), &XCloseDisplay);
    ASSERT_NE(watcher, nullptr);
    const CBrokenSkinModule broken;
    // Larger than the failing skin's editor, so that the host's window shows beside it.
    constexpr int kHostWidth = 640;
    constexpr int kHostHeight = 400;
    ForEachWindowManager(watcher.get(), [&](bool managed) {
        CEditorHost editor;
        XResizeWindow(editor.host.GetDisplay(), editor.host.GetWindow(), kHostWidth, kHostHeight);
        ASSERT_TRUE(editor.Open(broken.GetPath(), managed));
        CX11TestHost& host = editor.host;
        Display* display = host.GetDisplay();
        const Window box = OpenEditorUntilItsBoxHasTheKeyboard(editor);
        ASSERT_NE(box, None) << "the loading error's box takes the keyboard";
        EXPECT_FALSE(SettledPicture(host, box, editor.idle).empty());
        for (int click = 0; click < 4; ++click) {
            SCOPED_TRACE("click " + std::to_string(click + 1));
            // A corner of the host's window away from the box and the editor: the window manager
            // gives the host the keyboard at the press, a host without one takes it itself.
            host.MovePointerIn(host.GetWindow(), kHostWidth - 3, kHostHeight - 3);
            host.Button(1, true);
            if (!managed)
                host.HoldKeyboardFocus();
            EXPECT_TRUE(IdleUntil([&] { return FindFocus(display) == host.GetWindow(); }, editor.idle));
            IdleRounds(10, editor.idle);
            host.Button(1, false);
            IdleRounds(10, editor.idle);
            EXPECT_EQ(FindFocus(display), host.GetWindow()) << "the keyboard stays where the user clicked";
        }
        ASSERT_TRUE(editor.Close(box));
        Window chooser = None;
        ASSERT_TRUE(IdleUntil([&] { return (chooser = FindShownBox(host, managed, "Choose")) != None; }, editor.idle));
        EXPECT_TRUE(editor.Close(chooser));
    });
}

// The user clicks into the editor while the failing skin's box is up, five quick clicks: the editor
// waits on the box, and as a host's window under its modal dialog it leaves the box the keyboard (a
// window manager gives the host's window the keyboard at each press, and the box takes it back, more
// often than a host insisting on its window is answered). The box has the keyboard, and Return
// answers it, though the clicks moved the editor's own focus.
TEST(EditorBoxKeysInX11Host, AfterClicksInTheEditorTheBoxWithTheKeyboardAnswersReturn)
{
    const X11Tests::CQuietHostErrors handler;
    const std::unique_ptr<Display, int (*)(Display*)> watcher(XOpenDisplay(nullptr), &XCloseDisplay);
    ASSERT_NE(watcher, nullptr);
    const CBrokenSkinModule broken;
    ForEachWindowManager(watcher.get(), [&](bool managed) {
        CEditorHost editor;
        ASSERT_TRUE(editor.Open(broken.GetPath(), managed));
        CX11TestHost& host = editor.host;
        Display* display = host.GetDisplay();
        const Window box = OpenEditorUntilItsBoxHasTheKeyboard(editor);
        ASSERT_NE(box, None) << "the loading error's box takes the keyboard";
        EXPECT_FALSE(SettledPicture(host, box, editor.idle).empty());
        // A corner of the editor away from the box.
        const Window editorWindow = host.GetEditorWindow();
        ASSERT_TRUE(host.IsShown(editorWindow));
        for (int click = 0; click < 5; ++click) {
            SCOPED_TRACE("click " + std::to_string(click + 1));
            // Pressed and released at once, as a quick click is: the press is over as the focus's
            // event is read.
            host.ClickIn(editorWindow, 3, 3);
            IdleRounds(10, editor.idle);
            EXPECT_TRUE(IdleUntil([&] { return FindFocus(display) == box; }, editor.idle))
                << "the box has the keyboard; the focus is on " << FindFocus(display);
        }
        host.TypeKey(XK_Return);
        EXPECT_TRUE(IdleUntil([&] { return !host.IsShown(box); }, editor.idle)) << "Return answers the box";
        Window chooser = None;
        ASSERT_TRUE(IdleUntil([&] { return (chooser = FindShownBox(host, managed, "Choose")) != None; }, editor.idle));
        EXPECT_TRUE(editor.Close(chooser));
        CHostKeys keys;
        keys.Take(host);
        EXPECT_EQ(keys.returns, 0) << "the host never had the box's Return";
    });
}

} // namespace
