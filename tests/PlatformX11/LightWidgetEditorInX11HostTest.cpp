// The editor wrapper over an editor of light widgets in a host that calls it as Linux hosts do:
// the effect built on one thread, the editor opened, idled every few milliseconds and closed
// from another one with its own connection to the display, the host's window a plain X window.
#include <gtest/gtest.h>

#include "Audio/Plugin/TestPluginGUI.h"
#include "ZorvikExt/VSTPlugin/VSTPlugEditor.h"
#include "Zorvik/GUI/CLightWidgetAdapter.h"
#include "Zorvik/GUI/CWidgetAdapter.h"
#include "Zorvik/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zorvik/GUI/WidgetWindowFunctions.h"
#include "Zorvik/Graphics/CColorDrawer.h"

#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/TestWindow.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/Windows.h"

#include "HostedEffect.h"
#include "X11TestHost.h"

#include <X11/keysym.h>

#include <mutex>
#include <thread>

namespace {

namespace Vst2 = Platform::Vst2;
using namespace Zorvik::GUI;
using Zorvik::Core::C2DPoint;
using Zorvik::Core::C2DRectangle;
using Zorvik::Core::C2DSize;
using Zorvik::Graphics::CRGBColor;
using X11Tests::CX11TestHost;
using X11Tests::PumpUntil;
using X11Tests::CHostedEffect;

// What the widgets received, written on the thread of the editor's windows and read by the host.
class CInputLog {
public:
    void Add(std::string entry)
    {
        const std::lock_guard lock(m_mutex);
        m_entries.push_back(std::move(entry));
    }
    bool Has(const std::string& entry) const
    {
        const std::lock_guard lock(m_mutex);
        return std::find(m_entries.begin(), m_entries.end(), entry) != m_entries.end();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_entries;
};

// A coloured light widget that writes its input into a shared log.
class CColouredWidget : public LightWidgets::CGraphicsLightWidget, IMouseTarget, IKeyboardTarget {
public:
    CColouredWidget(std::string name, C2DRectangle area, CRGBColor color, CInputLog& log)
        : CGraphicsLightWidget(new Zorvik::Graphics::CColorDrawer(color, true), true), m_name(std::move(name)),
          m_log(log)
    {
        GetGraphics()->SetSize(C2DSize(area.width, area.height));
        SetPosition(C2DPoint(area.x, area.y));
    }
    IMouseTarget* GetMouseHandler() override { return this; }
    IKeyboardTarget* GetKeyboardHandler() override { return this; }

private:
    void Log(const std::string& entry) { m_log.Add(m_name + " " + entry); }
    void LogAt(const char* what, const IMouseEvent& e)
    {
        Log(std::string(what) + " " + std::to_string(e.GetPosition().x) + "," + std::to_string(e.GetPosition().y));
    }
    void OnLeftButtonDown(const IMouseEvent& e) override { LogAt("down", e); }
    void OnLeftButtonUp(const IMouseEvent& e) override { LogAt("up", e); }
    void OnLeftClick(const IMouseEvent& e) override { LogAt("click", e); }
    void OnLeftDoubleClick(const IMouseEvent&) override {}
    void OnRightButtonDown(const IMouseEvent&) override {}
    void OnRightButtonUp(const IMouseEvent&) override {}
    void OnRightClick(const IMouseEvent&) override {}
    void OnRightDoubleClick(const IMouseEvent&) override {}
    void OnMouseEnter(const IMouseEvent&) override {}
    void OnMouseMove(const IMouseEvent&) override {}
    void OnMouseHover(const IMouseEvent&) override {}
    void OnMouseLeave(const IEvent&) override {}
    bool OnMouseDrag(const IMouseEvent&) override { return true; }
    void OnMouseWheel(const IMouseWheelEvent& e) override { Log("wheel " + std::to_string(e.GetDelta())); }
    void OnKeyDown(const IKeyEvent& e) override
    {
        if (e.GetKey() == IKeyEvent::kKeyCharacter)
            Log(std::string("character ") + static_cast<char>(e.GetCharacter()));
        else if (e.GetKey() == IKeyEvent::kKeyReturn)
            Log("return");
    }
    void OnKeyUp(const IKeyEvent&) override {}
    void OnHotKey(const IHotKeyEvent&) override {}
    bool WantsKey(const IKeyEvent&) override { return true; }
    void OnSetFocus(const IEvent&) override {}
    void OnKillFocus(const IEvent&) override {}

    std::string m_name;
    CInputLog& m_log;
};

// The editor object: a white root of 400 x 300 with a red and a blue widget, and a green 40 x 40
// patch that starts hidden, in a light-widget adapter made in the first window it is opened into
// and moved into the next ones. A hidden window made where it opens runs a test's work there.
class CLightWidgetEditor : public ZorvikTest::CTestPluginGUI {
public:
    CLightWidgetEditor() : CTestPluginGUI(C2DSize(400, 300))
    {
        auto* root = new LightWidgets::CGraphicsLightWidget(new Zorvik::Graphics::CColorDrawer(CRGBColor(255, 255, 255), false), true);
        root->GetGraphics()->SetSize(C2DSize(400, 300));
        root->AddChild(new CColouredWidget("red", C2DRectangle(20, 20, 100, 80), CRGBColor(255, 0, 0), log), true, nullptr);
        root->AddChild(new CColouredWidget("blue", C2DRectangle(200, 20, 100, 80), CRGBColor(0, 0, 255), log), true, nullptr);
        patch = new CColouredWidget("patch", C2DRectangle(100, 200, 40, 40), CRGBColor(0, 255, 0), log);
        patch->Show(false);
        root->AddChild(patch, true, nullptr);
        adapter = std::make_unique<CLightWidgetAdapter>(root, true);
        m_runnerLog.handler = [](Platform::HWND, Platform::UINT message, Platform::WPARAM, Platform::LPARAM lParam,
                                 Platform::LRESULT& answer) {
            if (message != Platform::WM_APP)
                return false;
            (*reinterpret_cast<const std::function<void()>*>(lParam))();
            answer = 0;
            return true;
        };
    }
    bool Open(Platform::HWND parent) override
    {
        if (!CTestPluginGUI::Open(parent))
            return false;
        if (!Platform::IsWindow(m_runner))
            m_runner = m_runnerClass.Create(&m_runnerLog);
        if (adapter->GetSystemObject() != nullptr)
            return Platform::SetParent(adapter->GetSystemObject(), parent) != nullptr;
        IWidget* parentWidget = GetWidgetOfWindow(parent);
        if (parentWidget == nullptr)
            parentWidget = new CWidgetAdapter(parent); // goes with its window
        return adapter->CreateInWidget(*parentWidget);
    }
    void Close() override
    {
        CTestPluginGUI::Close();
        adapter->DestroySystemObject();
        if (Platform::IsWindow(m_runner))
            Platform::DestroyWindow(m_runner);
    }

    // Runs the work on the thread of the editor's windows and returns once it is done.
    void RunWhereTheWindowsLive(const std::function<void()>& work)
    {
        Platform::SendMessage(m_runner, Platform::WM_APP, 0, reinterpret_cast<Platform::LPARAM>(&work));
    }

    CInputLog log;
    CColouredWidget* patch = nullptr;
    std::unique_ptr<CLightWidgetAdapter> adapter;

private:
    PlatformTests::CTestWindowClass m_runnerClass{"LightWidgetEditorRunner"};
    PlatformTests::CWindowLog m_runnerLog;
    Platform::HWND m_runner = nullptr;
};

constexpr std::uint32_t shownRed = 0xFF0000;
constexpr std::uint32_t shownBlue = 0x0000FF;
constexpr std::uint32_t shownWhite = 0xFFFFFF;

TEST(LightWidgetEditorInX11Host, TheHostsEditorThreadShowsTheLightWidgetsAndTheirInputReachesThem)
{
    CHostedEffect effect;
    CLightWidgetEditor gui;
    auto* editor = new ZorvikExt::VSTPlugin::VSTPlugEditor(&effect, &gui);
    effect.setEditor(editor);

    std::thread editorThread([&] {
        CX11TestHost host(640, 480);
        ASSERT_NE(host.GetDisplay(), nullptr);
        auto idle = [&] { effect.Dispatch(Vst2::effEditIdle); };
        ASSERT_TRUE(effect.OpenEditorIn(host));

        Window shown = None;
        auto showsColours = [&] {
            shown = host.GetEditorWindow();
            return host.GetPixel(shown, 50, 50) == shownRed && host.GetPixel(shown, 250, 50) == shownBlue
                && host.GetPixel(shown, 150, 200) == shownWhite;
        };
        ASSERT_TRUE(PumpUntil(showsColours, idle));

        // Covered by another window and uncovered: shown again from the pixels.
        Display* display = host.GetDisplay();
        Window cover = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 640, 480, 0, 0, 0x00FF00);
        XSetWindowAttributes overrideRedirect;
        overrideRedirect.override_redirect = True;
        XChangeWindowAttributes(display, cover, CWOverrideRedirect, &overrideRedirect);
        XMapRaised(display, cover);
        XSync(display, False);
        XDestroyWindow(display, cover);
        XSync(display, False);
        EXPECT_TRUE(PumpUntil(showsColours, idle));

        // A 40 x 40 redraw.
        gui.RunWhereTheWindowsLive([&] { gui.patch->Show(true); });
        EXPECT_TRUE(PumpUntil([&] { return host.GetPixel(shown, 120, 220) == 0x00FF00; }, idle));
        EXPECT_EQ(host.GetPixel(shown, 99, 220), shownWhite);
        EXPECT_EQ(host.GetPixel(shown, 140, 220), shownWhite);

        // A click on the red widget reaches it in its own coordinates and gives it the focus.
        host.Click(20 + 30, 20 + 40);
        EXPECT_TRUE(PumpUntil([&] { return gui.log.Has("red click 30,40"); }, idle));
        EXPECT_TRUE(gui.log.Has("red down 30,40"));
        // Keys typed before the server gives the editor the keyboard go to the window that had it.
        EXPECT_TRUE(PumpUntil([&] { return host.HasKeyboardFocus(host.GetEditorWindow()); }, idle));
        host.TypeKey(XK_a);
        host.TypeKey(XK_Return);
        EXPECT_TRUE(PumpUntil([&] { return gui.log.Has("red return"); }, idle));
        EXPECT_TRUE(gui.log.Has("red character a"));
        host.Button(4, true);
        host.Button(4, false);
        EXPECT_TRUE(PumpUntil([&] { return gui.log.Has("red wheel 1"); }, idle)) << "one notch away";

        effect.Dispatch(Vst2::effEditClose);
        EXPECT_EQ(gui.adapter->GetSystemObject(), nullptr);
        EXPECT_EQ(host.GetEditorWindow(), None);
    });
    editorThread.join();
    effect.setEditor(nullptr);
}

TEST(LightWidgetEditorInX11Host, HostDestroyingItsWindowTakesTheAdaptersWindowWithIt)
{
    CHostedEffect effect;
    CLightWidgetEditor gui;
    effect.setEditor(new ZorvikExt::VSTPlugin::VSTPlugEditor(&effect, &gui));
    std::thread editorThread([&] {
        CX11TestHost host(400, 300);
        ASSERT_EQ(effect.Dispatch(Vst2::effEditOpen, 0, host.GetWindowId()), 1);
        auto idle = [&] { effect.Dispatch(Vst2::effEditIdle); };
        ASSERT_TRUE(PumpUntil([&] { return host.GetPixel(host.GetEditorWindow(), 50, 50) == shownRed; }, idle));
        host.DestroyWindow();
        bool gone = false;
        EXPECT_TRUE(PumpUntil([&] {
            gui.RunWhereTheWindowsLive([&] { gone = gui.adapter->GetSystemObject() == nullptr; });
            return gone;
        }, idle));
        idle();
        effect.Dispatch(Vst2::effEditClose);
        idle();
    });
    editorThread.join();
    effect.setEditor(nullptr);
}

} // namespace
