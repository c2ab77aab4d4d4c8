#pragma once

#include "Zorvik/GUI/CLightWidgetAdapter.h"
#include "Zorvik/GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"

#include "GUI/TestWidget.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/WindowConstants.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"

#include <cstdint>
#include <string>

// Light widgets (not owned; one deleted first leaves the tree) on an empty root that fills an
// adapter in a window whose client area starts at (100, 100) on the headless screen; the
// root lets clicks through. The driver moves the pointer, clicks and types in screen
// coordinates; each gesture is pumped through, and clicks far enough apart in time make no
// double click.
class CLightWidgetInWindow {
public:
    explicit CLightWidgetInWindow(Zorvik::GUI::ILightWidget& widget, int width = 300, int height = 200)
    {
        rootGraphics.SetSize(Zorvik::Core::C2DSize(width, height));
        root.SetMouseSensitive(false);
        Add(widget);
        CTestWidget::RegisterClass();
        top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 100,
                                       100, width, height, nullptr, nullptr, nullptr, &host);
        adapter.CreateInWidget(host);
        driver.PumpUntilIdle();
    }
    ~CLightWidgetInWindow()
    {
        Platform::DestroyWindow(top);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }
    CLightWidgetInWindow(const CLightWidgetInWindow&) = delete;
    CLightWidgetInWindow& operator=(const CLightWidgetInWindow&) = delete;

    // On top of the widgets added before.
    void Add(Zorvik::GUI::ILightWidget& widget) { root.AddChild(&widget, false, nullptr); }

    void MoveTo(int x, int y)
    {
        driver.MoveMouse(x, y);
        driver.PumpUntilIdle();
    }
    void Button(bool press, Platform::Headless::CHeadlessDriver::EButton button = Platform::Headless::CHeadlessDriver::kLeft)
    {
        if (press)
            driver.PressButton(button);
        else
            driver.ReleaseButton(button);
        driver.PumpUntilIdle();
    }
    void Click(int x, int y, Platform::Headless::CHeadlessDriver::EButton button = Platform::Headless::CHeadlessDriver::kLeft)
    {
        driver.AdvanceClock(1000);
        MoveTo(x, y);
        driver.Click(x, y, button);
        driver.PumpUntilIdle();
    }
    void DoubleClick(int x, int y)
    {
        Click(x, y);
        driver.Click(x, y);
        driver.PumpUntilIdle();
    }
    void Type(const char* text)
    {
        driver.TypeText(text);
        driver.PumpUntilIdle();
    }
    void Key(int virtualKey)
    {
        driver.TypeKey(virtualKey);
        driver.PumpUntilIdle();
    }
    // The pixel at a point of the adapter's client area.
    std::uint32_t Pixel(int x, int y) const { return driver.GetWindowPixel(adapter.GetSystemObject(), x, y); }
    // The top-level window that holds the keyboard focus (a pop-up's), or null.
    static Platform::HWND FocusWindow()
    {
        Platform::HWND window = Platform::GetFocus();
        while (window != nullptr && (Platform::GetWindowLong(window, Platform::GWL_STYLE) & Platform::WS_CHILD) != 0)
            window = Platform::GetParent(window);
        return window;
    }
    static Platform::POINT WindowCorner(Platform::HWND window)
    {
        Platform::RECT rect{};
        Platform::GetWindowRect(window, &rect);
        return Platform::POINT{rect.left, rect.top};
    }
    static std::string WindowTitle(Platform::HWND window)
    {
        char title[256] = {};
        Platform::GetWindowText(window, title, sizeof title);
        return title;
    }

    Platform::Headless::CHeadlessDriver driver;
    CTestWidget host;
    Platform::HWND top = nullptr;
    Zorvik::Graphics::C2DEmptyGraphics rootGraphics{true, false};
    Zorvik::GUI::LightWidgets::CGraphicsLightWidget root{&rootGraphics, false};
    Zorvik::GUI::CLightWidgetAdapter adapter{&root, false};
};
