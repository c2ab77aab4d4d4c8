// The editor wrapper in a host that calls it as Linux hosts do: the effect built on one thread,
// the editor opened, idled every few milliseconds and closed from another one that has its own
// connection to the display; the host's window a plain X window.
#include <gtest/gtest.h>

#include "ColouredEditor.h"
#include "HostedEffect.h"
#include "X11TestHost.h"

#include "RunTestBounded.h"

#include "ZorvikExt/VSTPlugin/VSTPlugEditor.h"

#include "Platform/System/Threads.h"
#include "Platform/Win32/WindowGeometry.h"

#include <X11/keysym.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using namespace PlatformTests;
using X11Tests::CX11TestHost;
using X11Tests::PumpUntil;
using X11Tests::CHostedEffect;
using X11Tests::CColouredEditor;

bool Received(CWindowLog& log, UINT message)
{
    for (const CReceived& r : log.GetReceived())
        if (r.message == message)
            return true;
    return false;
}

TEST(VSTPlugEditorInX11Host, EditorThreadOfTheHostOpensIdlesAndClosesTheEditorWhoseWindowsLiveOnAThreadOfTheModule)
{
    CHostedEffect effect;
    CColouredEditor gui;
    auto* editor = new ZorvikExt::VSTPlugin::VSTPlugEditor(&effect, &gui);
    effect.setEditor(editor);

    std::thread editorThread([&] {
        CX11TestHost host(640, 480);
        ASSERT_NE(host.GetDisplay(), nullptr);
        auto idle = [&] { effect.Dispatch(Vst2::effEditIdle); };
        // The host's Display* in value is ignored: the editor uses its own connection.
        ASSERT_TRUE(effect.OpenEditorIn(host));
        const Platform::DWORD windowsThread = Platform::GetWindowThreadProcessId(editor->GetDummyWindow(), nullptr);
        EXPECT_NE(windowsThread, 0u);
        EXPECT_NE(windowsThread, Platform::GetCurrentThreadId()) << "the editor's windows live on a thread of its own";
        EXPECT_EQ(Platform::GetWindowThreadProcessId(gui.window, nullptr), windowsThread);

        Window shown = None;
        ASSERT_TRUE(PumpUntil(
            [&] {
                shown = host.GetEditorWindow();
                return host.GetPixel(shown, 10, 10) == 0xFF0000 && host.GetPixel(shown, 390, 290) == 0x0000FF;
            },
            idle));
        RECT client;
        ASSERT_TRUE(GetClientRect(GetParent(gui.window), &client));
        EXPECT_TRUE(PumpUntil([&] { return GetClientRect(GetParent(gui.window), &client) && client.right == 400; }, idle))
            << "the adopted window follows the host's resize";

        host.Click(30, 40);
        EXPECT_TRUE(PumpUntil([&] { return Received(gui.log, WM_LBUTTONUP); }, idle));

        effect.Dispatch(Vst2::effEditClose);
        EXPECT_FALSE(IsWindow(gui.window));
        EXPECT_EQ(host.GetEditorWindow(), None);
    });
    editorThread.join();
    effect.setEditor(nullptr);
}

TEST(VSTPlugEditorInX11Host, HostDestroyingItsWindowBeforeClosingLeavesNoEditorWindowBehind)
{
    CHostedEffect effect;
    CColouredEditor gui;
    effect.setEditor(new ZorvikExt::VSTPlugin::VSTPlugEditor(&effect, &gui));
    std::thread editorThread([&] {
        CX11TestHost host(400, 300);
        ASSERT_EQ(effect.Dispatch(Vst2::effEditOpen, 0, host.GetWindowId()), 1);
        auto idle = [&] { effect.Dispatch(Vst2::effEditIdle); };
        ASSERT_TRUE(PumpUntil([&] { return host.GetPixel(host.GetEditorWindow(), 10, 10) == 0xFF0000; }, idle));
        const HWND window = gui.window;
        host.DestroyWindow();
        EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); }, idle));
        EXPECT_TRUE(Received(gui.log, WM_DESTROY));
        effect.Dispatch(Vst2::effEditClose);
        idle();
    });
    editorThread.join();
    effect.setEditor(nullptr);
}

TEST(VSTPlugEditorInX11Host, WithoutADisplayOpenAnswersFalse)
{
    CHostedEffect effect;
    CColouredEditor gui;
    effect.setEditor(new ZorvikExt::VSTPlugin::VSTPlugEditor(&effect, &gui));
    const std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    ::setenv("DISPLAY", ":9999", 1);
    EXPECT_EQ(effect.Dispatch(Vst2::effEditOpen, 0, reinterpret_cast<void*>(std::uintptr_t{0x400001})), 0);
    ::setenv("DISPLAY", display.c_str(), 1);
    effect.setEditor(nullptr);
}

// The coloured editor whose skin loads until the test lets it finish, as a skin whose files are
// slow to read does; it records the windows it was opened into.
class CSlowColouredEditor : public CColouredEditor {
public:
    bool Open(HWND parent) override
    {
        {
            std::unique_lock lock(m_mutex);
            m_parents.push_back(parent);
            m_loading = true;
            m_changed.notify_all();
            m_changed.wait(lock, [&] { return m_mayFinish; });
        }
        return CColouredEditor::Open(parent);
    }
    void AwaitLoading()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_loading; });
    }
    void Finish()
    {
        const std::lock_guard lock(m_mutex);
        m_mayFinish = true;
        m_changed.notify_all();
    }
    std::vector<HWND> GetParents()
    {
        const std::lock_guard lock(m_mutex);
        return m_parents;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_loading = false;
    bool m_mayFinish = false;
    std::vector<HWND> m_parents;
};

// An effect whose host records the window sizes it is asked for.
class CSizedEffect : public Platform::AudioEffectX {
public:
    CSizedEffect() : AudioEffectX(&CSizedEffect::Host, 1, 1) { getAeffect()->user = this; }
    void processReplacing(float**, float**, Vst2::VstInt32) override {}
    Vst2::VstIntPtr Dispatch(int opcode, Vst2::VstIntPtr value = 0, void* ptr = nullptr)
    {
        return getAeffect()->dispatcher(getAeffect(), opcode, 0, value, ptr, 0.0f);
    }
    std::vector<std::pair<int, int>> GetSizeRequests()
    {
        const std::lock_guard lock(m_mutex);
        return m_sizeRequests;
    }

private:
    static Vst2::VstIntPtr Host(Vst2::AEffect* effect, int opcode, int index, Vst2::VstIntPtr value, void*, float)
    {
        auto* self = effect != nullptr ? static_cast<CSizedEffect*>(effect->user) : nullptr;
        if (self == nullptr || opcode != Vst2::audioMasterSizeWindow)
            return 0;
        const std::lock_guard lock(self->m_mutex);
        self->m_sizeRequests.emplace_back(index, static_cast<int>(value));
        return 1;
    }

    std::mutex m_mutex;
    std::vector<std::pair<int, int>> m_sizeRequests;
};

// A host's calls wait for the editor a bounded time, however long its skin takes to load: the
// rectangle answers the size for the time being, the open answers that the editor goes into the
// host's window, and the host is told the real size from an idle call once it has loaded.
TEST(VSTPlugEditorInX11Host, ASkinThatTakesLongToLoadHoldsNoHostCallAndTheHostLearnsItsSizeLater)
{
    if (Zorvik::Tests::RanCurrentTestBounded(60))
        return;
    CSizedEffect effect;
    CSlowColouredEditor gui;
    effect.setEditor(new ZorvikExt::VSTPlugin::VSTPlugEditor(&effect, &gui));
    std::thread hostThread([&] {
        CX11TestHost host(200, 100);
        Vst2::ERect* rect = nullptr;
        ASSERT_EQ(effect.Dispatch(Vst2::effEditGetRect, 0, &rect), 1);
        gui.AwaitLoading();
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(std::make_pair(static_cast<int>(rect->right), static_cast<int>(rect->bottom)), std::make_pair(480, 240))
            << "nothing measured yet: the size of the failure panel";
        EXPECT_EQ(effect.Dispatch(Vst2::effEditOpen, 0, host.GetWindowId()), 1) << "still loading, answered in time";
        auto idle = [&] { effect.Dispatch(Vst2::effEditIdle); };
        idle();
        EXPECT_TRUE(effect.GetSizeRequests().empty());

        gui.Finish();
        EXPECT_TRUE(PumpUntil([&] { return !effect.GetSizeRequests().empty(); }, idle));
        EXPECT_EQ(effect.GetSizeRequests(), (std::vector<std::pair<int, int>>{{400, 300}}));
        XResizeWindow(host.GetDisplay(), host.GetWindow(), 400, 300);
        EXPECT_TRUE(PumpUntil([&] { return host.GetPixel(host.GetEditorWindow(), 390, 290) == 0x0000FF; }, idle))
            << "the editor went into the host's window once loaded";
        ASSERT_EQ(effect.Dispatch(Vst2::effEditGetRect, 0, &rect), 1);
        EXPECT_EQ(std::make_pair(static_cast<int>(rect->right), static_cast<int>(rect->bottom)), std::make_pair(400, 300));
        effect.Dispatch(Vst2::effEditClose);
        EXPECT_EQ(host.GetEditorWindow(), None);
    });
    hostThread.join();
    effect.setEditor(nullptr);
}

// A host that asked for the rectangle, opened and closed its editor while the skin still loads
// for the rectangle, and destroyed its window at once: the open waiting behind the load never
// touches that window, and nothing is told.
TEST(VSTPlugEditorInX11Host, AHostClosingWhileTheSkinStillLoadsFindsItsWindowUntouched)
{
    if (Zorvik::Tests::RanCurrentTestBounded(60))
        return;
    CSizedEffect effect;
    CSlowColouredEditor gui;
    auto* editor = new ZorvikExt::VSTPlugin::VSTPlugEditor(&effect, &gui);
    effect.setEditor(editor);
    std::thread hostThread([&] {
        CX11TestHost host(200, 100);
        Vst2::ERect* rect = nullptr;
        ASSERT_EQ(effect.Dispatch(Vst2::effEditGetRect, 0, &rect), 1);
        gui.AwaitLoading();
        const HWND hidden = editor->GetDummyWindow();
        ASSERT_EQ(effect.Dispatch(Vst2::effEditOpen, 0, host.GetWindowId()), 1);
        effect.Dispatch(Vst2::effEditClose);
        host.DestroyWindow();
        gui.Finish();
        // The close, still waiting behind the load, runs once it is done.
        EXPECT_TRUE(PumpUntil([&] { return editor->GetDummyWindow() == nullptr; },
                              [&] { effect.Dispatch(Vst2::effEditIdle); }));
        EXPECT_EQ(gui.GetParents(), std::vector<HWND>{hidden}) << "loaded out of sight only";
        EXPECT_TRUE(effect.GetSizeRequests().empty());
    });
    hostThread.join();
    effect.setEditor(nullptr);
}

// Without a display, an open that waits behind a skin still loading for the rectangle (or behind
// an editor thread slow to start on a loaded machine) is answered false all the same, within the
// bound: the host must not take an editor that will never show for one on its way.
TEST(VSTPlugEditorInX11Host, WithoutADisplayAnOpenAnsweredBeforeTheEditorThreadGotToItAnswersFalse)
{
    if (Zorvik::Tests::RanCurrentTestBounded(60))
        return;
    // This process alone, which the bound runs the test in, loses its display.
    ::setenv("DISPLAY", ":9999", 1);
    CSizedEffect effect;
    CSlowColouredEditor gui;
    effect.setEditor(new ZorvikExt::VSTPlugin::VSTPlugEditor(&effect, &gui));
    Vst2::ERect* rect = nullptr;
    ASSERT_EQ(effect.Dispatch(Vst2::effEditGetRect, 0, &rect), 1);
    gui.AwaitLoading();
    EXPECT_EQ(effect.Dispatch(Vst2::effEditOpen, 0, reinterpret_cast<void*>(std::uintptr_t{0x400001})), 0);
    gui.Finish();
    effect.setEditor(nullptr);
}

} // namespace
