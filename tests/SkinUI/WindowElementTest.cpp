/*
 * Checks the skin element that opens a separate native window. Two plain tests cover the attribute
 * handling on its own: the style bits read into a window, and the attributes passed on to its
 * content. The fixture then builds skins into a host window and finds the new windows natively, by
 * asking which ones that host window owns. From there the tests drive them through model objects
 * such as "w.visible" and compare the native state with the model.
 */
#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/GUI/CGenericWindow.h"
#include "Zorvik/DataModel/AppEngine/IAppObjectsDictionary.h"
#include "Zorvik/DataModel/AppEngine/ISkinModel.h"
#include "Zorvik/SkinEngine/ISkinModelExposure.h"
#include "Zorvik/SkinEngine/UI/MakeContentAttributes.h"

#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"
#include "SkinUI/CSkinBuildFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Zorvik::AppEngine::CSkinUIElementsHandler;
using Zorvik::Containers::CNamedAttributes;

namespace {

// The flags are the whole set expected afterwards, not only the bits that the attributes change.
struct CStyleCase {
    std::vector<std::pair<const char*, const char*>> attributes;
    Platform::DWORD flags;
};

TEST(WindowStyleAttributes, EachAttributeSetsItsBitFromAClearedSet)
{
    // With no attributes the set is 0x37. Turning the title bar off takes away 0x20 and leaves
    // 0x17; allowing a resize adds 0x80 and gives 0xB7. In the case with "no" just one bit goes,
    // 0x01, as only "false" clears a bit that is on by default.
    const CStyleCase cases[] = {
        {{}, 0x37},
        {{{"enable_titlebar", "false"}}, 0x17},
        {{{"enable_resize", "true"}}, 0xB7},
        {{{"borderless", "true"}}, 0x3F},
        {{{"floating", "true"}}, 0x77},
        {{{"enable_close", "false"}, {"enable_minimize", "no"}}, 0x36},
        {{{"enable_maximize", "false"}, {"enable_sys_menu", "false"}}, 0x23},
        // Only the exact "true" sets the bits that are off by default.
        {{{"enable_resize", "TRUE"}, {"borderless", "1"}}, 0x37},
    };
    for (const CStyleCase& c : cases) {
        CNamedAttributes attributes;
        for (const auto& [name, value] : c.attributes)
            attributes.SetAttribute(name, value);
        Zorvik::GUI::CGenericWindow window;
        // These bits are in none of the expected sets, so the reader must replace the old flags
        // and not add to them.
        window.flags = 0xFF00;
        EXPECT_TRUE(CSkinUIElementsHandler::ReadWindowStyleAttributes(window, attributes));
        EXPECT_EQ(window.flags, c.flags) << ::testing::PrintToString(c.attributes);
    }
}

TEST(WindowContentAttributes, TheContentTakesTheWindowsAttributesButItsOwnPlaceAndVisibility)
{
    CNamedAttributes attributes;
    for (const char* name : {"display", "visible", "opacity", "h_position", "v_position"})
        attributes.SetAttribute(name, "1");
    attributes.SetAttribute("id", "w");
    attributes.SetAttribute("width", "40");
    // The window's own "false" must not reach the content, which is always given "true".
    attributes.SetAttribute("mouse_sensitive", "false");
    const CNamedAttributes content = Zorvik::AppEngine::MakeContentAttributes(attributes);
    EXPECT_STREQ(content.GetAttribute("id"), "w.content");
    EXPECT_STREQ(content.GetAttribute("width"), "40");
    EXPECT_STREQ(content.GetAttribute("mouse_sensitive"), "true");
    // Eight attributes went in and five were dropped, which leaves the id, the width and the mouse
    // sensitivity.
    EXPECT_EQ(content.GetCount(), 3);

    // An empty id stays empty and gets no suffix, so a window without a name does not call its
    // content ".content".
    attributes.SetAttribute("id", "");
    EXPECT_STREQ(Zorvik::AppEngine::MakeContentAttributes(attributes).GetAttribute("id"), "");
}

// Skins with separate windows, built into a skin window of 400 x 300 at the screen's origin,
// which owns them.
class WindowElement : public CSkinBuildFixture {
protected:
    // The windows the skin window's top-level window owns.
    std::vector<Platform::HWND> OwnedWindows() const
    {
        // Walks the siblings of the top-level window in their stacking order, so the result does
        // not have to follow the order of the elements in the skin.
        std::vector<Platform::HWND> owned;
        for (Platform::HWND hwnd = Platform::GetWindow(top, Platform::GW_HWNDFIRST); hwnd != nullptr;
             hwnd = Platform::GetWindow(hwnd, Platform::GW_HWNDNEXT)) {
            if (Platform::GetWindow(hwnd, Platform::GW_OWNER) == top)
                owned.push_back(hwnd);
        }
        return owned;
    }
    static Platform::RECT Rect(Platform::HWND hwnd)
    {
        Platform::RECT rect{};
        Platform::GetWindowRect(hwnd, &rect);
        return rect;
    }
    // Where a window of that size stands centred over the skin window.
    static int Centred(int ownerLength, int length) { return (ownerLength - length) / 2; }
    Zorvik::AppEngine::ISkinModel& Model() { return host.GetSkinData().GetModel(); }
    Zorvik::DataModel::Objects::ICaptureParam* Param(const char* name)
    {
        return Model().GetObjects()->GetParam(name, false);
    }
    // The tests call this before Build and then reach the window's objects by these names.
    void UseNames(const std::vector<const char*>& names)
    {
        for (const char* name : names)
            Model().GetUsedNames()->AddName(name);
    }
};

TEST_F(WindowElement, AWindowOpensCentredOnTheAxesWithoutAPositionAndKeepsItsPlaceWhenMadeAgain)
{
    ASSERT_TRUE(Build("<SKIN><WINDOW title=\"Centred\" width=\"100\" height=\"50\" background_color=\"#FF0000\"/>"
                      "<WINDOW h_position=\"10\" width=\"60\" height=\"40\"/></SKIN>"))
        << ::testing::PrintToString(log.GetMessageCount());
    std::vector<Platform::HWND> windows = OwnedWindows();
    ASSERT_EQ(windows.size(), 2u);
    Platform::HWND centred = windows[0];
    Platform::HWND placed = windows[1];
    // Only one of the windows has a title, which tells them apart whatever their stacking order.
    if (Platform::GetWindowTextLength(centred) == 0)
        std::swap(centred, placed);
    const Platform::RECT a = Rect(centred);
    // The outer size is read back because the frame adds to the content's 100 x 50. An outer width
    // of 120 would stand at (400 - 120) / 2 = 140.
    EXPECT_EQ(a.left, Centred(400, a.right - a.left));
    EXPECT_EQ(a.top, Centred(300, a.bottom - a.top));
    Platform::RECT client{};
    Platform::GetClientRect(centred, &client);
    EXPECT_EQ(client.right, 100) << "the window takes its content's size";
    EXPECT_EQ(client.bottom, 50);
    EXPECT_EQ(driver.GetWindowPixel(centred, 50, 25) & 0xFFFFFF, 0xFF0000u) << "the content fills the window";
    const Platform::RECT b = Rect(placed);
    // Each axis is placed by itself: left is given, top is not and so is centred.
    EXPECT_EQ(b.left, 10);
    EXPECT_EQ(b.top, Centred(300, b.bottom - b.top));

    // The user moves it; destroyed with the skin window and opened again, it is not centred again.
    Platform::SetWindowPos(centred, nullptr, 30, 40, 0, 0, Platform::SWP_NOSIZE | Platform::SWP_NOZORDER);
    // Destroying the skin's native window takes the owned windows with it, while the loaded skin
    // stays and can be created again in the same top-level window.
    host.DestroySystemObject();
    driver.PumpUntilIdle();
    EXPECT_TRUE(OwnedWindows().empty());
    ASSERT_TRUE(host.CreateInWindow(top));
    driver.PumpUntilIdle();
    windows = OwnedWindows();
    ASSERT_EQ(windows.size(), 2u);
    for (Platform::HWND hwnd : windows) {
        const Platform::RECT rect = Rect(hwnd);
        if (Platform::GetWindowTextLength(hwnd) != 0) {
            EXPECT_EQ(rect.left, 30);
            EXPECT_EQ(rect.top, 40);
        } else {
            EXPECT_EQ(rect.left, 10);
        }
    }
}

TEST_F(WindowElement, AHiddenWindowIsMadeWithItsContentWhenTheModelShowsIt)
{
    UseNames({"w.visible", "w.h_position", "w.title", "w.modal", "w.content.opacity"});
    ASSERT_TRUE(Build("<SKIN><WINDOW id=\"w\" visible=\"false\" h_position=\"abc\" v_position=\"7\" title=\"T\" "
                      "width=\"30\" height=\"20\"/></SKIN>"));
    // The position and title are given now but can be seen on a native window only after it is
    // shown.
    EXPECT_TRUE(OwnedWindows().empty()) << "no native window while hidden";
    auto* visible = Param("w.visible");
    ASSERT_NE(visible, nullptr);
    EXPECT_EQ(visible->GetValue(), 0.0);
    ASSERT_NE(Param("w.content.opacity"), nullptr) << "the content has the window's id followed by .content";
    EXPECT_EQ(Param("w.content.opacity")->GetValue(), 1.0) << "the window's opacity is not the content's";

    visible->SetValue(1.0);
    driver.PumpUntilIdle();
    const std::vector<Platform::HWND> windows = OwnedWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_TRUE(Platform::IsWindowVisible(windows[0]));
    EXPECT_EQ(visible->GetValue(), 1.0);
    const Platform::RECT rect = Rect(windows[0]);
    EXPECT_EQ(rect.left, 0) << "\"abc\" is a given position of 0";
    EXPECT_EQ(rect.top, 7);
    EXPECT_EQ(Param("w.h_position")->GetValue(), 0.0);
    // The move is checked without pumping, so it has to reach the native window within SetValue;
    // the title and the hiding below are checked the same way.
    Param("w.h_position")->SetValue(25.0);
    EXPECT_EQ(Rect(windows[0]).left, 25);
    EXPECT_EQ(Rect(windows[0]).top, 7);

    auto* title = Model().GetObjects()->GetString("w.title", false);
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title->GetValue(), "T");
    title->SetValue("New");
    char text[16] = {};
    Platform::GetWindowText(windows[0], text, sizeof(text));
    EXPECT_STREQ(text, "New");

    visible->SetValue(0.0);
    EXPECT_FALSE(Platform::IsWindowVisible(windows[0])) << "hiding keeps the native window";
    EXPECT_EQ(OwnedWindows().size(), 1u);
}

TEST_F(WindowElement, AModalWindowStartsHiddenAndShowsModal)
{
    UseNames({"w.visible", "w.modal"});
    ASSERT_TRUE(Build("<SKIN><WINDOW id=\"w\" modal=\"true\" width=\"30\" height=\"20\"/></SKIN>"));
    // No "visible" attribute is given here: being modal is enough for the window to start hidden.
    EXPECT_TRUE(OwnedWindows().empty());
    ASSERT_NE(Param("w.modal"), nullptr);
    EXPECT_EQ(Param("w.modal")->GetValue(), 1.0);
    Param("w.visible")->SetValue(1.0);
    ASSERT_EQ(OwnedWindows().size(), 1u);
    EXPECT_FALSE(Platform::IsWindowEnabled(top)) << "a modal window disables its owner";
    Param("w.visible")->SetValue(0.0);
    EXPECT_TRUE(Platform::IsWindowEnabled(top));
    Param("w.visible")->SetValue(1.0);
    // Hiding the window has already freed the owner once; now the window stays shown and losing
    // its modal state must free it too.
    Param("w.modal")->SetValue(0.0);
    EXPECT_TRUE(Platform::IsWindowEnabled(top));
}

} // namespace
