// The product's module, as built with the example beside it, in a host that calls it as Linux
// hosts do: the instance made on one thread, its editor opened into a plain X window and idled
// every 20 ms from another thread that has its own connection to the display.
#include <gtest/gtest.h>

#include "ProductEditor/GainEditorLayout.h"
#include "HeadlessProductEditor.h"
#include "PlatformX11/X11TestHost.h"
#include "ThreadWakeUps.h"
#include "VSTPlugin/VstTestHost.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using namespace ProductX11Tests;
using X11Tests::CX11TestHost;
// The host idles the editor every 20 ms; a condition has 60 seconds (sanitizers make a first
// load slow).
using X11Tests::IdleUntil;
using ZorvikTest::CVstTestHost;

// The example's panel and where its skin puts the knob's centre and the meter, in pixels.
constexpr int kPanelWidth = GainEditorLayout::kWidth, kPanelHeight = GainEditorLayout::kHeight;
constexpr int kKnobX = GainEditorLayout::kKnobCentreX, kKnobY = GainEditorLayout::kKnobCentreY;
constexpr float kInputLevel = 0.25f;
// Where the second of two host windows lies on the screen.
constexpr int kSecondWindowX = 250;

// The host's idle calls for a while, every 20 ms.
void IdleTimes(int count, const std::function<void()>& idle)
{
    for (int i = 0; i < count; ++i) {
        idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Whether the editor's window is shown, at least at the panel's size.
bool ShowsThePanel(const CX11TestHost& host)
{
    return !host.GetPixels(host.GetEditorWindow(), kPanelWidth, kPanelHeight).empty();
}

// Whether the meter's segment at the level (dB) is lit, as the server shows it: the lit colours
// are bright, the unlit ones barely show over the recess.
bool MeterLitAt(const CX11TestHost& host, double decibels)
{
    // Segments are 2 pixels high with a gap of 1.
    const int y = GainEditorLayout::MeterRow(decibels);
    for (int row : {y, y - 1}) {
        const std::uint32_t pixel = host.GetPixel(host.GetEditorWindow(), GainEditorLayout::kMeterX + 7, row);
        if (pixel != 0xFF000000u && ((pixel >> 8) & 0xFF) > 0x80)
            return true;
    }
    return false;
}

// Whether the peak-hold marker, a white bar just under the level's row, is shown at the level.
bool HoldMarkerAt(const CX11TestHost& host, double decibels)
{
    const std::uint32_t pixel =
        host.GetPixel(host.GetEditorWindow(), GainEditorLayout::kMeterX + 7, GainEditorLayout::MeterRow(decibels) - 1);
    return (pixel & 0xFF) > 0xD0 && ((pixel >> 8) & 0xFF) > 0xD0 && ((pixel >> 16) & 0xFF) > 0xD0;
}

// Whether the editor's window is shown with its meter dark, as in silence.
bool ShownSilent(const CX11TestHost& host)
{
    return host.IsShown(host.GetEditorWindow()) && !MeterLitAt(host, -50);
}

// The product module as built, with the example as its data folder, loaded and instantiated on
// this thread, resumed at 44100 Hz with blocks of 512.
class QuilloryEditorInX11Host : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Load(ZORVIK_PRODUCT_MODULE));
        ASSERT_TRUE(m_host.Instantiate());
        ASSERT_NE(0, m_host.GetEffect()->flags & Vst2::effFlagsHasEditor);
        m_host.Dispatch(Vst2::effOpen);
        m_host.Dispatch(Vst2::effSetSampleRate, 0, 0, nullptr, 44100.0f);
        m_host.Dispatch(Vst2::effSetBlockSize, 0, 512);
        m_host.Dispatch(Vst2::effMainsChanged, 0, 1);
    }
    void TearDown() override { m_host.Unload(); }

    // A new editor thread of the host: asks for the rectangle, opens the editor into its window
    // sized to the panel, awaits the panel's size (answered, or told once the skin was measured)
    // and runs the work; then closes the editor.
    void RunOnEditorThread(const std::function<void(CX11TestHost&, const std::function<void()>&)>& work)
    {
        std::thread editorThread([&] {
            CX11TestHost host(400, 300);
            ASSERT_NE(host.GetDisplay(), nullptr);
            Vst2::ERect* rect = nullptr;
            ASSERT_EQ(m_host.Dispatch(Vst2::effEditGetRect, 0, 0, &rect), 1);
            ASSERT_NE(rect, nullptr);
            XResizeWindow(host.GetDisplay(), host.GetWindow(), kPanelWidth, kPanelHeight);
            XSync(host.GetDisplay(), False);
            // The host's Display* in value is not the module's: it uses its own connection.
            ASSERT_EQ(m_host.Dispatch(Vst2::effEditOpen, 0, reinterpret_cast<Vst2::VstIntPtr>(host.GetDisplay()),
                                      host.GetWindowId()),
                      1);
            const std::function<void()> idle = [this] { m_host.Dispatch(Vst2::effEditIdle); };
            EXPECT_TRUE(IdleUntil([&] { return m_host.GetEditorSize() == std::make_pair(kPanelWidth, kPanelHeight); }, idle))
                << m_host.GetEditorSize().first << " x " << m_host.GetEditorSize().second;
            work(host, idle);
            m_host.Dispatch(Vst2::effEditClose);
            m_host.Dispatch(Vst2::effEditIdle);
        });
        editorThread.join();
    }

    // The peak of a block of a constant input, processed on the host's audio thread.
    float ProcessedPeak(float level = kInputLevel)
    {
        std::vector<float> in(512, level), left(512), right(512);
        float* inputs[] = {in.data(), in.data()};
        float* outputs[] = {left.data(), right.data()};
        m_host.Process(inputs, outputs, 512);
        float peak = 0.0f;
        for (int i = 0; i < 512; ++i)
            peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
        return peak;
    }
    // Processes blocks until the peak passes the test; false after a thousand blocks.
    bool ProcessUntil(const std::function<bool(float)>& test)
    {
        for (int block = 0; block < 1000; ++block)
            if (test(ProcessedPeak()))
                return true;
        return false;
    }

    CVstTestHost m_host;
};

// Built hidden at the rectangle's request and moved into the host's window at open, the editor
// shows on the display exactly what it draws on the headless back-end.
TEST_F(QuilloryEditorInX11Host, TheEditorShowsInTheHostsWindowWhatItDrawsHeadless)
{
    std::vector<std::uint32_t> drawn;
    {
        CHeadlessProductEditor headless;
        ASSERT_TRUE(headless.Open());
        headless.RunTimers();
        drawn = headless.GetPixels(kPanelWidth, kPanelHeight);
    }
    RunOnEditorThread([&](CX11TestHost& host, const std::function<void()>& idle) {
        std::vector<std::uint32_t> shown;
        const bool same = IdleUntil(
            [&] {
                shown = host.GetPixels(host.GetEditorWindow(), kPanelWidth, kPanelHeight);
                return shown == drawn;
            },
            idle);
        EXPECT_TRUE(same) << "first difference " << ProductX11Tests::FirstDifference(shown, drawn, kPanelWidth);
    });
}

// A drag up on the knob is one automation touch of the host's "Gain" (index 1), and the sound
// gets louder; while the host plays, the meter shows the output's peak, and in silence it falls.
TEST_F(QuilloryEditorInX11Host, AKnobDragIsOneAutomationTouchThatMakesTheOutputLouderAndTheMeterFollowsIt)
{
    ASSERT_TRUE(ProcessUntil([](float peak) { return std::abs(peak - kInputLevel) < 1e-4f; })) << "0 dB at first";
    m_host.TakeCalls();
    RunOnEditorThread([&](CX11TestHost& host, const std::function<void()>& idle) {
        ASSERT_TRUE(IdleUntil([&] { return ShowsThePanel(host); }, idle));
        host.MovePointer(kKnobX, kKnobY);
        host.Button(1, true);
        for (int dy = 5; dy <= 30; dy += 5) {
            IdleTimes(2, idle);
            host.MovePointer(kKnobX, kKnobY - dy);
        }
        host.Button(1, false);
        EXPECT_TRUE(IdleUntil([&] { return m_host.CountCalls(Vst2::audioMasterEndEdit) > 0; }, idle));
        EXPECT_TRUE(IdleUntil([&] { return ProcessedPeak() > 0 && MeterLitAt(host, -10); }, idle));
        EXPECT_TRUE(IdleUntil([&] { return ProcessedPeak(0.0f) == 0 && !MeterLitAt(host, -50); }, idle));
    });
    std::vector<int> touch;
    for (const ZorvikTest::HostCall& call : m_host.TakeCalls()) {
        if (call.opcode != Vst2::audioMasterBeginEdit && call.opcode != Vst2::audioMasterAutomate
            && call.opcode != Vst2::audioMasterEndEdit)
            continue;
        EXPECT_EQ(call.index, 1) << "opcode " << call.opcode;
        if (touch.empty() || touch.back() != call.opcode)
            touch.push_back(call.opcode);
    }
    EXPECT_EQ(touch, (std::vector<int>{Vst2::audioMasterBeginEdit, Vst2::audioMasterAutomate, Vst2::audioMasterEndEdit}));
    EXPECT_TRUE(ProcessUntil([](float peak) { return peak > 2 * kInputLevel; })) << "last peak " << ProcessedPeak();
}

// While the host idles a still editor, the editor's thread and the plug-in's message loop sleep
// (the idle calls run the loop's timers); the sound wakes the editor, and an editor whose host
// stops idling it still follows the sound.
TEST_F(QuilloryEditorInX11Host, AStillEditorLetsItsThreadSleepYetFollowsTheSoundWithOrWithoutIdleCalls)
{
    RunOnEditorThread([&](CX11TestHost& host, const std::function<void()>& idle) {
        ASSERT_TRUE(IdleUntil([&] { return ShowsThePanel(host) && !MeterLitAt(host, -50); }, idle));
        // The first frame's work settles.
        IdleTimes(25, idle);
        const long editorBefore = ZorvikTests::CountThreadWakeUps("editor");
        const long loopBefore = ZorvikTests::CountThreadWakeUps("message loop");
        // Half a second of a host idling the editor every 20 ms; polling, each wakes ten times.
        IdleTimes(25, idle);
        EXPECT_LE(ZorvikTests::CountThreadWakeUps("editor") - editorBefore, 3);
        EXPECT_LE(ZorvikTests::CountThreadWakeUps("message loop") - loopBefore, 3);

        EXPECT_TRUE(IdleUntil([&] { return ProcessedPeak() > 0 && MeterLitAt(host, -20); }, idle));
        EXPECT_TRUE(IdleUntil([&] { return ProcessedPeak(0.0f) == 0 && !MeterLitAt(host, -50); }, idle));
        EXPECT_TRUE(IdleUntil([&] { return ProcessedPeak() > 0 && MeterLitAt(host, -20); }, [] {}))
            << "without idle calls";
    });
}

// The knob's modifiers and wheel come through the display's keyboard and pointer: the wheel steps
// the gain, Alt-click gives 0 dB back, Shift drags finely.
TEST_F(QuilloryEditorInX11Host, TheWheelStepsAltClickGivesZeroDecibelsAndShiftDragsFinely)
{
    Vst2::AEffect* effect = m_host.GetEffect();
    auto gain = [effect] { return effect->getParameter(effect, 1); };
    ASSERT_FLOAT_EQ(gain(), 0.5f) << "0 dB";
    RunOnEditorThread([&](CX11TestHost& host, const std::function<void()>& idle) {
        ASSERT_TRUE(IdleUntil([&] { return ShowsThePanel(host); }, idle));
        auto holdKey = [&](KeySym key, bool down) {
            XTestFakeKeyEvent(host.GetDisplay(), XKeysymToKeycode(host.GetDisplay(), key), down ? True : False, CurrentTime);
            XSync(host.GetDisplay(), False);
        };
        // Alt-click gives 0 dB in one touch. Clicks lie apart, so that none is a double click.
        auto altClick = [&](int x) {
            const int touchesBefore = m_host.CountCalls(Vst2::audioMasterEndEdit);
            holdKey(XK_Alt_L, true);
            host.Click(x, kKnobY);
            holdKey(XK_Alt_L, false);
            return IdleUntil([&] { return m_host.CountCalls(Vst2::audioMasterEndEdit) > touchesBefore; }, idle);
        };
        // The wheel goes to the control with the focus, which a click gives; the host keeps the
        // keyboard, the knob taking no typing. A wheel turned before the editor's thread took the
        // click (the reset's touch ends with it) goes to the window that had the focus.
        ASSERT_TRUE(altClick(kKnobX - 10));
        EXPECT_FALSE(host.HasKeyboardFocus(host.GetEditorWindow()));
        host.Button(4, true);
        host.Button(4, false);
        EXPECT_TRUE(IdleUntil([&] { return gain() > 0.5f; }, idle)) << "one notch up";
        EXPECT_LT(gain(), 0.6f);

        EXPECT_TRUE(altClick(kKnobX + 10));
        EXPECT_TRUE(IdleUntil([&] { return gain() == 0.5f; }, idle)) << gain();

        // Each step is awaited where the editor shows it: the first motion begins a touch, the
        // next moves the knob, the release ends the touch.
        const int beginsBefore = m_host.CountCalls(Vst2::audioMasterBeginEdit);
        const int endsBefore = m_host.CountCalls(Vst2::audioMasterEndEdit);
        holdKey(XK_Shift_L, true);
        host.MovePointer(kKnobX, kKnobY);
        host.Button(1, true);
        host.MovePointer(kKnobX, kKnobY - 1);
        ASSERT_TRUE(IdleUntil([&] { return m_host.CountCalls(Vst2::audioMasterBeginEdit) > beginsBefore; }, idle));
        host.MovePointer(kKnobX, kKnobY - 30);
        EXPECT_TRUE(IdleUntil([&] { return gain() > 0.5f; }, idle));
        host.Button(1, false);
        holdKey(XK_Shift_L, false);
        EXPECT_TRUE(IdleUntil([&] { return m_host.CountCalls(Vst2::audioMasterEndEdit) > endsBefore; }, idle));
        EXPECT_LT(gain(), 0.6f) << "a normal drag of 30 pixels goes half the way";
    });
}

// A click on the knob without motion, the pointer reported again at the release as the server
// does, leaves +14.4 dB, between two of the knob's frames, and touches nothing in the host.
TEST_F(QuilloryEditorInX11Host, AClickWithoutMotionLeavesTheGainAndTheHostUntouched)
{
    Vst2::AEffect* effect = m_host.GetEffect();
    effect->setParameter(effect, 1, 0.8f);
    m_host.TakeCalls();
    RunOnEditorThread([&](CX11TestHost& host, const std::function<void()>& idle) {
        ASSERT_TRUE(IdleUntil([&] { return ShowsThePanel(host); }, idle));
        host.Click(kKnobX, kKnobY);
        // A drag after it, away from the click so that it is no double click, shows when the
        // editor took the click: the first touch is the drag's.
        IdleTimes(5, idle);
        host.MovePointer(kKnobX + 12, kKnobY);
        host.Button(1, true);
        for (int dy = 5; dy <= 15; dy += 5) {
            IdleTimes(2, idle);
            host.MovePointer(kKnobX + 12, kKnobY - dy);
        }
        host.Button(1, false);
        EXPECT_TRUE(IdleUntil([&] { return m_host.CountCalls(Vst2::audioMasterEndEdit) > 0; }, idle));
    });
    std::vector<int> touches;
    for (const ZorvikTest::HostCall& call : m_host.TakeCalls()) {
        if (call.opcode == Vst2::audioMasterBeginEdit || call.opcode == Vst2::audioMasterEndEdit)
            touches.push_back(call.opcode);
        if (touches.empty()) {
            EXPECT_NE(call.opcode, Vst2::audioMasterAutomate) << "written before the drag's touch";
        }
    }
    EXPECT_EQ(touches, (std::vector<int>{Vst2::audioMasterBeginEdit, Vst2::audioMasterEndEdit})) << "the drag's alone";
}

// A host keeps the keyboard in a window of its own: the editor never sees Shift go down, yet a
// drag with Shift held is fine, the modifiers coming with the pointer's events.
TEST_F(QuilloryEditorInX11Host, ShiftHeldWhileTheHostHasTheKeyboardDragsFinely)
{
    Vst2::AEffect* effect = m_host.GetEffect();
    auto gain = [effect] { return effect->getParameter(effect, 1); };
    ASSERT_FLOAT_EQ(gain(), 0.5f) << "0 dB";
    m_host.TakeCalls();
    RunOnEditorThread([&](CX11TestHost& host, const std::function<void()>& idle) {
        ASSERT_TRUE(IdleUntil([&] { return ShowsThePanel(host); }, idle));
        Display* display = host.GetDisplay();
        const int screen = DefaultScreen(display);
        const Window hostMain = XCreateSimpleWindow(display, RootWindow(display, screen), kSecondWindowX, 0, 100, 100,
                                                    0, 0, BlackPixel(display, screen));
        XMapWindow(display, hostMain);
        XSync(display, False);
        XSetInputFocus(display, hostMain, RevertToParent, CurrentTime);
        const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
        XTestFakeKeyEvent(display, shift, True, CurrentTime);
        XSync(display, False);
        host.MovePointer(kKnobX, kKnobY);
        IdleTimes(2, idle);
        host.Button(1, true);
        for (int dy = 10; dy <= 60; dy += 10) {
            IdleTimes(2, idle);
            host.MovePointer(kKnobX, kKnobY - dy);
        }
        IdleTimes(2, idle);
        host.Button(1, false);
        XTestFakeKeyEvent(display, shift, False, CurrentTime);
        XSync(display, False);
        // The editor's thread reads the release, which ends the drag's gesture, after every
        // motion before it.
        EXPECT_TRUE(IdleUntil([&] { return m_host.CountCalls(Vst2::audioMasterEndEdit) > 0; }, idle));
        EXPECT_NEAR(gain(), 0.6f, 0.015f) << "a tenth of the whole travel, which 60 pixels go without Shift";
        XDestroyWindow(display, hostMain);
        XSync(display, False);
    });
}

// A click-to-focus window manager on a connection of its own: it takes every press on the host's
// top-level window first (a synchronous grab), tells the host to take the focus (WM_TAKE_FOCUS,
// with the press's time) and then lets the press go on to the window under the pointer.
class CFocusingWindowManager {
public:
    CFocusingWindowManager(Window topLevel) : m_display(XOpenDisplay(nullptr)), m_topLevel(topLevel)
    {
        XGrabButton(m_display, AnyButton, AnyModifier, topLevel, False, ButtonPressMask, GrabModeSync, GrabModeAsync,
                    None, None);
        XSync(m_display, False);
    }
    ~CFocusingWindowManager() { XCloseDisplay(m_display); }
    CFocusingWindowManager(const CFocusingWindowManager&) = delete;
    CFocusingWindowManager& operator=(const CFocusingWindowManager&) = delete;

    // Waits for the grabbed press, sends the host WM_TAKE_FOCUS and replays the press.
    bool PassOnPress()
    {
        XEvent event;
        if (!ReadEvent(ButtonPress, event))
            return false;
        X11Tests::SendWindowManagerProtocol(m_display, m_topLevel, "WM_TAKE_FOCUS", event.xbutton.time);
        XAllowEvents(m_display, ReplayPointer, event.xbutton.time);
        XSync(m_display, False);
        return true;
    }

private:
    bool ReadEvent(int type, XEvent& event)
    {
        for (int attempt = 0; attempt < 500; ++attempt) {
            while (XPending(m_display) > 0) {
                XNextEvent(m_display, &event);
                if (event.type == type)
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    Display* m_display;
    Window m_topLevel;
};

// The host answers WM_TAKE_FOCUS as toolkit hosts do, by taking the focus to its own top-level
// window with the message's time; its answer reaches the server after the editor took the press.
bool TakeFocusAsTheHostAnswers(Display* display, Window topLevel)
{
    const Atom takeFocus = XInternAtom(display, "WM_TAKE_FOCUS", False);
    for (int attempt = 0; attempt < 500; ++attempt) {
        XEvent event;
        while (XCheckTypedWindowEvent(display, topLevel, ClientMessage, &event))
            if (static_cast<Atom>(event.xclient.data.l[0]) == takeFocus) {
                XSetInputFocus(display, topLevel, RevertToParent, static_cast<Time>(event.xclient.data.l[1]));
                XSync(display, False);
                return true;
            }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        XSync(display, False);
    }
    return false;
}

// After the user worked in another window, every drag on the knob moves it, ten in a row: under
// a window manager that makes the host take the focus back at each press, whether the keyboard
// was last in another top-level window or in the editor's own.
TEST_F(QuilloryEditorInX11Host, EveryDragMovesTheKnobWhateverHadTheFocusAndWhenTheHostTakesItBack)
{
    Vst2::AEffect* effect = m_host.GetEffect();
    auto gain = [effect] { return effect->getParameter(effect, 1); };
    RunOnEditorThread([&](CX11TestHost& host, const std::function<void()>& idle) {
        ASSERT_TRUE(IdleUntil([&] { return ShowsThePanel(host); }, idle));
        Display* display = host.GetDisplay();
        XSelectInput(display, host.GetWindow(), ButtonPressMask | StructureNotifyMask | FocusChangeMask);
        const Window elsewhere = XCreateSimpleWindow(display, DefaultRootWindow(display), kSecondWindowX, 0, 100, 100, 0,
                                                     0, BlackPixel(display, DefaultScreen(display)));
        XMapWindow(display, elsewhere);
        XSync(display, False);
        CFocusingWindowManager manager(host.GetWindow());
        for (int drag = 0; drag < 10; ++drag) {
            SCOPED_TRACE("drag " + std::to_string(drag));
            const Window focus = drag % 2 == 0 ? elsewhere : host.GetEditorWindow();
            XSetInputFocus(display, focus, RevertToParent, CurrentTime);
            XSync(display, False);
            const float before = gain();
            const int begins = m_host.CountCalls(Vst2::audioMasterBeginEdit);
            const int ends = m_host.CountCalls(Vst2::audioMasterEndEdit);
            const int dy = drag < 5 ? 4 : -4;
            // Presses one after the other at one point would make double clicks.
            const int x = kKnobX + (drag % 2 == 0 ? -12 : 12);
            host.MovePointer(x, kKnobY);
            XTestFakeButtonEvent(display, 1, True, CurrentTime);
            XFlush(display);
            ASSERT_TRUE(manager.PassOnPress());
            // The touch begins at the first motion after the press the editor took.
            host.MovePointer(x, kKnobY - dy / 4);
            ASSERT_TRUE(IdleUntil([&] { return m_host.CountCalls(Vst2::audioMasterBeginEdit) > begins; }, idle));
            ASSERT_TRUE(TakeFocusAsTheHostAnswers(display, host.GetWindow()));
            IdleTimes(3, idle);
            host.MovePointer(x, kKnobY - dy / 2);
            IdleTimes(2, idle);
            host.MovePointer(x, kKnobY - dy);
            IdleTimes(2, idle);
            host.Button(1, false);
            ASSERT_TRUE(IdleUntil([&] { return m_host.CountCalls(Vst2::audioMasterEndEdit) > ends; }, idle));
            EXPECT_TRUE(dy > 0 ? gain() > before : gain() < before) << before << " to " << gain();
        }
        XDestroyWindow(display, elsewhere);
        XSync(display, False);
    });
}

// As in a host: the audio thread plays at its own pace while the editor runs on its own thread
// with its real timers. The music goes on a little quieter than its peak for longer than the
// hold, then 22 dB quieter: the hold that ran out falls back and follows the level down.
TEST_F(QuilloryEditorInX11Host, ThePeakHoldMarkerFallsBackWhileTheMusicGoesOnQuieter)
{
    const auto at = [](double decibels) { return static_cast<float>(std::pow(10.0, decibels / 20.0)); };
    std::atomic<float> level{at(-6)};
    std::atomic<bool> playing{true};
    // A tone whose every block peaks at the level.
    auto play = [&] {
        std::vector<float> in(512), left(512), right(512);
        float* inputs[] = {in.data(), in.data()};
        float* outputs[] = {left.data(), right.data()};
        while (playing.load()) {
            const float peak = level.load();
            for (int i = 0; i < 512; ++i)
                in[static_cast<std::size_t>(i)] = peak * static_cast<float>(std::sin(i * 0.05));
            m_host.Process(inputs, outputs, 512);
            std::this_thread::sleep_for(std::chrono::milliseconds(11));
        }
    };
    RunOnEditorThread([&](CX11TestHost& host, const std::function<void()>& idle) {
        ASSERT_TRUE(IdleUntil([&] { return ShowsThePanel(host); }, idle));
        host.MovePointer(kKnobX, kKnobY);
        // The music starts once the editor shows: its first level is a change the editor sees.
        std::thread audioThread(play);
        EXPECT_TRUE(IdleUntil([&] { return HoldMarkerAt(host, -6); }, idle));
        level.store(at(-8));
        EXPECT_TRUE(IdleUntil([&] { return HoldMarkerAt(host, -8); }, idle)) << "a second after the peak, at the level";
        level.store(at(-30));
        EXPECT_TRUE(IdleUntil([&] { return HoldMarkerAt(host, -30); }, idle)) << "the marker fell back to the level";
        playing.store(false);
        audioThread.join();
    });
}

// A host may destroy its window before it closes the editor: the module survives it, and the
// next open shows the editor again.
TEST_F(QuilloryEditorInX11Host, TheHostDestroyingItsWindowBeforeClosingLeavesAnEditorThatOpensAgain)
{
    std::thread editorThread([&] {
        auto idle = [this] { m_host.Dispatch(Vst2::effEditIdle); };
        {
            CX11TestHost host(kPanelWidth, kPanelHeight);
            ASSERT_EQ(m_host.Dispatch(Vst2::effEditOpen, 0, 0, host.GetWindowId()), 1);
            ASSERT_TRUE(IdleUntil([&] { return ShowsThePanel(host); }, idle));
            host.DestroyWindow();
            IdleTimes(10, idle);
            m_host.Dispatch(Vst2::effEditClose);
            idle();
        }
        CX11TestHost again(kPanelWidth, kPanelHeight);
        ASSERT_EQ(m_host.Dispatch(Vst2::effEditOpen, 0, 0, again.GetWindowId()), 1);
        EXPECT_TRUE(IdleUntil([&] { return ShowsThePanel(again); }, idle));
        m_host.Dispatch(Vst2::effEditClose);
        idle();
    });
    editorThread.join();
}

// Some hosts give each opening of a plug-in window a thread of its own: the editor closed on one
// thread shows again when the next one opens it, and follows the plug-in there.
TEST_F(QuilloryEditorInX11Host, AnEditorClosedOnOneThreadShowsAndFollowsThePluginWhenTheNextOneOpensIt)
{
    for (int thread = 0; thread < 2; ++thread)
        RunOnEditorThread([&](CX11TestHost& host, const std::function<void()>& idle) {
            EXPECT_TRUE(IdleUntil([&] { return ShownSilent(host); }, idle)) << "thread " << thread;
            EXPECT_TRUE(IdleUntil([&] { return ProcessedPeak() > 0 && MeterLitAt(host, -20); }, idle)) << "thread " << thread;
            EXPECT_TRUE(IdleUntil([&] { return ProcessedPeak(0.0f) == 0 && !MeterLitAt(host, -50); }, idle)) << "thread " << thread;
        });
}

// Two instances of the module have an editor each, shown side by side by one editor thread; a
// drag on one knob touches only its own instance's "Gain".
TEST_F(QuilloryEditorInX11Host, TwoInstancesShowAnEditorEachOnOneEditorThread)
{
    CVstTestHost second;
    ASSERT_TRUE(second.Load(ZORVIK_PRODUCT_MODULE));
    ASSERT_TRUE(second.Instantiate());
    second.Dispatch(Vst2::effOpen);
    std::thread editorThread([&] {
        CX11TestHost firstWindow(kPanelWidth, kPanelHeight);
        CX11TestHost secondWindow(kPanelWidth, kPanelHeight);
        XMoveWindow(secondWindow.GetDisplay(), secondWindow.GetWindow(), kSecondWindowX, 0);
        XSync(secondWindow.GetDisplay(), False);
        ASSERT_EQ(m_host.Dispatch(Vst2::effEditOpen, 0, 0, firstWindow.GetWindowId()), 1);
        ASSERT_EQ(second.Dispatch(Vst2::effEditOpen, 0, 0, secondWindow.GetWindowId()), 1);
        auto idle = [&] {
            m_host.Dispatch(Vst2::effEditIdle);
            second.Dispatch(Vst2::effEditIdle);
        };
        ASSERT_TRUE(IdleUntil([&] { return ShownSilent(firstWindow) && ShownSilent(secondWindow); }, idle));
        secondWindow.MovePointer(kSecondWindowX + kKnobX, kKnobY);
        secondWindow.Button(1, true);
        IdleTimes(2, idle);
        secondWindow.MovePointer(kSecondWindowX + kKnobX, kKnobY - 20);
        IdleTimes(2, idle);
        secondWindow.Button(1, false);
        EXPECT_TRUE(IdleUntil([&] { return second.CountCalls(Vst2::audioMasterEndEdit) > 0; }, idle));
        EXPECT_EQ(m_host.CountCalls(Vst2::audioMasterBeginEdit), 0);
        m_host.Dispatch(Vst2::effEditClose);
        second.Dispatch(Vst2::effEditClose);
        idle();
    });
    editorThread.join();
    second.Unload();
}

// A host may delete an instance while its editor is open, on a thread other than its editor
// thread, which goes on idling the other instances: the deleted instance's window goes from
// the host's window at the editor thread's next turn, and nothing of it runs after it went.
TEST_F(QuilloryEditorInX11Host, AnInstanceDeletedWithItsEditorOpenOnAnotherThreadLeavesTheOthersEditorAlone)
{
    CVstTestHost second;
    ASSERT_TRUE(second.Load(ZORVIK_PRODUCT_MODULE));
    ASSERT_TRUE(second.Instantiate());
    second.Dispatch(Vst2::effOpen);
    std::promise<void> bothShown;
    std::promise<void> secondDeleted;
    std::thread editorThread([&] {
        CX11TestHost firstWindow(kPanelWidth, kPanelHeight);
        CX11TestHost secondWindow(kPanelWidth, kPanelHeight);
        XMoveWindow(secondWindow.GetDisplay(), secondWindow.GetWindow(), kSecondWindowX, 0);
        XSync(secondWindow.GetDisplay(), False);
        const bool opened = m_host.Dispatch(Vst2::effEditOpen, 0, 0, firstWindow.GetWindowId()) == 1
            && second.Dispatch(Vst2::effEditOpen, 0, 0, secondWindow.GetWindowId()) == 1;
        auto idleBoth = [&] {
            m_host.Dispatch(Vst2::effEditIdle);
            second.Dispatch(Vst2::effEditIdle);
        };
        EXPECT_TRUE(opened && IdleUntil([&] { return ShownSilent(firstWindow) && ShownSilent(secondWindow); }, idleBoth));
        bothShown.set_value();
        secondDeleted.get_future().wait();
        auto idleFirst = [&] { m_host.Dispatch(Vst2::effEditIdle); };
        EXPECT_TRUE(IdleUntil([&] { return secondWindow.GetEditorWindow() == None; }, idleFirst));
        EXPECT_TRUE(ShownSilent(firstWindow));
        m_host.Dispatch(Vst2::effEditClose);
        idleFirst();
    });
    bothShown.get_future().wait();
    second.Unload();
    secondDeleted.set_value();
    editorThread.join();
}

// A right click on the panel opens the editor's main menu at the pointer; its last entry,
// "About", shows the about box (the example has no about skin), a window owned by another,
// titled after the product; Escape closes it.
TEST_F(QuilloryEditorInX11Host, ARightClickOpensTheMainMenuWhoseAboutShowsABoxThatEscapeCloses)
{
    RunOnEditorThread([&](CX11TestHost& host, const std::function<void()>& idle) {
        ASSERT_TRUE(IdleUntil([&] { return ShowsThePanel(host); }, idle));
        Display* display = host.GetDisplay();
        int x = 0, y = 0;
        Window child = None;
        XTranslateCoordinates(display, host.GetEditorWindow(), DefaultRootWindow(display), 20, 130, &x, &y, &child);
        host.Click(x, y, 3);
        Window menu = None;
        ASSERT_TRUE(IdleUntil([&] { return (menu = host.FindShownTopLevelWindow([](Window) { return true; })) != None; },
                              idle));
        int menuX = 0, menuY = 0;
        XTranslateCoordinates(display, menu, DefaultRootWindow(display), 0, 0, &menuX, &menuY, &child);
        // Its frame's top-left corner is at the pointer.
        EXPECT_NEAR(menuX, x, 1);
        EXPECT_NEAR(menuY, y, 1);

        // From no entry, Up reaches the last one.
        host.TypeKey(XK_Up);
        host.TypeKey(XK_Return);
        auto isAboutBox = [display](Window window) {
            char* name = nullptr;
            Window owner = None;
            const bool about = XFetchName(display, window, &name) != 0 && name != nullptr &&
                               std::string(name) == "About Zorvik Gain";
            if (name != nullptr)
                XFree(name);
            return about && XGetTransientForHint(display, window, &owner) != 0;
        };
        ASSERT_TRUE(IdleUntil([&] { return host.FindShownTopLevelWindow(isAboutBox) != None; }, idle));
        host.TypeKey(XK_Escape);
        EXPECT_TRUE(IdleUntil([&] { return host.FindShownTopLevelWindow(isAboutBox) == None; }, idle));
    });
}

} // namespace
