// The slot's menu on a display server: it opens where the pointer is, over the skin in the
// host's window, and the entry the user clicks runs.
// The framework's headers first: Xlib's macros must not reach them.
#include <gtest/gtest.h>

#include "PluginHost/LoadPluginActionFixture.h"
#include "Zorvik/GUI/IWidget.h"

#include "Platform/Backends/X11/CDrawnMenus.h"
#include "Platform/Win32/IMenuProvider.h"
#include "Platform/Win32/Input.h"

#include "PlatformX11/HostedEditorPane.h"
#include "PlatformX11/X11TestHost.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class SlotMenuInX11 : public PluginHostTests::CLoadPluginActionFixture {
protected:
    SlotMenuInX11() { Platform::SetMenuProvider(&Platform::X11::CX11Menus::GetInstance()); }
    ~SlotMenuInX11() override
    {
        if (action != nullptr)
            action->Disconnect();
        Platform::SetMenuProvider(nullptr);
    }
};

// The drawn menu's window, once shown: the only override-redirect top-level window. None after a
// minute, a bound that only ends a wait for what never comes.
Window AwaitMenu(X11Tests::CX11TestHost& player)
{
    Display* display = player.GetDisplay();
    for (int attempt = 0; attempt < 6000; ++attempt) {
        const Window menu = player.FindShownTopLevelWindow([&](Window window) {
            XWindowAttributes attributes;
            return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.override_redirect;
        });
        if (menu != None)
            return menu;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return None;
}

TEST_F(SlotMenuInX11, TheMenuOpensAtThePointerAndRunsTheEntryClicked)
{
    X11Tests::CHostedEditorPane hosted(400, 300);
    ASSERT_TRUE(hosted.IsCreated()) << "runs under a display server (xvfb-run)";
    PublishSkinWidget(&hosted.GetPane());
    ASSERT_TRUE(Make());
    Load("Reverb", 0);

    // The user comes to the slot's button in the skin's pane: the layer follows the pointer.
    hosted.GetHost().MovePointer(150, 60);
    ASSERT_TRUE(X11Tests::PumpUntil([] {
        Platform::POINT pointer{};
        return Platform::GetCursorPos(&pointer) && pointer.x == 150 && pointer.y == 60;
    }));
    std::atomic<int> menuX{-1};
    std::atomic<int> menuY{-1};
    std::thread user([&] {
        X11Tests::CX11TestHost player(10, 10);
        const Window menu = AwaitMenu(player);
        if (menu == None)
            return;
        // Placed and drawn once the layer has had its turn.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        int x = 0;
        int y = 0;
        Window child = None;
        XTranslateCoordinates(player.GetDisplay(), menu, DefaultRootWindow(player.GetDisplay()), 0, 0, &x, &y, &child);
        menuX = x;
        menuY = y;

        // Border, top margin and "Show Editor" down from the menu's top: "Bypass".
        const int bypass = y + 1 + 3 + Platform::X11::CDrawnMenuLevel::ItemHeight + 8;
        player.MovePointer(x + 30, bypass);
        player.Click(x + 30, bypass);
    });
    X11Tests::CModalLoopWatchdog watchdog;
    EXPECT_TRUE(action->Execute());
    user.join();
    EXPECT_FALSE(watchdog.Stop()) << "the user's click never reached the menu";
    // Its top-left corner at the pointer, the drawn part inside the one-pixel border.
    EXPECT_EQ(menuX, 150 + 1);
    EXPECT_EQ(menuY, 60 + 1);
    EXPECT_TRUE(plugin->GetFakeProcessor().IsBypassed());
    EXPECT_EQ(bypass->GetValue(), 1.0);
    action->Disconnect();
}

} // namespace
