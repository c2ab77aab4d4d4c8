// The hosting example's module as installed by the build, in the tests' X11 host, with ZamComp
// where installed: a user loads it through the slot's menu, maps it to the example's knob, turns
// it in its own editor and captures its impulse response; the host's chunk brings it back, its
// editor where the user put it.
#include <gtest/gtest.h>

#include "ReadWAVFile.h"
#include "TempFolder.h"
#include "PlatformX11/EmbeddingHost.h"
#include "PlatformX11/HostGroupWindows.h"
#include "PlatformX11/OpenboxProcess.h"
#include "PlatformX11/WindowManagerStandIn.h"
#include "PlatformX11/X11TestHost.h"
#include "VSTPlugin/VstTestHost.h"

#include "Platform/Vst2/Vst2Abi.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using X11Tests::CX11TestHost;
using X11Tests::IdleUntil;

const char* const kZamComp = "/usr/lib/vst/ZamComp-vst.so";
constexpr int kWidth = 464, kHeight = 232;
// The slot's box in the example's editor.
constexpr int kSlotX = 290, kSlotY = 101;
// Up presses from no entry of a running slot's menu: "Track Undo", "Rename...", "Capture As
// Impulse", "Audio I/O...", then "Params Map", whose first entry is "Map All Params".
constexpr int kCaptureUps = 3, kParamsMapUps = 5;
// The example's "Level", to which the slot maps its plug-in's parameters.
constexpr int kLevelParam = 1;
// Where the user puts ZamComp's editor (800 wide): below the example's, all on the screen.
constexpr int kMovedX = 40, kMovedY = kHeight + 60;

// The desktop's file chooser as the module runs it, found first on the PATH: it answers ZamComp.
class CZamCompChooser {
public:
    CZamCompChooser() : m_path(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "")
    {
        const std::string helper =
            m_folder.WriteFile("zenity", std::string("#!/bin/sh\nprintf '%s\\n' '") + kZamComp + "'\n");
        ::chmod(helper.c_str(), 0700);
        ::setenv("PATH", (m_folder.GetPath().string() + ":" + m_path).c_str(), 1);
    }
    ~CZamCompChooser() { ::setenv("PATH", m_path.c_str(), 1); }

private:
    Zorvik::Tests::TempFolder m_folder;
    std::string m_path;
};

// One instance of the example's module, resumed, with its editor open in a window of the
// tests' host on a thread of its own, as hosts do.
class CHostedExample {
public:
    explicit CHostedExample(const std::string& module)
    {
        m_loaded = m_plugin.Load(module.c_str()) && m_plugin.Instantiate();
        if (!m_loaded)
            return;
        m_plugin.Dispatch(Vst2::effOpen);
        m_plugin.Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, 44100.0f);
        m_plugin.Dispatch(Vst2::effSetBlockSize, 0, 512);
    }
    ~CHostedExample()
    {
        if (m_loaded)
            m_plugin.Unload();
    }
    bool IsLoaded() const { return m_loaded; }
    ZorvikTest::CVstTestHost& GetPlugin() { return m_plugin; }
    float GetParameter(int index) { return m_plugin.GetEffect()->getParameter(m_plugin.GetEffect(), index); }
    void SetParameter(int index, float value) { m_plugin.GetEffect()->setParameter(m_plugin.GetEffect(), index, value); }
    void SetChunk(std::string chunk) { m_plugin.Dispatch(Vst2::effSetChunk, 0, static_cast<int>(chunk.size()), chunk.data()); }

    // Runs the user's work with the editor open, then closes it.
    void WithEditor(const std::function<void(CX11TestHost&, const std::function<void()>&)>& work)
    {
        std::thread editorThread([&] {
            CX11TestHost host(kWidth, kHeight);
            ASSERT_NE(host.GetDisplay(), nullptr);
            ASSERT_EQ(m_plugin.Dispatch(Vst2::effEditOpen, 0, 0, host.GetWindowId()), 1);
            const std::function<void()> idle = [this] { m_plugin.Dispatch(Vst2::effEditIdle); };
            ASSERT_TRUE(IdleUntil([&] { return host.IsShown(host.GetEditorWindow()); }, idle));
            work(host, idle);
            m_plugin.Dispatch(Vst2::effEditClose);
            idle();
        });
        editorThread.join();
    }

private:
    ZorvikTest::CVstTestHost m_plugin;
    bool m_loaded = false;
};

bool IsMenu(Display* display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.override_redirect;
}

// Opens the slot's menu with a click on its box, presses the keys and Return.
bool ChooseSlotEntry(CX11TestHost& host, const std::function<void()>& idle, KeySym key, int presses)
{
    host.ClickIn(host.GetEditorWindow(), kSlotX, kSlotY);
    Display* display = host.GetDisplay();
    const auto menuShown = [&] {
        return host.FindShownTopLevelWindow([&](Window window) { return IsMenu(display, window); }) != None;
    };
    if (!IdleUntil(menuShown, idle))
        return false;
    for (int press = 0; press < presses; ++press)
        host.TypeKey(key);
    host.TypeKey(XK_Return);
    return true;
}

// The hosted plug-in's editor window: owned by the host's window, titled after the plug-in.
Window FindHostedEditor(const CX11TestHost& host)
{
    return host.FindShownTopLevelWindow([&](Window window) {
        Window owner = None;
        return XGetTransientForHint(host.GetDisplay(), window, &owner) != 0 && owner == host.GetWindow() &&
               host.GetTitle(window).find("ZamComp") != std::string::npos;
    });
}

// Drags across the window, rows low in it first, until the condition holds.
bool DragUntil(CX11TestHost& host, const std::function<void()>& idle, Window window, const std::function<bool()>& done)
{
    XWindowAttributes attributes;
    XGetWindowAttributes(host.GetDisplay(), window, &attributes);
    for (const int y : {attributes.height * 2 / 3, attributes.height / 2, attributes.height / 3}) {
        for (int x = 20; x < attributes.width; x += 25) {
            host.MovePointerIn(window, x, y);
            host.Button(1, true);
            for (int step = 1; step <= 4; ++step) {
                host.MovePointerIn(window, x, y - 10 * step);
                idle();
            }
            host.Button(1, false);
            if (IdleUntil(done, idle, std::chrono::milliseconds(20), std::chrono::milliseconds(300)))
                return true;
        }
    }
    // A drag that turned it is seen late on a busy machine.
    return IdleUntil(done, idle);
}

// How many of the knob's gestures the example told its host of have ended; -1 while one is open.
int CountEndedKnobGestures(const ZorvikTest::CVstTestHost& plugin)
{
    const auto count = [&](int opcode) { return ZorvikTest::CountCallsOf(plugin.CallsOf(opcode), opcode, kLevelParam); };
    const int ends = count(Vst2::audioMasterEndEdit);
    return count(Vst2::audioMasterBeginEdit) == ends ? ends : -1;
}

// ZamComp and the GL driver its editor loads keep memory in their globals that the leak check
// would see as lost once they are unmapped: the test keeps them loaded, as hosts often do, by
// promoting them to never unload (the references taken are kept on purpose).
void KeepZamCompResident()
{
    for (const char* name : {kZamComp, "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

std::vector<std::filesystem::path> ListCaptures(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().filename().string().rfind("IRCapture", 0) == 0)
            files.push_back(entry.path());
    return files;
}

TEST(HostedPluginInX11Host, ZamCompLoadedThroughTheSlotMenuComesBackFromTheChunkWithItsValue)
{
    if (access(kZamComp, R_OK) != 0)
        GTEST_SKIP() << "ZamComp is not installed";
    const std::filesystem::path folder = std::filesystem::path(ZORVIK_PRODUCT_MODULE).parent_path();
    const std::string module = (folder / "HostedPlugin.so").string();
    const std::filesystem::path documents = std::filesystem::path(std::getenv("HOME")) / "Documents";
    const CZamCompChooser chooser;
    const auto capturesBefore = ListCaptures(documents);

    std::string chunk;
    float turned = 0.0f;
    {
        CHostedExample example(module);
        ASSERT_TRUE(example.IsLoaded());
        example.WithEditor([&](CX11TestHost& host, const std::function<void()>& idle) {
            EXPECT_EQ(host.FindShownTopLevelWindow([](Window) { return true; }), static_cast<Window>(None))
                << "a box of the skin's loading report";
            // "Load VST..." is the first entry of an empty slot; the chooser answers ZamComp, whose
            // editor then opens.
            ASSERT_TRUE(ChooseSlotEntry(host, idle, XK_Down, 1));
            ASSERT_TRUE(IdleUntil([&] { return FindHostedEditor(host) != None; }, idle)) << "ZamComp's editor";
            KeepZamCompResident();
            // The user drags it off the slot's box, with the window manager's help.
            X11Tests::MoveAsAManagerWould(host.GetDisplay(), FindHostedEditor(host), kMovedX, kMovedY);

            // "Map All Params": ZamComp's first parameter turns the knob, which takes its value.
            const float level = example.GetParameter(kLevelParam);
            ASSERT_TRUE(ChooseSlotEntry(host, idle, XK_Up, kParamsMapUps));
            host.TypeKey(XK_Return);
            ASSERT_TRUE(IdleUntil([&] { return example.GetParameter(kLevelParam) != level; }, idle))
                << "the knob took the mapped parameter's value";
            const float mapped = example.GetParameter(kLevelParam);
            int endedBefore = -1;
            ASSERT_TRUE(IdleUntil([&] {
                endedBefore = CountEndedKnobGestures(example.GetPlugin());
                return endedBefore >= 0;
            }, idle)) << "the mapping's own gesture on the knob ended";

            // A drag in ZamComp's own editor that turns its first parameter turns the knob.
            ASSERT_TRUE(DragUntil(host, idle, FindHostedEditor(host), [&] {
                return std::fabs(example.GetParameter(kLevelParam) - mapped) > 0.01f;
            })) << "the mapped knob follows ZamComp's parameter";
            // ZamComp's editor takes its input at the idle timer of the example's editor thread,
            // which a busy machine keeps waiting: the knob may have moved with the drag's first
            // motions while the later ones and the release still wait, and they turn ZamComp
            // further. The knob's gesture ends after them, once ZamComp took the release.
            ASSERT_TRUE(IdleUntil([&] { return CountEndedKnobGestures(example.GetPlugin()) > endedBefore; }, idle))
                << "the drag's gesture on the knob ended";
            turned = example.GetParameter(kLevelParam);

            ASSERT_TRUE(ChooseSlotEntry(host, idle, XK_Up, kCaptureUps));
            ASSERT_TRUE(IdleUntil([&] { return ListCaptures(documents).size() > capturesBefore.size(); }, idle))
                << "the capture wrote its file";
        });
        chunk = example.GetPlugin().GetChunk();
    }
    ASSERT_FALSE(chunk.empty());

    std::vector<std::filesystem::path> captures = ListCaptures(documents);
    for (const auto& before : capturesBefore)
        captures.erase(std::remove(captures.begin(), captures.end(), before), captures.end());
    ASSERT_EQ(captures.size(), 1u);
    SF_INFO info;
    const std::vector<float> samples = Zorvik::Tests::ReadWAVSamples(captures[0].string(), info);
    std::filesystem::remove(captures[0]);
    EXPECT_EQ(info.samplerate, 44100);
    EXPECT_EQ(info.channels, 1) << "ZamComp's two outputs are the same";
    EXPECT_EQ(info.format & SF_FORMAT_SUBMASK, SF_FORMAT_FLOAT);
    // A compressor without lookahead answers a unit impulse with the impulse, at the gain it has at
    // that instant: ZamComp's attack has not begun to reduce it.
    EXPECT_EQ(info.frames, 1);
    float peak = 0.0f;
    for (float sample : samples)
        peak = std::max(peak, std::fabs(sample));
    EXPECT_GT(peak, 0.5f);
    EXPECT_LE(peak, 1.0f);

    // A new instance from the chunk, its knob moved elsewhere by the host: "Map All Params" gives
    // it ZamComp's value again, which only a ZamComp restored with its state has.
    CHostedExample restored(module);
    ASSERT_TRUE(restored.IsLoaded());
    restored.SetChunk(chunk);
    restored.SetParameter(kLevelParam, turned > 0.5f ? 0.05f : 0.95f);
    restored.WithEditor([&](CX11TestHost& host, const std::function<void()>& idle) {
        ASSERT_TRUE(ChooseSlotEntry(host, idle, XK_Up, kParamsMapUps));
        host.TypeKey(XK_Return);
        EXPECT_TRUE(IdleUntil([&] { return std::fabs(restored.GetParameter(kLevelParam) - turned) < 1e-3f; }, idle))
            << restored.GetParameter(kLevelParam) << " in place of " << turned;
        // "Show Editor", the first entry of a running slot: ZamComp's editor where the user put it.
        ASSERT_TRUE(ChooseSlotEntry(host, idle, XK_Down, 1));
        ASSERT_TRUE(IdleUntil([&] { return FindHostedEditor(host) != None; }, idle)) << "ZamComp is in the slot";
        EXPECT_EQ(host.ToRoot(FindHostedEditor(host), 0, 0), std::make_pair(kMovedX, kMovedY));
    });
}

// Plays the user on the display: a click at a point of a window, a key typed.
void ClickAt(Display* display, Window window, int x, int y)
{
    int rootX = 0;
    int rootY = 0;
    Window child = None;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

// The example opened in a host shaped like Ardour's, which opens the editor before it shows its
// plug-in window: the window shown at the size the editor told (transient for the host's main
// window when one is named), the editor shown in it.
bool OpenInArdoursShape(CHostedExample& example, X11Tests::CEmbeddingHost& host, const std::function<void()>& idle,
                        Window main = None)
{
    Vst2::ERect* rect = nullptr;
    if (example.GetPlugin().Dispatch(Vst2::effEditOpen, 0, 0, host.GetWindowId()) != 1
        || example.GetPlugin().Dispatch(Vst2::effEditGetRect, 0, 0, &rect) != 1 || rect == nullptr)
        return false;
    host.Show(rect->right - rect->left, rect->bottom - rect->top, main);
    return IdleUntil([&] {
        XWindowAttributes attributes;
        const Window editor = host.GetEditorWindow();
        return editor != None && XGetWindowAttributes(host.GetDisplay(), editor, &attributes) != 0
            && attributes.map_state == IsViewable;
    }, idle);
}

// ZamComp's editor as a window manager's client; None while there is none.
Window FindManagedZamCompEditor(Display* display)
{
    return X11Tests::FindManagedClient(display, {}, [display](Window window) {
        char* name = nullptr;
        const bool zamComp = XFetchName(display, window, &name) != 0 && name != nullptr
            && std::string(name).find("ZamComp") != std::string::npos;
        if (name != nullptr)
            XFree(name);
        return zamComp;
    });
}

// The example under openbox, with ZamComp chosen in its slot through the menu of a first editor
// and kept loaded for the rows' own editors.
class HostedPluginUnderOpenbox : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (access(kZamComp, R_OK) != 0)
            GTEST_SKIP() << "ZamComp is not installed";
        ASSERT_NE(m_watcher, nullptr);
        if (!X11Tests::COpenboxProcess(m_watcher.get()).IsRunning())
            GTEST_SKIP() << "openbox is not installed";
        const std::filesystem::path folder = std::filesystem::path(ZORVIK_PRODUCT_MODULE).parent_path();
        m_example = std::make_unique<CHostedExample>((folder / "HostedPlugin.so").string());
        ASSERT_TRUE(m_example->IsLoaded());
        m_example->WithEditor([&](CX11TestHost& host, const std::function<void()>& idle) {
            ASSERT_TRUE(ChooseSlotEntry(host, idle, XK_Down, 1));
            ASSERT_TRUE(IdleUntil([&] { return FindHostedEditor(host) != None; }, idle)) << "ZamComp's editor";
            KeepZamCompResident();
        });
    }

    const std::unique_ptr<Display, int (*)(Display*)> m_watcher{XOpenDisplay(nullptr), &XCloseDisplay};
    const CZamCompChooser m_chooser;
    std::unique_ptr<CHostedExample> m_example;
};

// ZamComp's editor, shown from the slot's menu, comes back after a real reopen of the example's
// editor under openbox, in a host shaped like Ardour's (the editor opened, then the plug-in window
// shown), owned by the plug-in window that the manager manages, and above it, also once the host
// hid and showed that window again. Closed with its window's close
// box, the slot's menu offers to show it again, and shows it. (The menu is played without a
// window manager, which gives the keyboard to the host's window rather than to the menu.)
TEST_F(HostedPluginUnderOpenbox, ZamCompsEditorKeepsItsOwnerAfterAReopenAndTheMenuFollowsItsCloseBox)
{
    const auto zamCompsEditor = FindManagedZamCompEditor;
    std::thread editorThread([&] {
        const std::function<void()> idle = [&] { m_example->GetPlugin().Dispatch(Vst2::effEditIdle); };
        X11Tests::CEmbeddingHost host(X11Tests::CEmbeddingHost::EShape::Ardour);
        Display* display = host.GetDisplay();
        Window editor = None;
        {
            const X11Tests::COpenboxProcess openbox(m_watcher.get());
            ASSERT_TRUE(OpenInArdoursShape(*m_example, host, idle));
            EXPECT_TRUE(IdleUntil([&] {
                editor = zamCompsEditor(display);
                return editor != None && X11Tests::ReadTransientFor(display, editor) == host.GetTopLevel();
            }, idle)) << "ZamComp's editor again, owned by the managed plug-in window";
            ASSERT_NE(editor, static_cast<Window>(None));
            EXPECT_TRUE(IdleUntil([&] { return X11Tests::IsStackedAbove(display, editor, host.GetTopLevel()); }, idle))
                << "above the plug-in window";
            // The host hides its plug-in window and shows it again, which the manager manages anew.
            host.ShowAgain();
            EXPECT_TRUE(IdleUntil([&] {
                return X11Tests::FindManagedClient(display, {}, [&](Window window) { return window == host.GetTopLevel(); })
                    != None
                    && X11Tests::IsStackedAbove(display, editor, host.GetTopLevel());
            }, idle)) << "above the plug-in window managed anew";
            X11Tests::SendWindowManagerProtocol(display, editor, "WM_DELETE_WINDOW");
            EXPECT_TRUE(IdleUntil([&] { return zamCompsEditor(display) == None; }, idle)) << "closed by its close box";
        }
        // "Show Editor", the first entry of a running slot, once the editor was closed.
        CX11TestHost player(10, 10);
        ClickAt(display, host.GetEditorWindow(), kSlotX, kSlotY);
        EXPECT_TRUE(IdleUntil([&] {
            return player.FindShownTopLevelWindow([&](Window window) { return IsMenu(player.GetDisplay(), window); })
                != None;
        }, idle));
        player.TypeKey(XK_Down);
        player.TypeKey(XK_Return);
        EXPECT_TRUE(IdleUntil([&] {
            return player.FindShownTopLevelWindow([&](Window window) {
                return player.GetTitle(window).find("ZamComp") != std::string::npos;
            }) != None;
        }, idle)) << "shown again from the menu";
        m_example->GetPlugin().Dispatch(Vst2::effEditClose);
        idle();
    });
    editorThread.join();
}

// Waits until the module's connection has taken every event the server sent it before the call,
// as a drag's answer tells: the drag's position comes to the module after them.
bool AwaitModuleCaughtUp(Display* display, Window ours, const std::function<void()>& idle)
{
    const Window source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const auto send = [&](const char* type, long l1, long l2, long l3, long l4) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = ours;
        event.xclient.message_type = XInternAtom(display, type, False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(source);
        event.xclient.data.l[1] = l1;
        event.xclient.data.l[2] = l2;
        event.xclient.data.l[3] = l3;
        event.xclient.data.l[4] = l4;
        XSendEvent(display, ours, False, NoEventMask, &event);
    };
    send("XdndEnter", 5L << 24, 0, 0, 0);
    send("XdndPosition", 0, 0, CurrentTime, static_cast<long>(XInternAtom(display, "XdndActionCopy", False)));
    XSync(display, False);
    const Atom status = XInternAtom(display, "XdndStatus", False);
    const bool answered = IdleUntil([&] {
        XEvent event;
        while (XCheckTypedWindowEvent(display, source, ClientMessage, &event))
            if (event.xclient.message_type == status)
                return true;
        return false;
    }, idle);
    send("XdndLeave", 0, 0, 0, 0);
    XDestroyWindow(display, source);
    XSync(display, False);
    return answered;
}

// The host withdraws the plug-in window that owns ZamComp's editor and leaves the editor open, as
// Ardour hides its plug-in window when the user closes it. The editor stays as it is, and its
// owner is never written again while the manager lets go of that owner (openbox was seen to crash
// on it); once the host shows its plug-in window again, the editor is owned by it and above it.
TEST_F(HostedPluginUnderOpenbox, ZamCompsEditorStaysAsItIsWhileTheHostWithdrawsItsOwner)
{
    std::thread editorThread([&] {
        const std::function<void()> idle = [&] { m_example->GetPlugin().Dispatch(Vst2::effEditIdle); };
        X11Tests::CEmbeddingHost host(X11Tests::CEmbeddingHost::EShape::Ardour);
        Display* display = host.GetDisplay();
        Display* watcher = m_watcher.get();
        const X11Tests::COpenboxProcess openbox(watcher);
        ASSERT_TRUE(OpenInArdoursShape(*m_example, host, idle));
        const Window owner = host.GetTopLevel();
        Window editor = None;
        ASSERT_TRUE(IdleUntil([&] {
            editor = FindManagedZamCompEditor(display);
            return editor != None && X11Tests::ReadTransientFor(display, editor) == owner
                && X11Tests::IsStackedAbove(display, editor, owner);
        }, idle)) << "ZamComp's editor, owned by the managed plug-in window and above it";
        const auto managerRuns = [&] { return XGetSelectionOwner(watcher, XInternAtom(watcher, "WM_S0", False)) != None; };
        // What the module asked of the server and of the manager before now is done: the module
        // took every event sent before, and the manager manages a window mapped after.
        const auto settle = [&] {
            if (!AwaitModuleCaughtUp(display, editor, idle))
                return false;
            const Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
            XMapWindow(display, probe);
            XSync(display, False);
            const bool managed = IdleUntil([&] { return X11Tests::ReadManagedState(display, probe) == NormalState; }, idle);
            XDestroyWindow(display, probe);
            XSync(display, False);
            return managed;
        };
        const auto placeOf = [&] {
            const X11Tests::CRootRectangle rectangle = X11Tests::ReadRootRectangle(display, editor);
            return std::make_pair(rectangle.x, rectangle.y);
        };
        // The editor follows its owner as the manager places it.
        std::pair<int, int> place;
        ASSERT_TRUE(IdleUntil([&] {
            place = placeOf();
            return settle() && placeOf() == place;
        }, idle)) << "ZamComp's editor settled";
        const Atom transientFor = XInternAtom(watcher, "WM_TRANSIENT_FOR", False);
        XSelectInput(watcher, editor, PropertyChangeMask);
        XSync(watcher, False);
        const auto countOwnerWrites = [&] {
            int writes = 0;
            XSync(watcher, False);
            XEvent event;
            while (XCheckTypedWindowEvent(watcher, editor, PropertyNotify, &event))
                writes += event.xproperty.atom == transientFor;
            return writes;
        };

        XWithdrawWindow(display, owner, DefaultScreen(display));
        XSync(display, False);
        ASSERT_TRUE(IdleUntil([&] {
            Window root = None;
            Window parent = None;
            Window* children = nullptr;
            unsigned int count = 0;
            const bool listed = XQueryTree(display, owner, &root, &parent, &children, &count) != 0;
            if (children != nullptr)
                XFree(children);
            return X11Tests::ReadManagedState(display, owner) == WithdrawnState && listed && parent == root;
        }, idle)) << "the manager let go of the plug-in window";
        EXPECT_TRUE(settle() && managerRuns()) << "openbox lives on";
        EXPECT_EQ(countOwnerWrites(), 0) << "the owner written again while the manager let go of it";
        XWindowAttributes attributes;
        EXPECT_TRUE(XGetWindowAttributes(display, editor, &attributes) != 0 && attributes.map_state == IsViewable)
            << "the editor stays shown";
        EXPECT_EQ(placeOf(), place) << "the editor stays where it was";

        XMapWindow(display, owner);
        XSync(display, False);
        EXPECT_TRUE(IdleUntil([&] {
            return X11Tests::ReadManagedState(display, owner) == NormalState && X11Tests::IsStackedAbove(display, editor, owner);
        }, idle)) << "above the plug-in window shown again";
        EXPECT_EQ(X11Tests::ReadTransientFor(display, editor), owner);
        EXPECT_TRUE(managerRuns()) << "openbox lives on";
        m_example->GetPlugin().Dispatch(Vst2::effEditClose);
        idle();
    });
    editorThread.join();
}

// The host moves its editor's window into another plug-in window, elsewhere, as Qtractor does.
// ZamComp's editor, wider than that window and over the first one's centre, comes to stand centred
// over it: the editor, owned by the host's window, is no part of that window's area.
TEST_F(HostedPluginUnderOpenbox, ZamCompsEditorComesCentredOverThePluginWindowItsOwnerMovedInto)
{
    std::thread editorThread([&] {
        const std::function<void()> idle = [&] { m_example->GetPlugin().Dispatch(Vst2::effEditIdle); };
        X11Tests::CEmbeddingHost host(X11Tests::CEmbeddingHost::EShape::Ardour);
        Display* display = host.GetDisplay();
        const X11Tests::COpenboxProcess openbox(m_watcher.get());
        ASSERT_TRUE(OpenInArdoursShape(*m_example, host, idle));
        // The editor follows its owner as the manager places it: it settled over the owner's centre
        // once the module took every event before, and it stood there before and after.
        Window editor = None;
        X11Tests::CRootRectangle shown;
        X11Tests::CRootRectangle first;
        const auto overTheOwner = [&] {
            editor = FindManagedZamCompEditor(display);
            if (editor == None || X11Tests::ReadTransientFor(display, editor) != host.GetTopLevel()
                || !X11Tests::IsStackedAbove(display, editor, host.GetTopLevel()))
                return false;
            shown = X11Tests::ReadRootRectangle(display, editor);
            first = X11Tests::ReadRootRectangle(display, host.GetTopLevel());
            return shown.Contains(first.CentreX(), first.CentreY());
        };
        ASSERT_TRUE(IdleUntil([&] {
            if (!overTheOwner())
                return false;
            const X11Tests::CRootRectangle before = shown;
            return AwaitModuleCaughtUp(display, editor, idle) && overTheOwner() && shown.x == before.x
                && shown.y == before.y;
        }, idle)) << "ZamComp's editor, owned by the managed plug-in window, above it and over its centre";
        ASSERT_GT(shown.width, first.width) << "ZamComp's editor is wider than the plug-in window";

        // The other plug-in window stands under the editor's left part, which reaches past its
        // right edge, and leaves room for the editor centred over it.
        const int x = shown.x + 200;
        ASSERT_LE(x + first.width / 2 + shown.width / 2 + 10, DisplayWidth(display, DefaultScreen(display)));
        const Window other = XCreateSimpleWindow(display, DefaultRootWindow(display), x, first.y,
                                                 static_cast<unsigned>(first.width), static_cast<unsigned>(first.height),
                                                 0, 0, BlackPixel(display, DefaultScreen(display)));
        XSizeHints hints{};
        hints.flags = USPosition;
        XSetWMNormalHints(display, other, &hints);
        XMapWindow(display, other);
        XSync(display, False);
        ASSERT_TRUE(IdleUntil([&] { return X11Tests::ReadManagedState(display, other) == NormalState; }, idle))
            << "the other plug-in window managed";
        XReparentWindow(display, host.GetWindow(), other, 0, 0);
        XSync(display, False);
        X11Tests::CRootRectangle editorPlace;
        X11Tests::CRootRectangle otherPlace;
        EXPECT_TRUE(IdleUntil([&] {
            editorPlace = X11Tests::ReadRootRectangle(display, editor);
            otherPlace = X11Tests::ReadRootRectangle(display, other);
            return X11Tests::ReadTransientFor(display, editor) == other
                && std::abs(editorPlace.CentreX() - otherPlace.CentreX()) <= 2;
        }, idle)) << "ZamComp's editor centred over the other plug-in window: its centre at " << editorPlace.CentreX()
                  << ", the window's at " << otherPlace.CentreX();
        m_example->GetPlugin().Dispatch(Vst2::effEditClose);
        idle();
        XDestroyWindow(display, other);
        XSync(display, False);
    });
    editorThread.join();
}

// Ardour's windows under openbox: its main window and its plug-in windows are of one window group,
// a plug-in window is a utility window, transient for the main window when the user opened it
// and for none when a reopened session opened it; its modal Plugin Selector is a dialog transient
// for the main window. ZamComp's editor, shown over the plug-in window, stays above it and goes
// under the modal dialog that the host shows after it, also when the host raises the dialog
// again after the user raised the editor.
TEST_F(HostedPluginUnderOpenbox, TheHostsModalDialogComesAboveZamCompsEditor)
{
    for (const bool reopened : {true, false}) {
        SCOPED_TRACE(reopened ? "the plug-in window of a reopened session" : "a plug-in window the user opened");
        std::thread editorThread([&] {
            const std::function<void()> idle = [&] { m_example->GetPlugin().Dispatch(Vst2::effEditIdle); };
            X11Tests::CEmbeddingHost host(X11Tests::CEmbeddingHost::EShape::Ardour);
            Display* display = host.GetDisplay();
            // The host's main window is shown before the manager starts, which manages it as it
            // starts: a map asked for while it starts may wait unanswered.
            const Window leader = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
            const Window main = X11Tests::MakeHostGroupWindow(display, leader, None, "_NET_WM_WINDOW_TYPE_NORMAL", false);
            XMapWindow(display, main);
            XSync(display, False);
            const X11Tests::COpenboxProcess openbox(m_watcher.get());
            ASSERT_TRUE(IdleUntil([&] { return !X11Tests::ReadClientStacking(display).empty(); }, idle))
                << "the host's main window managed";
            host.MakeUtilityOfGroup(leader);
            ASSERT_TRUE(OpenInArdoursShape(*m_example, host, idle, reopened ? None : main));
            Window editor = None;
            ASSERT_TRUE(IdleUntil([&] {
                editor = FindManagedZamCompEditor(display);
                return editor != None && X11Tests::ReadTransientFor(display, editor) == host.GetTopLevel()
                    && X11Tests::IsStackedAbove(display, editor, host.GetTopLevel());
            }, idle)) << "ZamComp's editor again, above the plug-in window";
            // It takes the keyboard as it shows, for the user who opened it; the host's dialog
            // comes with the user's next action.
            ASSERT_TRUE(IdleUntil([&] { return X11Tests::ReadActiveWindow(display) == editor; }, idle))
                << "ZamComp's editor has the keyboard";

            const Window selector = X11Tests::MakeHostGroupWindow(display, leader, main, "_NET_WM_WINDOW_TYPE_DIALOG", true);
            X11Tests::StampUserTimeNow(display, selector);
            XMapWindow(display, selector);
            XSync(display, False);
            const auto dialogOverEditorOverOwner = [&] {
                return X11Tests::IsStackedAbove(display, selector, editor)
                    && X11Tests::IsStackedAbove(display, editor, host.GetTopLevel());
            };
            EXPECT_TRUE(IdleUntil(dialogOverEditorOverOwner, idle)) << "the modal dialog shown over ZamComp's editor";
            // The user raises ZamComp's editor, then the host its dialog.
            XRaiseWindow(display, editor);
            XSync(display, False);
            EXPECT_TRUE(IdleUntil([&] { return X11Tests::IsStackedAbove(display, editor, selector); }, idle))
                << "ZamComp's editor raised by the user";
            XRaiseWindow(display, selector);
            XSync(display, False);
            EXPECT_TRUE(IdleUntil(dialogOverEditorOverOwner, idle)) << "the modal dialog raised over ZamComp's editor";
            m_example->GetPlugin().Dispatch(Vst2::effEditClose);
            idle();
        });
        editorThread.join();
    }
}

} // namespace
