#include "TestWindow.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/DisplayBackend.h"

#include <gtest/gtest.h>

namespace PlatformTests {
namespace {

// Headless, the id a window gives another program is the window's handle: stable for its
// life, taken back as a host window, and gone with it.
TEST(NativeWindowIdTest, HeadlessTheIdIsTheWindowsOwnHandle)
{
    Platform::Headless::CHeadlessDriver driver;
    CTestWindowClass windowClass{"NativeWindowIdTest"};
    CWindowLog log;
    HWND host = driver.CreateHostWindow(0, 0, 300, 200);
    HWND holder = windowClass.Create(&log, host, WS_CHILD | WS_VISIBLE, RECT{10, 10, 110, 60});
    void* id = GetNativeWindowId(holder);
    EXPECT_EQ(id, static_cast<void*>(holder));
    EXPECT_EQ(GetNativeWindowId(holder), id);
    EXPECT_EQ(AdoptHostWindow(id), holder) << "a hosted editor's window can live in it";
    DestroyWindow(holder);
    DestroyWindow(host);
    EXPECT_EQ(GetNativeWindowId(holder), nullptr);
    EXPECT_EQ(GetNativeWindowId(nullptr), nullptr);
}

} // namespace
} // namespace PlatformTests
