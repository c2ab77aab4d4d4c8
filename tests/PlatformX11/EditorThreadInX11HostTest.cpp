// The editor's boxes, dialogs and menus in a host that calls it as Linux hosts do: they run on
// the module's editor thread, so the host's calls return at once whatever the editor shows, and
// closing or deleting the editor ends what it shows as cancelled.
#include <gtest/gtest.h>

#include "ColouredEditor.h"
#include "HostedEffect.h"
#include "X11TestHost.h"

#include "ZorvikExt/VSTPlugin/VSTPlugEditor.h"
#include "Zorvik/GUI/CFrameWindow.h"
#include "Zorvik/GUI/CPopupMenu.h"

#include "Platform/Backends/X11/CDrawnMessageBox.h"
#include "Platform/Shell/MessageBox.h"
#include "Platform/Win32/WindowGeometry.h"

#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>

namespace {

namespace Vst2 = Platform::Vst2;
using X11Tests::CColouredEditor;
using X11Tests::CHostedEffect;
using X11Tests::CX11TestHost;
using X11Tests::CountThreadsStartedSince;
using X11Tests::ListThreads;
using X11Tests::IdleUntil;
using ZorvikExt::VSTPlugin::VSTPlugEditor;

constexpr int NotAnswered = -100;

// The coloured editor that asks the user: a box while it opens (as a skin that fails to load
// does), a popup menu on a right click, a modal dialog on a middle click. Each records its
// answer.
class CAskingEditor : public CColouredEditor {
public:
    CAskingEditor()
    {
        auto paint = log.handler;
        log.handler = [this, paint](Platform::HWND hwnd, Platform::UINT message, Platform::WPARAM wParam,
                                    Platform::LPARAM lParam, Platform::LRESULT& answer) {
            if (message == Platform::WM_RBUTTONUP) {
                Zorvik::GUI::CPopupMenu menu;
                menu.AddItem("First", "f");
                menu.AddItem("Second", "s");
                Platform::POINT at{30, 40};
                Platform::ClientToScreen(hwnd, &at);
                menuAnswer = menu.TrackForSystemObject(hwnd, Zorvik::Core::C2DPoint(at.x, at.y));
                menu.Disconnect(true);
            } else if (message == Platform::WM_MBUTTONUP) {
                Zorvik::GUI::CFrameWindow dialog;
                dialog.SetTitle("Dialog");
                dialog.SetSize({200, 100});
                if (dialog.Create(hwnd)) {
                    dialog.Show(true);
                    dialog.RunModal(true);
                }
                dialogAnswer = 0;
            }
            return paint(hwnd, message, wParam, lParam, answer);
        };
    }
    bool Open(Platform::HWND parent) override
    {
        if (!CColouredEditor::Open(parent))
            return false;
        if (boxAtOpen.exchange(false))
            boxAnswer = Platform::MessageBox(window, "Could not load skin.", "Error", Platform::MB_OKCANCEL);
        return true;
    }

    std::atomic<bool> boxAtOpen{false};
    std::atomic<int> boxAnswer{NotAnswered};
    std::atomic<int> menuAnswer{NotAnswered};
    std::atomic<int> dialogAnswer{NotAnswered};
};

// The host: its window, its effect with the editor over the editor object, and its idle calls,
// each of which must return without waiting for whatever the editor shows.
class EditorThreadInX11Host : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(host.GetDisplay(), nullptr) << "runs under a display server (xvfb-run)";
        threadsBefore = ListThreads();
        effect.setEditor(new VSTPlugEditor(&effect, &gui));
    }
    void TearDown() override
    {
        effect.setEditor(nullptr);
        EXPECT_EQ(CountThreadsStartedSince(threadsBefore), 0) << "no thread of the editor's is left";
    }

    bool Open() { return effect.Dispatch(Vst2::effEditOpen, 0, host.GetWindowId()) == 1; }
    void Idle()
    {
        const auto start = std::chrono::steady_clock::now();
        effect.Dispatch(Vst2::effEditIdle);
        slowestIdle = std::max(slowestIdle, std::chrono::steady_clock::now() - start);
    }
    bool IdleUntil(const std::function<bool()>& condition)
    {
        return X11Tests::IdleUntil(condition, [this] { Idle(); });
    }
    // The shown top-level window of ours, the host's aside; None when there is none.
    Window FindShownWindowOfOurs()
    {
        return host.FindShownTopLevelWindow([](Window) { return true; });
    }
    bool ShowsTheEditor() { return host.GetPixel(host.GetEditorWindow(), 10, 10) == 0xFF0000; }

    CX11TestHost host{400, 300};
    CHostedEffect effect;
    CAskingEditor gui;
    std::chrono::steady_clock::duration slowestIdle{};
    std::set<std::string> threadsBefore;
};

// A skin that fails to load shows a box at the very first open: the open returns while the
// box waits, the host's idle calls go on returning at once, and the answered box lets the
// editor show.
TEST_F(EditorThreadInX11Host, ABoxShownWhileTheEditorOpensHoldsNoHostCall)
{
    gui.boxAtOpen = true;
    ASSERT_TRUE(Open());
    Window box = None;
    ASSERT_TRUE(IdleUntil([&] { return (box = FindShownWindowOfOurs()) != None; }));
    for (int turn = 0; turn < 5; ++turn)
        Idle();
    EXPECT_EQ(gui.boxAnswer, NotAnswered);

    XWindowAttributes attributes;
    ASSERT_NE(XGetWindowAttributes(host.GetDisplay(), box, &attributes), 0);
    int x = 0;
    int y = 0;
    Window child = None;
    XTranslateCoordinates(host.GetDisplay(), box, DefaultRootWindow(host.GetDisplay()), 0, 0, &x, &y, &child);
    const Platform::RECT ok = Platform::X11::CDrawnMessageBox::GetButtonRect(0, 2, attributes.width, attributes.height);
    host.Click(x + (ok.left + ok.right) / 2, y + (ok.top + ok.bottom) / 2);
    EXPECT_TRUE(IdleUntil([&] { return gui.boxAnswer == Platform::IDOK; }));
    EXPECT_TRUE(IdleUntil([&] { return ShowsTheEditor(); }));
    EXPECT_LE(slowestIdle, X11Tests::kUnwaitedCallLimit);
    effect.Dispatch(Vst2::effEditClose);
}

// Whatever the editor shows when the host closes it ends as cancelled, then the editor closes:
// no window of ours is left, and the editor's thread is gone (checked as the test ends).
TEST_F(EditorThreadInX11Host, ClosingTheEditorEndsWhatItShowsAsCancelled)
{
    struct Case {
        const char* name;
        unsigned int button; // 0: the box at open
        std::atomic<int> CAskingEditor::*answer;
        int cancelled;
    };
    for (const Case& c : {Case{"box", 0, &CAskingEditor::boxAnswer, Platform::IDCANCEL},
                          Case{"popup menu", 3, &CAskingEditor::menuAnswer, -1},
                          Case{"modal dialog", 2, &CAskingEditor::dialogAnswer, 0}}) {
        SCOPED_TRACE(c.name);
        gui.boxAtOpen = c.button == 0;
        ASSERT_TRUE(Open());
        ASSERT_TRUE(IdleUntil([&] { return c.button == 0 || ShowsTheEditor(); }));
        if (c.button != 0)
            host.Click(30, 40, c.button);
        ASSERT_TRUE(IdleUntil([&] { return FindShownWindowOfOurs() != None; }));
        EXPECT_EQ(gui.*c.answer, NotAnswered);
        const HWND editorWindow = gui.window;
        effect.Dispatch(Vst2::effEditClose);
        EXPECT_EQ(gui.*c.answer, c.cancelled);
        EXPECT_FALSE(Platform::IsWindow(editorWindow));
        EXPECT_TRUE(IdleUntil([&] { return host.GetEditorWindow() == None && FindShownWindowOfOurs() == None; }));
        EXPECT_EQ(CountThreadsStartedSince(threadsBefore), 1) << "the editor thread alone, kept for the next open";
        gui.*c.answer = NotAnswered;
    }
    EXPECT_LE(slowestIdle, X11Tests::kUnwaitedCallLimit);
}

// A host may delete the instance while its editor shows a menu: nothing of the editor is left.
TEST_F(EditorThreadInX11Host, DeletingTheEffectWhileTheEditorShowsAMenuLeavesNoWindowAndNoThread)
{
    ASSERT_TRUE(Open());
    ASSERT_TRUE(IdleUntil([&] { return ShowsTheEditor(); }));
    host.Click(30, 40, 3);
    ASSERT_TRUE(IdleUntil([&] { return FindShownWindowOfOurs() != None; }));
    const HWND editorWindow = gui.window;
    effect.setEditor(nullptr);
    EXPECT_EQ(gui.menuAnswer, -1);
    EXPECT_FALSE(Platform::IsWindow(editorWindow));
    EXPECT_EQ(CountThreadsStartedSince(threadsBefore), 0);
    EXPECT_TRUE(IdleUntil([&] { return host.GetEditorWindow() == None && FindShownWindowOfOurs() == None; }));
}

// While one instance's editor shows a box, another instance's editor opens, shows and closes.
TEST_F(EditorThreadInX11Host, AnotherEditorWorksWhileOneShowsABox)
{
    gui.boxAtOpen = true;
    ASSERT_TRUE(Open());
    ASSERT_TRUE(IdleUntil([&] { return FindShownWindowOfOurs() != None; }));

    CX11TestHost secondHost(400, 300);
    CHostedEffect second;
    CColouredEditor secondGui;
    second.setEditor(new VSTPlugEditor(&second, &secondGui));
    ASSERT_EQ(second.Dispatch(Vst2::effEditOpen, 0, secondHost.GetWindowId()), 1);
    EXPECT_TRUE(IdleUntil([&] {
        second.Dispatch(Vst2::effEditIdle);
        return secondHost.GetPixel(secondHost.GetEditorWindow(), 10, 10) == 0xFF0000;
    }));
    second.Dispatch(Vst2::effEditClose);
    EXPECT_FALSE(Platform::IsWindow(secondGui.window));
    second.setEditor(nullptr);
    EXPECT_EQ(gui.boxAnswer, NotAnswered) << "the box still waits";

    effect.Dispatch(Vst2::effEditClose);
    EXPECT_EQ(gui.boxAnswer, Platform::IDCANCEL);
}

// Two host threads open and close two instances' editors over and over, one instance each,
// while a third one idles both: every cycle makes the editor, and at the end no window and no
// thread is left.
TEST_F(EditorThreadInX11Host, OpenAndCloseCyclesOfTwoEditorsOnTwoHostThreadsLeaveNothingBehind)
{
    CX11TestHost secondHost(400, 300);
    CHostedEffect second;
    CColouredEditor secondGui;
    second.setEditor(new VSTPlugEditor(&second, &secondGui));
    std::atomic<bool> cycling{true};
    std::thread idler([&] {
        while (cycling) {
            effect.Dispatch(Vst2::effEditIdle);
            second.Dispatch(Vst2::effEditIdle);
            std::this_thread::yield();
        }
    });
    auto cycle = [](CHostedEffect& effect, CX11TestHost& window, CColouredEditor& editor) {
        for (int turn = 0; turn < 50; ++turn) {
            Vst2::ERect* rect = nullptr;
            ASSERT_EQ(effect.Dispatch(Vst2::effEditGetRect, 0, &rect), 1);
            ASSERT_NE(rect, nullptr);
            EXPECT_EQ(rect->right, 400) << "answered before the editor opens";
            ASSERT_EQ(effect.Dispatch(Vst2::effEditOpen, 0, window.GetWindowId()), 1);
            effect.Dispatch(Vst2::effEditIdle);
            ASSERT_TRUE(Platform::IsWindow(editor.window));
            effect.Dispatch(Vst2::effEditClose);
            ASSERT_FALSE(Platform::IsWindow(editor.window));
        }
    };
    std::thread other([&] { cycle(second, secondHost, secondGui); });
    cycle(effect, host, gui);
    other.join();
    cycling = false;
    idler.join();
    EXPECT_TRUE(IdleUntil([&] { return host.GetEditorWindow() == None && secondHost.GetEditorWindow() == None; }));
    second.setEditor(nullptr);
    effect.setEditor(nullptr);
    EXPECT_EQ(CountThreadsStartedSince(threadsBefore), 0);
}

} // namespace
