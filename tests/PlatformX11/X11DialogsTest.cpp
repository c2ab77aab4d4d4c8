// gtest before Xlib, whose macros (None, Success) would rename its names.
#include <gtest/gtest.h>

#include "GUI/FakeAction.h"
#include "TempFolder.h"
#include "WindowManagerStandIn.h"
#include "X11TestHost.h"

#include "EventLog.h"
#include "OpenboxProcess.h"
#include "Zorvik/GUI/CFrameWindow.h"
#include "Zorvik/GUI/CPopupMenu.h"
#include "Zorvik/GUI/MessageBoxes.h"

#include "Platform/Backends/X11/CDrawnMenus.h"
#include "Platform/Backends/X11/CDrawnMessageBox.h"
#include "Platform/Backends/X11/CDrawnWindow.h"
#include "Platform/Backends/X11/CX11ErrorTrap.h"
#include "Platform/Backends/X11/CX11FileDialogs.h"
#include "Platform/Backends/X11/DrawnFileChooser.h"
#include "Platform/Shell/FileDialogs.h"
#include "Platform/Shell/MessageBox.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/DisplayBackend.h"
#include "Platform/Win32/IMenuProvider.h"
#include "Platform/Win32/WindowConstants.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace {

using X11Tests::CX11TestHost;
using Zorvik::Tests::TempFolder;

// The GUI thread runs a dialog while this thread plays the user through XTest.
class X11DialogsTest : public testing::Test {
protected:
    // Looks 10 ms apart for a minute: the waits below end only a wait for what never comes.
    static constexpr int kMinuteOfLooks = 6000;

    void SetUp() override
    {
        ASSERT_NE(host.GetDisplay(), nullptr) << "runs under a display server (xvfb-run)";
        hostWindow = Platform::AdoptHostWindow(host.GetWindowId());
        ASSERT_NE(hostWindow, nullptr);
        Platform::SetMessageBoxProvider(&Platform::X11::CX11MessageBoxes::GetInstance());
        Platform::SetMenuProvider(&Platform::X11::CX11Menus::GetInstance());
        Platform::SetFileDialogProvider(&Platform::X11::CX11FileDialogs::GetInstance());
    }
    void TearDown() override
    {
        EXPECT_FALSE(watchdog.Stop()) << "a modal loop still ran after its time: the user's input never reached it";
        if (user.joinable())
            user.join();
        Platform::SetFileChooserHelper(nullptr);
        Platform::SetFileDialogProvider(nullptr);
        Platform::SetMenuProvider(nullptr);
        Platform::SetMessageBoxProvider(nullptr);
        if (Platform::IsWindow(hostWindow))
            Platform::ReleaseHostWindow(hostWindow);
        Platform::ProcessPendingMessages();
    }

    // One look at the top-levels for a viewable one of that title.
    static bool IsShownNow(Display* display, const char* title, XRectangle& area)
    {
        // Under a window manager, a client lies in the manager's frame.
        std::vector<Window> windows = ListTopLevels(display);
        for (std::size_t depth = 0, begin = 0; depth < 2; ++depth) {
            const std::size_t end = windows.size();
            for (std::size_t index = begin; index < end; ++index)
                for (Window child : ListChildren(display, windows[index]))
                    windows.push_back(child);
            begin = end;
        }
        for (Window window : windows) {
            XWindowAttributes attributes;
            char* name = nullptr;
            const bool named = XFetchName(display, window, &name) != 0 && name != nullptr;
            const bool matches = named && std::string(name) == title;
            if (name != nullptr)
                XFree(name);
            if (!matches || XGetWindowAttributes(display, window, &attributes) == 0
                || attributes.map_state != IsViewable)
                continue;
            Window child = None;
            int x = 0;
            int y = 0;
            XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
            area = XRectangle{static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(attributes.width),
                              static_cast<unsigned short>(attributes.height)};
            return true;
        }
        return false;
    }
    // The client area of the shown top-level window with that title, in root coordinates, after
    // that many looks 10 ms apart at most (a minute by default: the bound only ends a wait for
    // what never comes, on a loaded machine). The window's place is read under a grab, so that it
    // is one state of the screen.
    static bool FindShownWindow(Display* display, const char* title, XRectangle& area, int looks = kMinuteOfLooks)
    {
        for (int attempt = 0; attempt < looks; ++attempt) {
            XGrabServer(display);
            const bool shown = IsShownNow(display, title, area);
            XUngrabServer(display);
            XFlush(display);
            if (shown)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Waits up to a minute for no window of that title to be shown. No grab: a server held
    // again and again would starve the program that closes the window; a window that goes
    // while it is looked at is an error of the look, trapped.
    static bool AwaitGone(Display* display, const char* title)
    {
        XRectangle area;
        for (int attempt = 0; attempt < kMinuteOfLooks; ++attempt) {
            bool shown = false;
            {
                Platform::X11::CX11ErrorTrap trap(display);
                shown = IsShownNow(display, title, area);
                XSync(display, False);
            }
            if (!shown)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Waits up to a minute for a shown popup (an override-redirect top-level), then leaves
    // it a moment to take its grabs, which follow its mapping; a slow server gets the whole wait.
    static void AwaitShownPopup(Display* display)
    {
        for (int attempt = 0; attempt < kMinuteOfLooks; ++attempt) {
            bool shown = false;
            XGrabServer(display);
            for (Window window : ListTopLevels(display)) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display, window, &attributes) != 0 && attributes.override_redirect
                    && attributes.map_state == IsViewable)
                    shown = true;
            }
            XUngrabServer(display);
            XFlush(display);
            if (shown)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }

    // Waits up to twenty seconds for the server's keyboard focus to be on the window of that title
    // (a box takes it by itself), or on the window given; a loaded machine's window manager may
    // take its time.
    static bool AwaitKeyboardOn(Display* display, const char* title, Window window = None)
    {
        for (int attempt = 0; attempt < 2000; ++attempt) {
            bool focused = false;
            {
                Platform::X11::CX11ErrorTrap trap(display);
                Window focus = None;
                int revertTo = 0;
                XGetInputFocus(display, &focus, &revertTo);
                focused = focus != None && focus != PointerRoot
                    && (window != None ? focus == window : HasTitle(display, focus, title));
                XSync(display, False);
            }
            if (focused)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    static bool HasTitle(Display* display, Window window, const char* title)
    {
        char* name = nullptr;
        const bool named = XFetchName(display, window, &name) != 0 && name != nullptr && std::string(name) == title;
        if (name != nullptr)
            XFree(name);
        return named;
    }
    // Waits up to a minute for no other program to hold the keyboard.
    static void AwaitFreeKeyboard(Display* display)
    {
        for (int attempt = 0; attempt < kMinuteOfLooks; ++attempt) {
            if (XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync, CurrentTime)
                == GrabSuccess) {
                XUngrabKeyboard(display, CurrentTime);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    static std::vector<Window> ListTopLevels(Display* display) { return ListChildren(display, DefaultRootWindow(display)); }
    static std::vector<Window> ListChildren(Display* display, Window window) { return X11Tests::ListChildWindows(display, window); }

    // The settings of a drawn chooser (no helper program) over the folder, owned by the host's
    // window.
    Platform::CFileDialogSettings DrawnChooserSettings(const TempFolder& folder, const char* title, bool save)
    {
        Platform::SetFileChooserHelper("");
        Platform::CFileDialogSettings settings;
        settings.owner = hostWindow;
        settings.save = save;
        settings.title = title;
        settings.folderPath = folder.GetPath().string();
        return settings;
    }

    // The user's actions, on a connection of their own, with no window of their own shown.
    void Play(std::function<void(CX11TestHost&)> actions)
    {
        user = std::thread([actions] {
            CX11TestHost player(10, 10, false);
            actions(player);
        });
    }

    CX11TestHost host{640, 480};
    Platform::HWND hostWindow = nullptr;
    std::thread user;
    X11Tests::CModalLoopWatchdog watchdog;
};

TEST_F(X11DialogsTest, AMessageBoxAnswersItsClickedButtonOrItsTimeOut)
{
    Play([](CX11TestHost& player) {
        XRectangle area;
        ASSERT_TRUE(FindShownWindow(player.GetDisplay(), "Two Buttons", area));
        const Platform::RECT second = Platform::X11::CDrawnMessageBox::GetButtonRect(1, 2, area.width, area.height);
        player.Click(area.x + (second.left + second.right) / 2, area.y + (second.top + second.bottom) / 2);
    });
    Zorvik::GUI::CustomMessageBox box;
    box.owner = hostWindow;
    box.text = "A question with two answers, long enough to be wrapped over more than one line of the box.";
    box.caption = "Two Buttons";
    box.labels[0] = "First";
    box.labels[1] = "Second";
    box.labelCount = 2;
    EXPECT_EQ(box.Show(), 1);
    user.join();

    box.caption = "Waiting";
    box.timeOut = 150;
    EXPECT_EQ(box.Show(), -1) << "timed out";
}

// An error box without owner, shown while a pane of the editor has the keys (a paste run by
// Return on a focused button) and closed with Return once it took the keyboard: the pane has the
// keys again, so the next Return reaches it rather than no window at all. (A Return typed as the
// box shows, before it took the keyboard, goes where the keyboard was.)
TEST_F(X11DialogsTest, ABoxClosedWithReturnGivesTheKeysBackToTheWindowThatHadThem)
{
    static int returns = 0;
    returns = 0;
    Platform::WNDCLASSEX record{};
    record.cbSize = sizeof record;
    record.lpszClassName = "ZorvikKeyPane";
    record.lpfnWndProc = [](Platform::HWND hwnd, Platform::UINT message, Platform::WPARAM wParam,
                            Platform::LPARAM lParam) -> Platform::LRESULT {
        if (message == Platform::WM_KEYDOWN && wParam == Platform::VK_RETURN)
            ++returns;
        // It reads Return, as the focused button does.
        const auto* asked = reinterpret_cast<const Platform::MSG*>(lParam);
        if (message == Platform::WM_GETDLGCODE && asked != nullptr && asked->message == Platform::WM_KEYDOWN
            && asked->wParam == Platform::VK_RETURN)
            return Platform::DLGC_WANTMESSAGE;
        return Platform::DefWindowProc(hwnd, message, wParam, lParam);
    };
    ASSERT_NE(Platform::RegisterClassEx(&record), 0);
    const Platform::HWND pane = Platform::CreateWindowEx(0, "ZorvikKeyPane", "", Platform::WS_CHILD | Platform::WS_VISIBLE,
                                                         0, 0, 640, 480, hostWindow, nullptr, nullptr, nullptr);
    ASSERT_NE(pane, nullptr);
    Platform::SetFocus(pane);
    Play([](CX11TestHost& player) {
        XRectangle area;
        ASSERT_TRUE(FindShownWindow(player.GetDisplay(), "Paste Error", area));
        ASSERT_TRUE(AwaitKeyboardOn(player.GetDisplay(), "Paste Error"));
        player.MovePointer(area.x + area.width / 2, area.y + area.height / 2);
        player.TypeKey(XK_Return);
    });
    Zorvik::GUI::ShowErrorMessageBox(nullptr, "Could not paste data from clipboard.", "Paste Error");
    user.join();
    EXPECT_EQ(Platform::GetFocus(), pane);
    // The editor's window claims the keys it reads again at its loop's next round after the box:
    // a key typed over it before then is the host's, as the editor may still be acting on the
    // box's answer.
    Platform::ProcessPendingMessages();
    Play([](CX11TestHost& player) {
        ASSERT_TRUE(AwaitGone(player.GetDisplay(), "Paste Error"));
        player.MovePointer(320, 240);
        player.TypeKey(XK_Return);
    });
    EXPECT_TRUE(X11Tests::PumpUntil([] { return returns > 0; })) << "the next Return reaches the pane";
    user.join();
    Platform::DestroyWindow(pane);
    Platform::UnregisterClass("ZorvikKeyPane", nullptr);
}

// A box shown while the host's window has the keyboard takes it by itself, with no window manager
// and under openbox, and gives it back as it goes. The key whose press answers it, Return or
// Escape, is ours until released: its release and auto-repeats never reach the host's window,
// which never had its press, nor the box shown next, which takes the user's own answer; a key
// pressed and released before that release reaches the host's window whole, with no release of
// the box's key; the key typed after the box reaches the host's window once.
TEST_F(X11DialogsTest, TheKeyThatClosedABoxIsOursUntilReleasedAndTheNextKeyReachesTheHost)
{
    enum class EHold { Released, Repeated, NextKeyFirst };
    struct Case {
        const char* what;
        KeySym key;
        EHold hold;
    };
    const Case cases[] = {
        {"Return released at once", XK_Return, EHold::Released},
        {"Escape released at once", XK_Escape, EHold::Released},
        {"Return held until it repeats", XK_Return, EHold::Repeated},
        {"Return, the next key first", XK_Return, EHold::NextKeyFirst},
    };
    // The rounds of boxes take longer than one watch allows on a loaded machine: each round has
    // a watch of its own, so that a round whose user never gets through fails instead of hanging.
    EXPECT_FALSE(watchdog.Stop());
    const std::unique_ptr<Display, int (*)(Display*)> watcher(XOpenDisplay(nullptr), &XCloseDisplay);
    ASSERT_NE(watcher, nullptr);
    for (const bool managed : {false, true}) {
        std::unique_ptr<X11Tests::COpenboxProcess> openbox;
        if (managed) {
            openbox = std::make_unique<X11Tests::COpenboxProcess>(watcher.get());
            if (!openbox->IsRunning())
                continue;
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(managed ? "openbox, " : "no window manager, ") + c.what);
            X11Tests::CModalLoopWatchdog roundWatchdog;
            host.HoldKeyboardFocus();
            const Window hostId = host.GetWindow();
            std::atomic<bool> secondBoxLeftAlone{false};
            Play([c, hostId, &secondBoxLeftAlone](CX11TestHost& player) {
                Display* display = player.GetDisplay();
                XRectangle area;
                ASSERT_TRUE(AwaitKeyboardOn(display, "Closed By Key")) << "the box takes the keyboard";
                player.Key(c.key, true);
                ASSERT_TRUE(AwaitGone(display, "Closed By Key"));
                if (c.hold == EHold::Repeated) {
                    ASSERT_TRUE(AwaitKeyboardOn(display, "Shown Next"));
                    // The server repeats a held key after about 660 ms.
                    std::this_thread::sleep_for(std::chrono::milliseconds(900));
                    Platform::X11::CX11ErrorTrap trap(display);
                    secondBoxLeftAlone = IsShownNow(display, "Shown Next", area);
                    XSync(display, False);
                } else {
                    ASSERT_TRUE(AwaitKeyboardOn(display, nullptr, hostId)) << "the keyboard back on the host's window";
                }
                if (c.hold == EHold::NextKeyFirst)
                    player.TypeKey(XK_a);
                player.Key(c.key, false);
                if (c.hold == EHold::Repeated) {
                    player.TypeKey(XK_Escape);
                    ASSERT_TRUE(AwaitGone(display, "Shown Next"));
                    ASSERT_TRUE(AwaitKeyboardOn(display, nullptr, hostId)) << "the keyboard back on the host's window";
                }
                if (c.hold != EHold::NextKeyFirst) {
                    AwaitFreeKeyboard(display);
                    player.TypeKey(XK_a);
                }
            });
            EXPECT_EQ(Platform::MessageBox(hostWindow, "Closed with a key.", "Closed By Key", Platform::MB_OKCANCEL),
                      c.key == XK_Escape ? Platform::IDCANCEL : Platform::IDOK);
            if (c.hold == EHold::Repeated) {
                EXPECT_EQ(Platform::MessageBox(hostWindow, "Answered with Escape.", "Shown Next", Platform::MB_OKCANCEL),
                          Platform::IDCANCEL);
            }
            Display* display = host.GetDisplay();
            const KeyCode closingKey = XKeysymToKeycode(display, c.key);
            int closingEvents = 0;
            int nextPresses = 0;
            int nextReleases = 0;
            const auto count = [&] {
                XSync(display, False);
                XEvent event;
                while (XCheckWindowEvent(display, host.GetWindow(), KeyPressMask | KeyReleaseMask, &event)) {
                    closingEvents += event.xkey.keycode == closingKey;
                    const bool next = XLookupKeysym(&event.xkey, 0) == XK_a;
                    nextPresses += next && event.type == KeyPress;
                    nextReleases += next && event.type == KeyRelease;
                }
            };
            EXPECT_TRUE(X11Tests::PumpUntil([&] {
                count();
                return nextReleases > 0;
            })) << "the next key reaches the host";
            user.join();
            count();
            EXPECT_EQ(closingEvents, 0);
            EXPECT_EQ(nextPresses, 1);
            EXPECT_EQ(nextReleases, 1);
            if (c.hold == EHold::Repeated) {
                EXPECT_TRUE(secondBoxLeftAlone) << "the repeats answered the box shown next";
            }
            EXPECT_FALSE(roundWatchdog.Stop()) << "a box of this round still ran after its time";
        }
    }
}

// A loading report of a skin that includes itself runs to thousands of lines: the box still
// fits the screen, so its button can be pressed.
TEST_F(X11DialogsTest, ABoxWithMoreTextThanTheScreenHoldsFitsAndItsButtonAnswers)
{
    Play([](CX11TestHost& player) {
        XRectangle area;
        ASSERT_TRUE(FindShownWindow(player.GetDisplay(), "Long Report", area));
        Display* display = player.GetDisplay();
        EXPECT_GE(area.y, 0);
        EXPECT_LE(area.y + area.height, DisplayHeight(display, DefaultScreen(display)));
        const Platform::RECT ok = Platform::X11::CDrawnMessageBox::GetButtonRect(0, 1, area.width, area.height);
        player.Click(area.x + (ok.left + ok.right) / 2, area.y + (ok.top + ok.bottom) / 2);
    });
    std::string report;
    for (int line = 1; line <= 600; ++line)
        report += "skin.xml(" + std::to_string(line) + "): the template includes itself\n";
    EXPECT_EQ(Platform::X11::CX11MessageBoxes::GetInstance().ShowMessageBox(hostWindow, report.c_str(), "Long Report",
                                                                            Platform::MB_OK),
              Platform::IDOK);
}

TEST(X11DrawnMessageBox, TextThatDoesNotFitEndsWithALineSayingHowMuchMoreThereIs)
{
    using Lines = std::vector<std::string>;
    const struct {
        Lines lines;
        int fitting;
        Lines shown;
    } cases[] = {
        {{"a", "b"}, 3, {"a", "b"}},
        {{"a", "b", "c"}, 3, {"a", "b", "c"}},
        {{"a", "b", "c", "d"}, 3, {"a", "b", "(2 more lines not shown)"}},
        {{"a", "b"}, 0, {"(2 more lines not shown)"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::X11::CDrawnMessageBox::CutToFit(c.lines, c.fitting), c.shown) << c.fitting;
}

TEST_F(X11DialogsTest, AClickOnAPopupItemRunsItsAction)
{
    CFakeAction action("Run It");
    Zorvik::GUI::CPopupMenu menu;
    menu.AddItem("First", "f");
    menu.AddSeparator();
    menu.AddAction(&action, false, nullptr);
    Play([](CX11TestHost& player) {
        AwaitShownPopup(player.GetDisplay());
        // Border, top margin, one item and a separator down from the menu's point.
        const int y = 100 + 1 + 3 + Platform::X11::CDrawnMenuLevel::ItemHeight + Platform::X11::CDrawnMenuLevel::SeparatorHeight + 8;
        player.MovePointer(130, y);
        player.Click(130, y);
    });
    EXPECT_EQ(menu.TrackForSystemObject(hostWindow, {100, 100}), 2);
    EXPECT_EQ(action.runs, 1);
    user.join();

    Play([](CX11TestHost& player) {
        AwaitShownPopup(player.GetDisplay());
        player.Click(600, 450);
    });
    EXPECT_EQ(menu.TrackForSystemObject(hostWindow, {100, 100}), -1) << "a click outside dismisses";
    EXPECT_EQ(action.runs, 1);
    menu.Disconnect(true);
}

TEST_F(X11DialogsTest, TheWindowManagersCloseBoxClosesAsTheUserWould)
{
    Zorvik::GUI::CFrameWindow window;
    window.SetHideOnClose(true);
    window.SetTitle("Closable");
    window.SetSize({200, 100});
    ASSERT_TRUE(window.Create(hostWindow));
    CEventLog log;
    log.Listen(window.GetCloseEvent(), "close");
    XRectangle area;
    ASSERT_TRUE(X11Tests::PumpUntil([&] {
        Platform::ProcessPendingMessages();
        return FindShownWindow(host.GetDisplay(), "Closable", area, 1);
    }));
    Display* display = host.GetDisplay();
    Window found = None;
    for (Window candidate : ListTopLevels(display)) {
        char* name = nullptr;
        if (XFetchName(display, candidate, &name) != 0 && name != nullptr && std::string(name) == "Closable")
            found = candidate;
        if (name != nullptr)
            XFree(name);
    }
    ASSERT_NE(found, None);
    X11Tests::SendWindowManagerProtocol(display, found, "WM_DELETE_WINDOW");
    EXPECT_TRUE(X11Tests::PumpUntil([&] { return !window.IsShown(); }));
    EXPECT_EQ(log.Take(), "close") << "closed by the user, hidden";
}

TEST_F(X11DialogsTest, ThePopupsKeysMoveChooseAndDismiss)
{
    CFakeAction action("Run It");
    Zorvik::GUI::CPopupMenu menu;
    menu.AddItem("First", nullptr);
    menu.AddSeparator();
    menu.AddAction(&action, false, nullptr);
    Play([](CX11TestHost& player) {
        AwaitShownPopup(player.GetDisplay());
        player.MovePointer(400, 400);
        for (KeySym key : {XK_Down, XK_Down, XK_Return})
            player.TypeKey(key);
    });
    EXPECT_EQ(menu.TrackForSystemObject(hostWindow, {100, 100}), 2) << "the first Down highlights the first item, the second passes over the separator";
    user.join();
    EXPECT_EQ(action.runs, 1);

    Play([](CX11TestHost& player) {
        AwaitShownPopup(player.GetDisplay());
        player.TypeKey(XK_Escape);
    });
    EXPECT_EQ(menu.TrackForSystemObject(hostWindow, {100, 100}), -1) << "Escape dismisses";
    EXPECT_EQ(action.runs, 1);
    menu.Disconnect(true);
}

// A helper that records its arguments, one a line, prints its answer and exits with its status.
class CFakeHelper {
public:
    CFakeHelper(const std::string& folder, const std::string& answer, int status) : m_path(folder + "/fake-chooser")
    {
        std::ofstream(m_path) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\nprintf '%s\\n' '"
                              << answer << "'\nexit " << status << "\n";
        ::chmod(m_path.c_str(), 0700);
        Platform::SetFileChooserHelper(m_path.c_str());
    }
    std::string ReadArguments() const
    {
        std::ifstream file(m_path + ".args");
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

private:
    std::string m_path;
};

TEST_F(X11DialogsTest, TheDesktopsChooserAnswersThroughItsHelper)
{
    TempFolder folder;
    Platform::CFileDialogSettings settings;
    settings.save = true;
    settings.title = "Say \"hi\" $(touch /tmp/pwned) `id`";
    settings.folderPath = "/data";
    settings.fileName = "Mine.preset";
    settings.filters = {{"Presets", "*.preset"}, {"All", "*;*.*"}};
    settings.filterIndex = 1;
    std::string path;
    {
        CFakeHelper helper(folder.GetPath().string(), "/data/Chosen.preset", 0);
        EXPECT_EQ(Platform::X11::CX11FileDialogs::GetInstance().ShowFileDialog(settings, path),
                  Platform::IFileDialogProvider::kChosen);
        EXPECT_EQ(path, "/data/Chosen.preset");
        EXPECT_EQ(helper.ReadArguments(), "--file-selection\n--save\n--filename=/data/Mine.preset\n"
                                          "--title=Say \"hi\" $(touch /tmp/pwned) `id`\n"
                                          "--file-filter=All | * *.*\n--file-filter=Presets | *.preset\n")
            << "every text verbatim, the chosen filter first";
    }
    {
        CFakeHelper helper(folder.GetPath().string(), "", 1);
        EXPECT_EQ(Platform::X11::CX11FileDialogs::GetInstance().ShowFileDialog(settings, path),
                  Platform::IFileDialogProvider::kCancelled);
    }
    {
        CFakeHelper helper(folder.GetPath().string(), "", 5);
        EXPECT_EQ(Platform::X11::CX11FileDialogs::GetInstance().ShowFileDialog(settings, path),
                  Platform::IFileDialogProvider::kFailed);
    }
}

TEST_F(X11DialogsTest, WithoutTheHelperTheDrawnChooserTakesATypedName)
{
    TempFolder folder;
    Platform::CFileDialogSettings settings = DrawnChooserSettings(folder, "Drawn Chooser", true);
    Play([](CX11TestHost& player) {
        XRectangle area;
        ASSERT_TRUE(FindShownWindow(player.GetDisplay(), "Drawn Chooser", area));
        ASSERT_TRUE(AwaitKeyboardOn(player.GetDisplay(), "Drawn Chooser"));
        player.MovePointer(area.x + area.width / 2, area.y + area.height / 2);
        for (KeySym key : {XK_n, XK_e, XK_w, XK_period, XK_t, XK_x, XK_t, XK_Return})
            player.TypeKey(key);
    });
    std::string path;
    EXPECT_EQ(Platform::GetFileDialogProvider()->ShowFileDialog(settings, path), Platform::IFileDialogProvider::kChosen);
    EXPECT_EQ(path, folder.GetPath().string() + "/new.txt");
}

// Centred over an owner along the screen's top, the chooser would start above the screen, its
// caption out of reach: it is moved onto the screen, as boxes are.
TEST_F(X11DialogsTest, TheDrawnChooserOpensOnTheScreenOverAnOwnerAlongItsTop)
{
    TempFolder folder;
    Platform::SetFileChooserHelper("");
    XResizeWindow(host.GetDisplay(), host.GetWindow(), 640, 30);
    XSync(host.GetDisplay(), False);
    ASSERT_TRUE(X11Tests::PumpUntil([&] {
        Platform::RECT rect;
        return Platform::GetWindowRect(hostWindow, &rect) && rect.bottom - rect.top == 30;
    }));
    Platform::CFileDialogSettings settings;
    settings.owner = hostWindow;
    settings.title = "Chooser Up High";
    settings.folderPath = folder.GetPath().string();
    XRectangle area{};
    Play([&area](CX11TestHost& player) {
        ASSERT_TRUE(FindShownWindow(player.GetDisplay(), "Chooser Up High", area));
        ASSERT_TRUE(AwaitKeyboardOn(player.GetDisplay(), "Chooser Up High"));
        player.MovePointer(area.x + area.width / 2, area.y + area.height / 2);
        player.TypeKey(XK_Escape);
    });
    std::string path;
    EXPECT_EQ(Platform::GetFileDialogProvider()->ShowFileDialog(settings, path), Platform::IFileDialogProvider::kCancelled);
    user.join();
    EXPECT_GE(area.y, 0);
    EXPECT_NEAR(area.x + area.width / 2, 320, 1) << "still centred across the owner";
}

// The name proposed is selected, so that what is typed replaces it; Ctrl+A selects the line again.
TEST_F(X11DialogsTest, TypingReplacesTheDrawnChoosersProposedNameAndCtrlASelectsItAll)
{
    TempFolder folder;
    Platform::CFileDialogSettings settings = DrawnChooserSettings(folder, "Name Chooser", true);
    settings.fileName = "Default Settings";
    constexpr KeySym kSelectAll = XK_VoidSymbol; // Ctrl+A
    const struct {
        std::vector<KeySym> keys;
        std::string chosen;
    } cases[] = {
        {{XK_n, XK_e, XK_w, XK_Return}, "new"},
        {{XK_x, XK_y, kSelectAll, XK_n, XK_e, XK_w, XK_Return}, "new"},
        {{XK_End, XK_s, XK_Return}, "Default Settingss"},
        {{XK_BackSpace, XK_a, XK_BackSpace, XK_b, XK_Return}, "b"},
    };
    for (const auto& c : cases) {
        Play([keys = c.keys](CX11TestHost& player) {
            XRectangle area;
            ASSERT_TRUE(FindShownWindow(player.GetDisplay(), "Name Chooser", area));
            ASSERT_TRUE(AwaitKeyboardOn(player.GetDisplay(), "Name Chooser"));
            player.MovePointer(area.x + area.width / 2, area.y + area.height / 2);
            Display* display = player.GetDisplay();
            const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
            for (KeySym key : keys) {
                if (key != kSelectAll) {
                    player.TypeKey(key);
                    continue;
                }
                XTestFakeKeyEvent(display, control, True, CurrentTime);
                player.TypeKey(XK_a);
                XTestFakeKeyEvent(display, control, False, CurrentTime);
                XSync(display, False);
            }
        });
        std::string path;
        EXPECT_EQ(Platform::GetFileDialogProvider()->ShowFileDialog(settings, path),
                  Platform::IFileDialogProvider::kChosen);
        EXPECT_EQ(path, (folder.GetPath() / c.chosen).string());
        user.join();
    }
}

TEST(X11DrawnFileChooser, TheFilterNamesItsPatternsOnce)
{
    const struct {
        std::pair<std::string, std::string> filter;
        const char* label;
    } cases[] = {
        {{"Presets Files (*.preset)", "*.preset"}, "Presets Files (*.preset)"},
        {{"Presets", "*.preset"}, "Presets (*.preset)"},
        {{"VST3 Plug-In (64-bit)", "*.vst3;*.so"}, "VST3 Plug-In (64-bit) (*.vst3;*.so)"},
        {{"", "*.xml"}, "*.xml"},
        {{"All Files", ""}, "All Files"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::X11::MakeFilterLabel(c.filter), c.label) << c.filter.first;
}

// A text too wide keeps its end after an ellipsis, cut between whole characters, as wide as fits.
TEST(X11DrawnWindow, ATextTooWideShowsItsEndAfterAnEllipsis)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* context = cairo_create(surface);
    using Platform::X11::CDrawnWindow;
    const std::string path = "/home/musician/.local/share/Zorvik/Gain/Presets/\xC3\xA9t\xC3\xA9 2026";
    const double full = CDrawnWindow::MeasureText(context, path, true);
    EXPECT_EQ(CDrawnWindow::ElideStart(context, path, full, true), path) << "it fits";
    for (double width : {full - 1, full / 2, 40.0}) {
        const std::string shown = CDrawnWindow::ElideStart(context, path, width, true);
        ASSERT_EQ(shown.rfind("\xE2\x80\xA6", 0), 0u) << shown;
        const std::string end = shown.substr(3);
        ASSERT_FALSE(end.empty()) << width;
        EXPECT_TRUE(path.ends_with(end)) << shown;
        EXPECT_NE((static_cast<unsigned char>(end.front()) & 0xC0), 0x80) << "a whole character first";
        EXPECT_LE(CDrawnWindow::MeasureText(context, shown, true), width);
        std::size_t before = path.size() - end.size() - 1;
        while ((static_cast<unsigned char>(path[before]) & 0xC0) == 0x80)
            --before;
        EXPECT_GT(CDrawnWindow::MeasureText(context, "\xE2\x80\xA6" + path.substr(before), true), width)
            << "one character more would not fit";
    }
    EXPECT_EQ(CDrawnWindow::ElideStart(context, path, 1, true), "\xE2\x80\xA6") << "nothing fits";
    cairo_destroy(context);
    cairo_surface_destroy(surface);
}

TEST_F(X11DialogsTest, TheDrawnChooserAsksBeforeReplacingAFile)
{
    TempFolder folder;
    std::ofstream(folder.GetPath() / "old.txt") << "kept";
    Platform::CFileDialogSettings settings = DrawnChooserSettings(folder, "Replace Chooser", true);
    settings.overwritePrompt = true;
    Play([](CX11TestHost& player) {
        XRectangle area;
        ASSERT_TRUE(FindShownWindow(player.GetDisplay(), "Replace Chooser", area));
        ASSERT_TRUE(AwaitKeyboardOn(player.GetDisplay(), "Replace Chooser"));
        player.MovePointer(area.x + area.width / 2, area.y + area.height / 2);
        for (KeySym key : {XK_o, XK_l, XK_d, XK_period, XK_t, XK_x, XK_t, XK_Return})
            player.TypeKey(key);
        // The question: No keeps the chooser open, Yes takes the file.
        for (int answer : {1, 0}) {
            XRectangle box;
            ASSERT_TRUE(FindShownWindow(player.GetDisplay(), "Confirm Save As", box));
            const Platform::RECT button = Platform::X11::CDrawnMessageBox::GetButtonRect(answer, 2, box.width, box.height);
            player.Click(box.x + (button.left + button.right) / 2, box.y + (button.top + button.bottom) / 2);
            if (answer == 1) {
                // The question goes before the chooser takes keys again: on a busy machine a
                // key typed earlier reaches the closing box.
                ASSERT_TRUE(AwaitGone(player.GetDisplay(), "Confirm Save As"));
                player.MovePointer(area.x + area.width / 2, area.y + area.height / 2);
                player.TypeKey(XK_Return);
            }
        }
    });
    std::string path;
    EXPECT_EQ(Platform::GetFileDialogProvider()->ShowFileDialog(settings, path), Platform::IFileDialogProvider::kChosen);
    EXPECT_EQ(path, (folder.GetPath() / "old.txt").string());
}

// A plug-in bundle is a folder the filter names by its extension: it is the answer, where an
// ordinary folder is opened.
TEST_F(X11DialogsTest, TheDrawnChooserTakesAFolderItsFilterNamesAsAFile)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.GetPath() / "synth.vst3/Contents");
    std::filesystem::create_directories(folder.GetPath() / "other");
    std::ofstream(folder.GetPath() / "other/x.so") << "module";
    Platform::CFileDialogSettings settings = DrawnChooserSettings(folder, "Bundle Chooser", false);
    settings.fileMustExist = true;
    settings.filters = {{"VST3 Plug-In (64-bit)", "*.vst3;*.so"}};
    const struct {
        std::vector<KeySym> keys;
        std::string chosen;
    } cases[] = {
        {{XK_s, XK_y, XK_n, XK_t, XK_h, XK_period, XK_v, XK_s, XK_t, XK_3, XK_Return}, "synth.vst3"},
        {{XK_o, XK_t, XK_h, XK_e, XK_r, XK_Return, XK_x, XK_period, XK_s, XK_o, XK_Return}, "other/x.so"},
    };
    for (const auto& c : cases) {
        Play([keys = c.keys](CX11TestHost& player) {
            XRectangle area;
            ASSERT_TRUE(FindShownWindow(player.GetDisplay(), "Bundle Chooser", area));
            ASSERT_TRUE(AwaitKeyboardOn(player.GetDisplay(), "Bundle Chooser"));
            player.MovePointer(area.x + area.width / 2, area.y + area.height / 2);
            for (KeySym key : keys)
                player.TypeKey(key);
        });
        std::string path;
        EXPECT_EQ(Platform::GetFileDialogProvider()->ShowFileDialog(settings, path),
                  Platform::IFileDialogProvider::kChosen);
        EXPECT_EQ(path, (folder.GetPath() / c.chosen).string());
        user.join();
    }
}

// Where a window shown by the user's side lies, and whom it belongs to.
struct CShownDialog {
    Window owner = None;
    X11Tests::CRootRectangle place;
};

// Under a window manager, a box or chooser asked for without an owner (a skin action's "Could
// not paste data from clipboard.") after a click in the editor belongs to the host's window the
// editor lies in: transient for the host's client window and over it; the desktop's chooser is
// attached to that window.
TEST_F(X11DialogsTest, AnOwnerlessBoxOrChooserBelongsToTheHostWindowClickedIn)
{
    Display* display = host.GetDisplay();
    X11Tests::FrameAsAManagerWould(display, host.GetWindow(), X11Tests::kFrameX, X11Tests::kFrameY, 640, 480);
    Platform::WNDCLASSEX record{};
    record.cbSize = sizeof record;
    record.lpszClassName = "ZorvikClickedPane";
    record.lpfnWndProc = &Platform::DefWindowProc;
    ASSERT_NE(Platform::RegisterClassEx(&record), 0);
    const Platform::HWND pane = Platform::CreateWindowEx(0, "ZorvikClickedPane", "", Platform::WS_CHILD | Platform::WS_VISIBLE,
                                                         0, 0, 640, 480, hostWindow, nullptr, nullptr, nullptr);
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(X11Tests::PumpUntil([&] { return host.IsShown(host.GetEditorWindow()); }));
    host.ClickIn(host.GetWindow(), 320, 240);
    ASSERT_TRUE(X11Tests::PumpUntil([&] { return Platform::GetActiveWindow() == hostWindow; }));
    const X11Tests::CRootRectangle editor = X11Tests::ReadRootRectangle(display, host.GetWindow());

    // Looked at by the user's side, then closed with the key.
    const auto look = [this](const char* title, KeySym key, CShownDialog& shown) {
        Play([title, key, &shown](CX11TestHost& player) {
            XRectangle area;
            ASSERT_TRUE(FindShownWindow(player.GetDisplay(), title, area));
            ASSERT_TRUE(AwaitKeyboardOn(player.GetDisplay(), title));
            const Window window = player.FindShownTopLevelWindow([&](Window candidate) { return player.GetTitle(candidate) == title; });
            shown.owner = X11Tests::ReadTransientFor(player.GetDisplay(), window);
            shown.place = X11Tests::ReadRootRectangle(player.GetDisplay(), window);
            player.MovePointer(area.x + area.width / 2, area.y + area.height / 2);
            player.TypeKey(key);
        });
    };
    CShownDialog box;
    look("Paste Error", XK_Return, box);
    Zorvik::GUI::ShowErrorMessageBox(nullptr, "Could not paste data from clipboard.", "Paste Error");
    user.join();
    CShownDialog chooser;
    TempFolder folder;
    Platform::CFileDialogSettings settings = DrawnChooserSettings(folder, "Ownerless Chooser", false);
    settings.owner = nullptr;
    look("Ownerless Chooser", XK_Escape, chooser);
    std::string path;
    EXPECT_EQ(Platform::GetFileDialogProvider()->ShowFileDialog(settings, path), Platform::IFileDialogProvider::kCancelled);
    user.join();
    for (const CShownDialog& shown : {box, chooser}) {
        EXPECT_EQ(shown.owner, host.GetWindow());
        EXPECT_TRUE(editor.Contains(shown.place.CentreX(), shown.place.CentreY())) << shown.place.x << "," << shown.place.y;
    }

    const std::string attach = "--attach=" + std::to_string(host.GetWindow());
    {
        CFakeHelper helper(folder.GetPath().string(), "", 1);
        EXPECT_EQ(Platform::GetFileDialogProvider()->ShowFileDialog(settings, path), Platform::IFileDialogProvider::kCancelled);
        EXPECT_NE(helper.ReadArguments().find("\n" + attach + "\n"), std::string::npos) << helper.ReadArguments();
    }
    // A helper that does not know the option fails at once: it runs again without it.
    const std::string older = folder.PathOf("older-chooser");
    std::ofstream(older) << "#!/bin/sh\nfor a in \"$@\"; do case \"$a\" in --attach=*) exit 255;; esac; done\n"
                            "printf '%s\\n' /data/Chosen.txt\n";
    ::chmod(older.c_str(), 0700);
    Platform::SetFileChooserHelper(older.c_str());
    EXPECT_EQ(Platform::GetFileDialogProvider()->ShowFileDialog(settings, path), Platform::IFileDialogProvider::kChosen);
    EXPECT_EQ(path, "/data/Chosen.txt");
    Platform::DestroyWindow(pane);
    Platform::UnregisterClass("ZorvikClickedPane", nullptr);
}

} // namespace
