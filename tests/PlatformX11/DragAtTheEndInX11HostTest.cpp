// A drag out of the editor, over another program's window that takes drops, when the host closes
// the editor or exits: the drag ends as cancelled and the other program hears XdndLeave, so that
// it drops its highlight; the host's close is done within its call.
#include <gtest/gtest.h>

#include "ColouredEditor.h"
#include "HostedEffect.h"
#include "RunTestInNewProcess.h"
#include "X11SelectionPeer.h"
#include "X11TestHost.h"

#include "ZorvikExt/VSTPlugin/VSTPlugEditor.h"

#include "Platform/DragDrop/DragDrop.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/WindowState.h"

#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using X11Tests::CColouredEditor;
using X11Tests::CHostedEffect;
using X11Tests::CX11TestHost;
using ZorvikExt::VSTPlugin::VSTPlugEditor;

// The other program's window that takes drops, right of the host's window.
constexpr int kTargetX = 500;
constexpr char kExitingHostVariable[] = "ZORVIK_TEST_DRAG_EXITING_HOST";

class CTextData final : public Platform::IDataObject {
public:
    Platform::HRESULT GetData(Platform::UINT format, std::vector<Platform::BYTE>& data) override
    {
        if (format != 1)
            return Platform::DV_E_FORMATETC;
        data.assign({'h', 'i', 0});
        return Platform::S_OK;
    }
    Platform::HRESULT QueryGetData(Platform::UINT format) override
    {
        return format == 1 ? Platform::S_OK : Platform::DV_E_FORMATETC;
    }
    Platform::HRESULT SetData(Platform::UINT, const void*, std::size_t) override { return Platform::E_FAIL; }
    std::vector<Platform::UINT> EnumFormats() override { return {1}; }
};

// Drops while the left button is down; records that a window took the drag.
class CLeftButtonSource final : public Platform::IDropSource {
public:
    Platform::HRESULT QueryContinueDrag(Platform::BOOL escapePressed, Platform::DWORD keyState) override
    {
        if (escapePressed)
            return Platform::DRAGDROP_S_CANCEL;
        return (keyState & Platform::MK_LBUTTON) != 0 ? Platform::S_OK : Platform::DRAGDROP_S_DROP;
    }
    Platform::HRESULT GiveFeedback(Platform::DWORD effect) override
    {
        if (effect != Platform::DROPEFFECT_NONE)
            taken = true;
        return Platform::DRAGDROP_S_USEDEFAULTCURSORS;
    }
    std::atomic<bool> taken{false};
};

// The coloured editor, whose window takes the capture at a left press and starts a drag as the
// pointer moves on with the button down.
class CDraggingEditor : public CColouredEditor {
public:
    CDraggingEditor()
    {
        auto paint = log.handler;
        log.handler = [this, paint](Platform::HWND hwnd, Platform::UINT message, Platform::WPARAM wParam,
                                    Platform::LPARAM lParam, Platform::LRESULT& answer) {
            if (message == Platform::WM_LBUTTONDOWN)
                Platform::SetCapture(hwnd);
            if (message == Platform::WM_MOUSEMOVE && (wParam & Platform::MK_LBUTTON) != 0 && !started.exchange(true)) {
                Platform::DWORD effect = 0;
                result = Platform::DoDragDrop(&data, &source, Platform::DROPEFFECT_COPY, &effect);
                ended = true;
                answer = 0;
                return true;
            }
            return paint(hwnd, message, wParam, lParam, answer);
        };
    }

    CTextData data;
    CLeftButtonSource source;
    std::atomic<bool> started{false};
    std::atomic<bool> ended{false};
    std::atomic<Platform::HRESULT> result{Platform::E_FAIL};
};

// The host with the editor open in its window, and another program's drop target beside it.
class DragAtTheEndInX11Host : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(host.GetDisplay(), nullptr) << "runs under a display server (xvfb-run)";
        effect.setEditor(new VSTPlugEditor(&effect, &gui));
    }
    void TearDown() override { effect.setEditor(nullptr); }

    bool IdleUntil(const std::function<bool()>& condition)
    {
        return X11Tests::IdleUntil(condition, [this] { effect.Dispatch(Vst2::effEditIdle); });
    }
    // The user presses in the editor and drags over the other program's window, which answers.
    void DragOverTheTarget()
    {
        ASSERT_EQ(effect.Dispatch(Vst2::effEditOpen, 0, host.GetWindowId()), 1);
        ASSERT_TRUE(IdleUntil([&] { return host.GetPixel(host.GetEditorWindow(), 10, 10) == 0xFF0000; }));
        host.MovePointerIn(host.GetEditorWindow(), 20, 50);
        host.Button(1, true);
        host.MovePointerIn(host.GetEditorWindow(), 30, 50);
        ASSERT_TRUE(IdleUntil([&] { return gui.started.load(); }));
        host.MovePointer(kTargetX + 40, 50);
        host.MovePointer(kTargetX + 50, 60);
        ASSERT_TRUE(IdleUntil([&] { return gui.source.taken.load(); })) << "the target answered the drag";
    }

    CX11TestHost host{400, 300};
    CHostedEffect effect;
    CDraggingEditor gui;
};

TEST_F(DragAtTheEndInX11Host, TheEditorsCloseEndsTheDragWithLeaveWithinTheHostsCall)
{
    X11Tests::CX11SelectionPeer other;
    ASSERT_TRUE(other.IsConnected());
    other.BecomeDropTarget(kTargetX, 0, 100, 100, "UTF8_STRING");
    DragOverTheTarget();
    EXPECT_FALSE(other.GetEnteredTypes().empty());
    const Platform::HWND editorWindow = gui.window;
    effect.Dispatch(Vst2::effEditClose);
    EXPECT_FALSE(Platform::IsWindow(editorWindow)) << "the editor closed within the host's call";
    EXPECT_TRUE(gui.ended.load());
    EXPECT_EQ(gui.result.load(), Platform::DRAGDROP_S_CANCEL);
    EXPECT_TRUE(X11Tests::PumpUntil([&] { return other.WasLeft(); })) << "the target heard XdndLeave";
    EXPECT_TRUE(other.GetDropped().empty());
    host.Button(1, false);
}

// In a process of its own, which exits while the drag is over this process's target.
TEST_F(DragAtTheEndInX11Host, TheHostsExitEndsTheDragWithLeave)
{
    if (std::getenv(kExitingHostVariable) != nullptr) {
        DragOverTheTarget();
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    X11Tests::CX11SelectionPeer other;
    ASSERT_TRUE(other.IsConnected());
    other.BecomeDropTarget(kTargetX, 0, 100, 100, "UTF8_STRING");
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const pid_t child = Zorvik::Tests::StartTestInNewProcess(
        std::string(test->test_suite_name()) + "." + test->name(), {std::string(kExitingHostVariable) + "=1"});
    ASSERT_GT(child, 0);
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the host dragged over the target, then exited";
    EXPECT_FALSE(other.GetEnteredTypes().empty());
    EXPECT_TRUE(X11Tests::PumpUntil([&] { return other.WasLeft(); })) << "the target heard XdndLeave";
    EXPECT_TRUE(other.GetDropped().empty());
    // The child's press stays down on the server after its exit.
    host.Button(1, false);
}

} // namespace
