/*
 * Checks on a real window of the platform layer that the null-window mark can be set, removed, and
 * is gone once the window is destroyed.
 */
#include "Zorvik/GUI/IWindow.h"

#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Windows.h"

#include <gtest/gtest.h>

using Zorvik::GUI::IWindow;

TEST(IWindow, TheNullWindowMarkIsSetAndRemovedAndUnknownHandlesCarryNone)
{
    Platform::WNDCLASSEX record;
    record.cbSize = sizeof(record);
    record.lpfnWndProc = &Platform::DefWindowProc;
    record.lpszClassName = "IWindowTestClass";
    ASSERT_NE(Platform::RegisterClassEx(&record), 0);
    Platform::HWND window =
        Platform::CreateWindowEx(0, record.lpszClassName, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);

    EXPECT_FALSE(IWindow::IsNullWindow(window));
    IWindow::SetNullWindow(window, true);
    EXPECT_TRUE(IWindow::IsNullWindow(window));
    IWindow::SetNullWindow(window, false);
    EXPECT_FALSE(IWindow::IsNullWindow(window));

    // Marked again on purpose: without it the check after the destruction would pass even if the
    // mark outlived the window.
    IWindow::SetNullWindow(window, true);
    Platform::DestroyWindow(window);
    EXPECT_FALSE(IWindow::IsNullWindow(window)) << "a destroyed window";
    EXPECT_FALSE(IWindow::IsNullWindow(nullptr));
    // Comes last, as a class cannot be unregistered while a window of it exists.
    Platform::UnregisterClass(record.lpszClassName, nullptr);
}
