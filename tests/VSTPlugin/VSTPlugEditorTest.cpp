/*
 * Drives a plug-in editor through the effect's dispatcher, as a VST 2 host would, on a headless
 * window system. The host window, the effect and a test GUI object come from the fixture; the GUI
 * records where it was opened and how often it was idled or closed, and the effect records the
 * sizes asked of the host. The tests follow the editor from a size query before opening, through a
 * hidden window, into the host's window and out again. They also cover refused opens, deletion
 * while open or from another thread, and sizes out of range.
 */
#include "ZorvikExt/VSTPlugin/VSTPlugEditor.h"

#include "Zorvik/GUI/IWindow.h"
#include "Audio/Plugin/TestPluginGUI.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/System/Module.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/Windows.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using Zorvik::Core::C2DSize;
using ZorvikExt::VSTPlugin::VSTPlugEditor;
using ZorvikTest::CTestPluginGUI;

// An effect whose host records the window sizes it was asked for.
class CEditorTestEffect : public Platform::AudioEffectX {
public:
    // The object is stored in the effect's user field so that the static callback can find it.
    // This happens after the base is constructed, hence the callback's null check.
    CEditorTestEffect() : AudioEffectX(&CEditorTestEffect::Host, 1, 1) { getAeffect()->user = this; }
    void processReplacing(float**, float**, Vst2::VstInt32) override {}

    Vst2::VstIntPtr Dispatch(int opcode, void* ptr = nullptr)
    {
        // Goes through the effect's function pointer, so the opcode handling is tested along with
        // the editor.
        return getAeffect()->dispatcher(getAeffect(), opcode, 0, 0, ptr, 0.0f);
    }
    void Idle(int times)
    {
        for (int i = 0; i < times; ++i)
            Dispatch(Vst2::effEditIdle);
    }

    std::vector<std::pair<int, int>> sizeRequests;

private:
    static Vst2::VstIntPtr Host(Vst2::AEffect* effect, int opcode, int index, Vst2::VstIntPtr value, void*, float)
    {
        auto* self = static_cast<CEditorTestEffect*>(effect->user);
        if (self != nullptr && opcode == Vst2::audioMasterSizeWindow) {
            // For this opcode the width arrives in the index and the height in the value. The
            // answer 1 tells the effect that the host has resized the window.
            self->sizeRequests.emplace_back(index, static_cast<int>(value));
            return 1;
        }
        return 0;
    }
};

const char* const EditorTestHostWindowClass = "VSTPlugEditorTestHostWindow";

// The host's editor window, as a headless window.
class VSTPlugEditorTest : public testing::Test {
protected:
    void SetUp() override
    {
        Platform::WNDCLASSEX record;
        record.cbSize = sizeof(record);
        record.lpfnWndProc = &Platform::DefWindowProc;
        record.lpszClassName = EditorTestHostWindowClass;
        ASSERT_NE(Platform::RegisterClassEx(&record), 0);
        hostWindow = Platform::CreateWindowEx(0, EditorTestHostWindowClass, "Host", Platform::WS_VISIBLE, 0, 0, 800,
                                              600, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(hostWindow, nullptr);
    }
    void TearDown() override
    {
        // The gui member is declared after the effect and is therefore destroyed before it. The
        // editor has to go here, while the GUI it points to still exists.
        effect.setEditor(nullptr);
        // The window goes before its class, because a class with a window still open cannot be
        // unregistered.
        Platform::DestroyWindow(hostWindow);
        Platform::UnregisterClass(EditorTestHostWindowClass, nullptr);
    }

    // Installs an editor over the GUI, as the module entry does.
    VSTPlugEditor* InstallEditor(Zorvik::Audio::Plugin::IPluginGUI* editorObject)
    {
        // The effect takes the editor over, so the returned pointer is good only until the next
        // setEditor. The GUI object stays with the test.
        auto* editor = new VSTPlugEditor(&effect, editorObject);
        effect.setEditor(editor);
        return editor;
    }
    C2DSize GetHostRect()
    {
        Vst2::ERect* rect = nullptr;
        // While the editor is closed this query also has an effect: it builds the editor in the
        // hidden window. Some tests call it for that alone and ignore the result.
        EXPECT_EQ(effect.Dispatch(Vst2::effEditGetRect, &rect), 1);
        if (rect == nullptr)
            return C2DSize(-1, -1);
        EXPECT_EQ(rect->top, 0);
        EXPECT_EQ(rect->left, 0);
        return C2DSize(rect->right, rect->bottom);
    }

    Platform::Headless::CHeadlessDriver driver;
    CEditorTestEffect effect;
    CTestPluginGUI gui{C2DSize(420, 300)};
    Platform::HWND hostWindow = nullptr;
};

TEST_F(VSTPlugEditorTest, RectAskedBeforeOpeningBuildsTheEditorInAHiddenWindowAndOpenMovesItToTheHost)
{
    VSTPlugEditor* editor = InstallEditor(&gui);
    EXPECT_EQ(editor->GetDummyWindow(), nullptr) << "made by the first editor call, on its thread";
    EXPECT_EQ(GetHostRect(), C2DSize(420, 300)) << "the skin's size, not 0 by 0";
    const Platform::HWND hidden = editor->GetDummyWindow();
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(Zorvik::GUI::IWindow::IsNullWindow(hidden));
    EXPECT_EQ(Platform::GetParent(hidden), nullptr);
    EXPECT_EQ(Platform::GetWindowLongPtr(hidden, Platform::GWL_STYLE), 0) << "never visible";
    Platform::RECT client;
    ASSERT_TRUE(Platform::GetClientRect(hidden, &client));
    // The hidden window is 10 by 10, so the 420 by 300 reported above must come from the GUI and
    // not from the window around it.
    EXPECT_EQ(client.right, 10);
    EXPECT_EQ(client.bottom, 10);
    EXPECT_EQ(gui.openedInto, std::vector<Platform::HWND>{hidden});
    EXPECT_TRUE(effect.sizeRequests.empty()) << "the skin loaded while closed asks the host nothing";

    EXPECT_EQ(effect.Dispatch(Vst2::effEditOpen, hostWindow), 1);
    EXPECT_EQ(gui.currentParent, hostWindow);
    EXPECT_EQ(gui.shown, std::vector<bool>{true});
    EXPECT_TRUE(editor->isOpen());
    EXPECT_EQ(GetHostRect(), C2DSize(420, 300));
    // The two entries are the hidden window and the host's window. A third would mean that the
    // query had pulled an open editor out of the host.
    EXPECT_EQ(gui.openedInto.size(), 2u) << "while open the rectangle does not move the editor";

    effect.Dispatch(Vst2::effEditClose);
    EXPECT_EQ(gui.closeCount, 1);
    EXPECT_FALSE(editor->isOpen());
    GetHostRect();
    EXPECT_EQ(gui.openedInto.back(), hidden) << "closed again, the rectangle builds in the hidden window";
}

TEST_F(VSTPlugEditorTest, OpenAnswersWhetherTheEditorIsInTheHostWindow)
{
    struct OpenCase {
        const char* name;
        bool withEditorObject;
        bool refuses;
        enum { kHost, kNull, kNotAWindow } parent;
    };
    for (const OpenCase& c : {OpenCase{"no editor object", false, false, OpenCase::kHost},
                              OpenCase{"editor object refuses", true, true, OpenCase::kHost},
                              OpenCase{"no parent window", true, false, OpenCase::kNull},
                              OpenCase{"an id that is no window", true, false, OpenCase::kNotAWindow}}) {
        SCOPED_TRACE(c.name);
        // A fresh object for each case keeps its counters at zero. It lives only for one pass of
        // the loop, so the editor is removed at the end of the pass, before the object goes.
        CTestPluginGUI object(C2DSize(200, 100));
        object.refusesOpen = c.refuses;
        VSTPlugEditor* editor = InstallEditor(c.withEditorObject ? &object : nullptr);
        void* parent = c.parent == OpenCase::kHost ? hostWindow : nullptr;
        if (c.parent == OpenCase::kNotAWindow)
            parent = reinterpret_cast<void*>(std::uintptr_t{0x3a00007});
        EXPECT_EQ(effect.Dispatch(Vst2::effEditOpen, parent), 0);
        EXPECT_FALSE(editor->isOpen());
        EXPECT_TRUE(object.shown.empty());
        // Not open: a resize is not passed on and idle calls are never forwarded.
        object.Resize(C2DSize(50, 50));
        // Eight calls are twice the four after which an open editor would have forwarded one.
        effect.Idle(8);
        EXPECT_TRUE(effect.sizeRequests.empty());
        EXPECT_EQ(object.idleCount, 0);
        effect.setEditor(nullptr);
    }
}

TEST_F(VSTPlugEditorTest, IdleIsForwardedOnceOnTheFourthCallAfterEachOpenOrResize)
{
    InstallEditor(&gui);
    // More than four calls while closed: if they were counted, the forwarding would be used up or
    // come too early after opening.
    effect.Idle(10);
    EXPECT_EQ(gui.idleCount, 0) << "closed";
    ASSERT_EQ(effect.Dispatch(Vst2::effEditOpen, hostWindow), 1);
    ASSERT_EQ(effect.sizeRequests.size(), 0u) << "the skin loads before the editor counts as open";
    effect.Idle(3);
    EXPECT_EQ(gui.idleCount, 0) << "idle calls made while closed do not count";
    effect.Idle(1);
    EXPECT_EQ(gui.idleCount, 1);
    // The forwarding happens once and does not repeat at every fourth call: 20 more calls leave
    // the count at 1.
    effect.Idle(20);
    EXPECT_EQ(gui.idleCount, 1);

    // A resize starts the count again: three calls forward nothing, and the fourth, within the
    // next five, brings the total to 2.
    gui.Resize(C2DSize(640, 480));
    EXPECT_EQ(effect.sizeRequests, (std::vector<std::pair<int, int>>{{640, 480}}));
    effect.Idle(3);
    EXPECT_EQ(gui.idleCount, 1);
    effect.Idle(5);
    EXPECT_EQ(gui.idleCount, 2);

    effect.Dispatch(Vst2::effEditClose);
    gui.Resize(C2DSize(100, 100));
    EXPECT_EQ(effect.sizeRequests.size(), 1u) << "a resize while closed asks the host nothing";
    ASSERT_EQ(effect.Dispatch(Vst2::effEditOpen, hostWindow), 1);
    effect.Idle(4);
    EXPECT_EQ(gui.idleCount, 3) << "reopening re-arms the forwarding";
}

TEST_F(VSTPlugEditorTest, WithoutTheHiddenWindowTheRectIsTheSizeTheEditorHasThen)
{
    // A class of the hidden window's name that refuses every window is registered first, so
    // the system refuses the hidden window.
    Platform::UnregisterClass(VSTPlugEditor::GetDummyWindowClassName().GetString(), Platform::GetCurrentModuleHandle());
    Platform::WNDCLASSEX refusing;
    refusing.cbSize = sizeof(refusing);
    refusing.lpfnWndProc = [](Platform::HWND hwnd, Platform::UINT message, Platform::WPARAM wParam,
                              Platform::LPARAM lParam) -> Platform::LRESULT {
        // Answering WM_NCCREATE with 0 makes CreateWindowEx give up and return null. Other
        // messages are handled as usual.
        return message == Platform::WM_NCCREATE ? 0 : Platform::DefWindowProc(hwnd, message, wParam, lParam);
    };
    refusing.hInstance = Platform::GetCurrentModuleHandle();
    refusing.lpszClassName = VSTPlugEditor::GetDummyWindowClassName().GetString();
    ASSERT_NE(Platform::RegisterClassEx(&refusing), 0);

    VSTPlugEditor* editor = InstallEditor(&gui);
    EXPECT_EQ(editor->GetDummyWindow(), nullptr);
    EXPECT_EQ(GetHostRect(), C2DSize(1, 1)) << "no editor yet: the smallest a host may be asked for";
    EXPECT_TRUE(gui.openedInto.empty());
    // Opening does not depend on the hidden window: the GUI is built straight in the host's
    // window, and its real size replaces the 1 by 1.
    EXPECT_EQ(effect.Dispatch(Vst2::effEditOpen, hostWindow), 1);
    EXPECT_EQ(GetHostRect(), C2DSize(420, 300));

    effect.setEditor(nullptr);
    // The refusing class must not outlive this test, or later editors in the same process would
    // get no hidden window either.
    Platform::UnregisterClass(refusing.lpszClassName, refusing.hInstance);
}

TEST_F(VSTPlugEditorTest, DeletedEditorLeavesTheEditorObjectAndNoWindowBehind)
{
    VSTPlugEditor* editor = InstallEditor(&gui);
    ASSERT_EQ(effect.Dispatch(Vst2::effEditOpen, hostWindow), 1);
    const Platform::HWND hidden = editor->GetDummyWindow();
    // The editor is deleted while still open, with no effEditClose before it, so its destructor
    // has to do the closing work.
    effect.setEditor(nullptr);
    EXPECT_FALSE(Platform::IsWindow(hidden));
    // The editor object outlives the wrapper; its size changes no longer reach anything.
    gui.Resize(C2DSize(10, 20));
    EXPECT_TRUE(effect.sizeRequests.empty());
}

// A host may delete the effect on another thread than the one that made it, while the first
// one waits for it: the deletion must not wait, and the hidden window goes once its thread pumps.
TEST_F(VSTPlugEditorTest, EditorDeletedOnAnotherThreadHandsItsHiddenWindowToItsOwner)
{
    VSTPlugEditor* editor = InstallEditor(&gui);
    // Asked for its effect: the hidden window is created here and so belongs to this thread.
    // Windows can be destroyed only by the thread that created them.
    GetHostRect();
    const Platform::HWND hidden = editor->GetDummyWindow();
    ASSERT_NE(hidden, nullptr);

    std::thread other([this] { effect.setEditor(nullptr); });
    // This thread handles no messages while it waits in join. A deletion that sent the window a
    // message and waited for the answer would hang here.
    other.join();
    EXPECT_TRUE(Platform::IsWindow(hidden)) << "only its own thread destroys it";

    // The request left by the other thread is carried out when the owner handles its messages.
    Platform::ProcessPendingMessages();
    EXPECT_FALSE(Platform::IsWindow(hidden));
    // Succeeds only if the class is registered and no window of it is left, which also shows that
    // no second hidden window exists.
    EXPECT_TRUE(Platform::UnregisterClass(VSTPlugEditor::GetDummyWindowClassName().GetString(),
                                          Platform::GetCurrentModuleHandle()));
}

// Whatever the skin says, the host is asked for a window of 1 to 16384 pixels each way.
TEST_F(VSTPlugEditorTest, SizesBeyondTheEditorsRangeAreCutToIt)
{
    InstallEditor(&gui);
    ASSERT_EQ(effect.Dispatch(Vst2::effEditOpen, hostWindow), 1);
    // Width and height are cut separately: 40000 by -5 becomes 16384 by 1. The limits themselves
    // pass unchanged, as 16384 does in the third row.
    const struct {
        C2DSize skin;
        C2DSize host;
    } rows[] = {
        {C2DSize(40000, -5), C2DSize(16384, 1)},
        {C2DSize(2147483647, 0), C2DSize(16384, 1)},
        {C2DSize(-2147483647 - 1, 16384), C2DSize(1, 16384)},
        {C2DSize(16385, 1), C2DSize(16384, 1)},
    };
    for (const auto& row : rows) {
        // Cleared so that the comparison below sees this row's request alone, and would notice a
        // second one.
        effect.sizeRequests.clear();
        gui.Resize(row.skin);
        EXPECT_EQ(GetHostRect(), row.host);
        EXPECT_EQ(effect.sizeRequests, (std::vector<std::pair<int, int>>{{row.host.width, row.host.height}}));
    }
}

} // namespace
