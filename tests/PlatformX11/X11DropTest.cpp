// Drops from another program (XDND) onto a drop target in an editor shown in a host's window:
// the host's top-level, which takes no drops, gets a proxy to us while the editor is shown; a
// file list arrives as the drop's first path, decoded, fetched at the drop as of its time (also
// from a source that gives it out only then, while the positions only peek); a refusing target
// and a source that never sends its data are told so, and the source always hears that the
// drop is finished.
#include <gtest/gtest.h>

#include "HostedEditorPane.h"
#include "OpenboxProcess.h"
#include "X11SelectionPeer.h"
#include "WindowManagerStandIn.h"
#include "X11TestHost.h"

#include "Platform/Backends/X11/CX11DndTarget.h"
#include "Platform/Backends/X11/X11Properties.h"
#include "Platform/DragDrop/Clipboard.h"
#include "Platform/DragDrop/DragDrop.h"
#include "Platform/DragDrop/DropFiles.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Windows.h"

#include <X11/Xatom.h>

#include <poll.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>

namespace {

using namespace Platform;
using X11Tests::CAdoptedHostWindow;
using X11Tests::CX11SelectionPeer;
using X11Tests::CX11TestHost;
using X11Tests::PumpUntil;

// Takes a copy of a file list, or refuses everything; notes the first path dropped. A target
// that peeks reads the list at every position and takes only one it could read, as a skin's
// file drop target looks at the file's extension.
class CFileTarget final : public IDropTarget {
public:
    CFileTarget(bool takes, bool peeks) : m_takes(takes), m_peeks(peeks) {}
    HRESULT DragEnter(IDataObject* data, DWORD, POINT, DWORD* effect) override
    {
        m_data = data;
        *effect = m_takes && data->QueryGetData(CF_HDROP) == S_OK && Peek() ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        return S_OK;
    }
    HRESULT DragOver(DWORD, POINT, DWORD* effect) override
    {
        *effect = m_takes && Peek() ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        return S_OK;
    }
    HRESULT DragLeave() override { return S_OK; }
    HRESULT Drop(IDataObject* data, DWORD, POINT, DWORD* effect) override
    {
        ++drops;
        std::vector<BYTE> block;
        DROPFILES header{};
        if (data->GetData(CF_HDROP, block) != S_OK || block.size() < sizeof header) {
            *effect = DROPEFFECT_NONE;
            return S_OK;
        }
        std::memcpy(&header, block.data(), sizeof header);
        firstPath = reinterpret_cast<const char*>(block.data() + header.pFiles);
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }
    int drops = 0;
    std::string firstPath;

private:
    bool Peek()
    {
        std::vector<BYTE> block;
        return !m_peeks || m_data->GetData(CF_HDROP, block) == S_OK;
    }

    bool m_takes;
    bool m_peeks;
    IDataObject* m_data = nullptr;
};

Window WindowIn(Display* display, Window window, const char* property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Window named = None;
    if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &after, &data) == Success && count == 1)
        named = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
    if (data != nullptr)
        XFree(data);
    return named;
}

enum class ESource { kAnswers, kMute, kAnswersOnlyAfterDrop };

struct CDropCase {
    const char* what;
    bool takes;
    bool peeks;
    ESource source;
    long accepted;      // of the Status
    long finished;      // of the Finished
    int drops;
    const char* path;
};

TEST(X11Drop, AFileListIsDroppedOnceAsItsFirstPathAndTheSourceIsAnsweredEveryTime)
{
    const CDropCase cases[] = {
        {"a taking target", true, false, ESource::kAnswers, 1, 1, 1, "/tmp/a b.wav"},
        {"a refusing target", false, false, ESource::kAnswers, 0, 0, 0, ""},
        {"a source that never sends its data", true, false, ESource::kMute, 1, 0, 1, ""},
        {"a target that peeks", true, true, ESource::kAnswers, 1, 1, 1, "/tmp/a b.wav"},
        {"a target that peeks, a source that answers only after the drop", true, true,
         ESource::kAnswersOnlyAfterDrop, 1, 1, 1, "/tmp/a b.wav"},
    };
    constexpr long positionTime = 1000;
    constexpr long dropTime = 2000;
    WNDCLASSEX record{};
    record.cbSize = sizeof record;
    record.lpfnWndProc = &DefWindowProc;
    record.lpszClassName = "ZorvikDropPane";
    ASSERT_NE(RegisterClassEx(&record), 0);
    for (const CDropCase& row : cases) {
        CX11TestHost host(200, 100);
        ASSERT_NE(host.GetDisplay(), nullptr);
        CX11SelectionPeer source;
        ASSERT_TRUE(source.IsConnected());
        CFileTarget target(row.takes, row.peeks);
        {
            CAdoptedHostWindow adopted(host);
            const HWND pane = CreateWindowEx(0, "ZorvikDropPane", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100,
                                             adopted.GetWindow(), nullptr, nullptr, nullptr);
            ASSERT_EQ(RegisterDragDrop(pane, &target), S_OK);
            ASSERT_TRUE(PumpUntil([&] { return host.IsShown(host.GetEditorWindow()); }));
            const Window proxy = WindowIn(host.GetDisplay(), host.GetWindow(), "XdndProxy");
            ASSERT_NE(proxy, None) << row.what << ": the host's top-level takes no drops itself";
            EXPECT_EQ(WindowIn(host.GetDisplay(), proxy, "XdndProxy"), proxy) << row.what;

            if (row.source == ESource::kAnswersOnlyAfterDrop)
                source.AnswerOnlyAfterDrop();
            source.OwnSelection("XdndSelection",
                                {{"text/uri-list", "file:///tmp/a%20b.wav\r\nhttp://example.com/x\r\nfile:///tmp/c.wav\r\n"}},
                                row.source == ESource::kMute);
            const long me = static_cast<long>(source.GetWindow());
            const long addressed = static_cast<long>(host.GetWindow());
            source.SendClientMessage(proxy, host.GetWindow(), "XdndEnter", me, 5L << 24,
                                     static_cast<long>(source.GetAtom("text/uri-list")), 0, 0);
            source.SendClientMessage(proxy, host.GetWindow(), "XdndPosition", me, 0, (50L << 16) | 40, positionTime,
                                     static_cast<long>(source.GetAtom("XdndActionCopy")));
            ASSERT_TRUE(PumpUntil([&] { return !source.GetClientMessages("XdndStatus").empty(); })) << row.what;
            const XClientMessageEvent status = source.GetClientMessages("XdndStatus").front();
            EXPECT_EQ(status.data.l[0], addressed) << row.what << ": the window the source addressed";
            EXPECT_EQ(status.data.l[1] & 1, row.accepted) << row.what;
            source.SendClientMessage(proxy, host.GetWindow(), "XdndDrop", me, 0, dropTime, 0, 0);
            ASSERT_TRUE(PumpUntil([&] { return !source.GetClientMessages("XdndFinished").empty(); })) << row.what;
            const XClientMessageEvent finished = source.GetClientMessages("XdndFinished").front();
            EXPECT_EQ(finished.data.l[0], addressed) << row.what;
            EXPECT_EQ(finished.data.l[1] & 1, row.finished) << row.what;
            EXPECT_EQ(target.drops, row.drops) << row.what;
            EXPECT_EQ(target.firstPath, row.path) << row.what;
            const std::vector<Time> requests = source.GetRequestTimes();
            if (row.drops > 0) {
                ASSERT_FALSE(requests.empty()) << row.what;
                EXPECT_EQ(requests.back(), static_cast<Time>(dropTime)) << row.what << ": fetched at the drop, as of it";
            }
            EXPECT_EQ(requests.size(), row.peeks ? 2u : row.drops > 0 ? 1u : 0u)
                << row.what << ": a peek at the first position, the fetch at the drop";
            RevokeDragDrop(pane);
            DestroyWindow(pane);
            ASSERT_TRUE(PumpUntil([&] { return host.GetEditorWindow() == None; }));
        }
        EXPECT_EQ(WindowIn(host.GetDisplay(), host.GetWindow(), "XdndProxy"), None) << row.what << ": taken back";
    }
    UnregisterClass("ZorvikDropPane", nullptr);
}

bool HasProperty(Display* display, Window window, const char* property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool has = XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 0, False,
                                        AnyPropertyType, &type, &format, &count, &after, &data) == Success
        && type != None;
    if (data != nullptr)
        XFree(data);
    return has;
}

// A pane of the editor that takes dropped files, in the host's window while it lives.
class CDropPane {
public:
    explicit CDropPane(const CX11TestHost& host) : m_adopted(host)
    {
        WNDCLASSEX record{};
        record.cbSize = sizeof record;
        record.lpfnWndProc = &DefWindowProc;
        record.lpszClassName = "ZorvikDropPane";
        RegisterClassEx(&record);
        m_pane = CreateWindowEx(0, "ZorvikDropPane", "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 100, m_adopted.GetWindow(),
                                nullptr, nullptr, nullptr);
        RegisterDragDrop(m_pane, &target);
    }
    ~CDropPane()
    {
        RevokeDragDrop(m_pane);
        DestroyWindow(m_pane);
        ProcessPendingMessages();
        UnregisterClass("ZorvikDropPane", nullptr);
    }
    CDropPane(const CDropPane&) = delete;
    CDropPane& operator=(const CDropPane&) = delete;

    CFileTarget target{true, false};

private:
    CAdoptedHostWindow m_adopted;
    HWND m_pane = nullptr;
};

// Under a window manager, sources look at the host's client window (it has WM_STATE), not at the
// frame: the proxy goes there, also when the manager marks the window managed only after the
// editor opened, and drags addressed to the client reach the pane. Closing the editor takes it back.
TEST(X11Drop, UnderAWindowManagerTheProxyIsOnTheHostsClientWindowUntilTheEditorCloses)
{
    const struct {
        const char* what;
        bool managedBefore;
    } cases[] = {{"managed before the editor opened", true}, {"framed before, managed after it opened", false}};
    constexpr int frameX = 50, frameY = 40;
    for (const auto& row : cases) {
        CX11TestHost host(200, 100);
        ASSERT_NE(host.GetDisplay(), nullptr);
        Display* display = host.GetDisplay();
        const Window client = host.GetWindow();
        const Window frame =
            X11Tests::FrameAsAManagerWould(display, client, frameX, frameY, 200, 100, row.managedBefore);
        CX11SelectionPeer source;
        ASSERT_TRUE(source.IsConnected());
        {
            CDropPane pane(host);
            ASSERT_TRUE(PumpUntil([&] { return host.IsShown(host.GetEditorWindow()); })) << row.what;
            if (!row.managedBefore)
                X11Tests::MarkManaged(display, client);
            ASSERT_TRUE(PumpUntil([&] {
                return WindowIn(display, client, "XdndProxy") != None && !HasProperty(display, frame, "XdndProxy");
            })) << row.what;
            EXPECT_TRUE(HasProperty(display, client, "XdndAware")) << row.what;
            EXPECT_FALSE(HasProperty(display, frame, "XdndAware")) << row.what << ": the frame is the manager's";

            const Window proxy = WindowIn(display, client, "XdndProxy");
            const long me = static_cast<long>(source.GetWindow());
            source.OwnSelection("XdndSelection", {{"text/uri-list", "file:///tmp/framed.wav\r\n"}}, false);
            source.SendClientMessage(proxy, client, "XdndEnter", me, 5L << 24,
                                     static_cast<long>(source.GetAtom("text/uri-list")), 0, 0);
            const long point =
                (static_cast<long>(frameX + X11Tests::kFrameBorder + 40) << 16) | (frameY + X11Tests::kFrameTitleBar + 30);
            source.SendClientMessage(proxy, client, "XdndPosition", me, 0, point, CurrentTime,
                                     static_cast<long>(source.GetAtom("XdndActionCopy")));
            ASSERT_TRUE(PumpUntil([&] { return !source.GetClientMessages("XdndStatus").empty(); })) << row.what;
            EXPECT_EQ(source.GetClientMessages("XdndStatus").front().data.l[1] & 1, 1) << row.what;
            source.SendClientMessage(proxy, client, "XdndDrop", me, 0, CurrentTime, 0, 0);
            ASSERT_TRUE(PumpUntil([&] { return !source.GetClientMessages("XdndFinished").empty(); })) << row.what;
            EXPECT_EQ(pane.target.firstPath, "/tmp/framed.wav") << row.what;
        }
        EXPECT_FALSE(HasProperty(display, client, "XdndProxy")) << row.what << ": taken back at close";
        EXPECT_FALSE(HasProperty(display, client, "XdndAware")) << row.what << ": taken back at close";
    }
}

// Whether a window above the client, up to the root (the manager's frame), has the property.
bool AnyAncestorHas(Display* display, Window client, const char* property)
{
    for (Window window = Platform::X11::FindParentWindow(display, client); window != None;
         window = Platform::X11::FindParentWindow(display, window))
        if (HasProperty(display, window, property))
            return true;
    return false;
}

// Under openbox, fresh hosts that map their top-level and open the editor at once, the manager
// framing and marking it meanwhile in its own time: the proxy ends on the client window, never
// on the frame, every time; a host with its own XdndAware keeps its drops, and the frame gets
// nothing of ours.
TEST(X11Drop, UnderOpenboxTheProxyEndsOnTheClientOfEveryHostThatOpensAtOnce)
{
    CX11TestHost watcher(1, 1);
    ASSERT_NE(watcher.GetDisplay(), nullptr);
    const X11Tests::COpenboxProcess openbox(watcher.GetDisplay());
    if (!openbox.IsRunning())
        GTEST_SKIP() << "openbox is not installed";
    int onClient = 0;
    int ownKept = 0;
    constexpr int kRuns = 20;
    for (int run = 0; run < kRuns; ++run) {
        const bool ownAware = run % 2 == 1;
        CX11TestHost host(200, 100);
        Display* display = host.GetDisplay();
        const Window client = host.GetWindow();
        if (ownAware) {
            const long version = 5;
            XChangeProperty(display, client, XInternAtom(display, "XdndAware", False), XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&version), 1);
            XSync(display, False);
        }
        CDropPane pane(host);
        const bool settled = PumpUntil([&] {
            return HasProperty(display, client, "WM_STATE") && AnyAncestorHas(display, client, "XdndAware") == false
                && (ownAware || WindowIn(display, client, "XdndProxy") != None);
        });
        if (!settled || AnyAncestorHas(display, client, "XdndProxy"))
            continue;
        if (ownAware)
            ownKept += !HasProperty(display, client, "XdndProxy") ? 1 : 0;
        else
            onClient += HasProperty(display, client, "XdndAware") ? 1 : 0;
    }
    EXPECT_EQ(onClient, kRuns / 2);
    EXPECT_EQ(ownKept, kRuns / 2);
}

// A host that takes drops on its top-level keeps them, whether it says so itself or through a
// proxy of its own: nothing of ours is put there, and nothing of its is taken at close.
TEST(X11Drop, AHostThatTakesDropsItselfKeepsThem)
{
    const char* const cases[] = {"XdndAware", "XdndProxy"};
    for (const char* own : cases) {
        CX11TestHost host(200, 100);
        ASSERT_NE(host.GetDisplay(), nullptr);
        Display* display = host.GetDisplay();
        const Window client = host.GetWindow();
        const Window hostsProxy = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        const long version = 5;
        if (std::strcmp(own, "XdndAware") == 0)
            XChangeProperty(display, client, XInternAtom(display, "XdndAware", False), XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&version), 1);
        else
            XChangeProperty(display, client, XInternAtom(display, "XdndProxy", False), XA_WINDOW, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&hostsProxy), 1);
        XSync(display, False);
        const Window proxyBefore = WindowIn(display, client, "XdndProxy");
        const bool awareBefore = HasProperty(display, client, "XdndAware");
        {
            CDropPane pane(host);
            ASSERT_TRUE(PumpUntil([&] { return host.IsShown(host.GetEditorWindow()); })) << own;
            // Our own window says it takes drops: once it does, our proxies are set too.
            ASSERT_TRUE(PumpUntil([&] { return HasProperty(display, host.GetEditorWindow(), "XdndAware"); })) << own;
            EXPECT_EQ(WindowIn(display, client, "XdndProxy"), proxyBefore) << own;
            EXPECT_EQ(HasProperty(display, client, "XdndAware"), awareBefore) << own;
        }
        EXPECT_EQ(WindowIn(display, client, "XdndProxy"), proxyBefore) << own << ": left at close";
        EXPECT_EQ(HasProperty(display, client, "XdndAware"), awareBefore) << own << ": left at close";
        XDestroyWindow(display, hostsProxy);
    }
}

int StatusesNaming(CX11SelectionPeer& source, long window)
{
    int count = 0;
    for (const XClientMessageEvent& status : source.GetClientMessages("XdndStatus"))
        count += status.data.l[0] == window ? 1 : 0;
    return count;
}

// A source silent for 30 seconds has its drag ended, as by a Leave: its next Position is not
// answered; one silent for less is. Drags are told apart by the window they address, which
// the answers name.
TEST(X11Drop, ASourceSilentForThirtySecondsHasItsDragEnded)
{
    const struct {
        const char* what;
        std::chrono::seconds silence;
        int answers;
    } cases[] = {{"silent 29 s", std::chrono::seconds(29), 2}, {"silent 31 s", std::chrono::seconds(31), 1}};
    for (const auto& row : cases) {
        Display* display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        CX11SelectionPeer source;
        ASSERT_TRUE(source.IsConnected());
        std::chrono::steady_clock::time_point now;
        {
            X11::CX11DndTarget target(display, [&now] { return now; });
            XSync(display, False);
            const Window to = target.GetWindow();
            const long me = static_cast<long>(source.GetWindow());
            const long type = static_cast<long>(source.GetAtom("text/uri-list"));
            const long copy = static_cast<long>(source.GetAtom("XdndActionCopy"));
            const auto handleUntil = [&](const std::function<bool()>& done) {
                // A bound that only ends a wait for what never comes, generous for a loaded machine.
                const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                while (!done()) {
                    if (std::chrono::steady_clock::now() > end)
                        return false;
                    while (XPending(display) > 0) {
                        XEvent event;
                        XNextEvent(display, &event);
                        if (event.type == ClientMessage)
                            target.Handle(event.xclient);
                    }
                    pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
                    poll(&descriptor, 1, 10);
                }
                return true;
            };
            source.SendClientMessage(to, 1111, "XdndEnter", me, 5L << 24, type, 0, 0);
            source.SendClientMessage(to, 1111, "XdndPosition", me, 0, (5L << 16) | 5, 0, copy);
            ASSERT_TRUE(handleUntil([&] { return StatusesNaming(source, 1111) == 1; })) << row.what;
            now += row.silence;
            target.EndStaleDrag();
            source.SendClientMessage(to, 1111, "XdndPosition", me, 0, (6L << 16) | 6, 0, copy);
            // A second drag's answer comes after whatever the first one got.
            source.SendClientMessage(to, 2222, "XdndEnter", me, 5L << 24, type, 0, 0);
            source.SendClientMessage(to, 2222, "XdndPosition", me, 0, (7L << 16) | 7, 0, copy);
            ASSERT_TRUE(handleUntil([&] { return StatusesNaming(source, 2222) == 1; })) << row.what;
            EXPECT_EQ(StatusesNaming(source, 1111), row.answers) << row.what;
        }
        XCloseDisplay(display);
    }
}

} // namespace
