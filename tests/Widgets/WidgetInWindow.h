#pragma once

#include "Zorvik/GUI/CLightWidgetAdapter.h"
#include "Zorvik/GUI/LightWidgets/CBitmapLightWidget.h"

#include "GUI/TestWidget.h"
#include "Widgets/FilmStrips.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/WindowConstants.h"

// A light widget at the top left of a 300 x 200 background of grey 77, hosted by a light-widget
// adapter in a window whose client area starts at (100, 100) on the screen. Points are in the
// client area; the pointer, the keys and the menus come from the headless driver.
class CWidgetInWindow {
public:
    using EButton = Platform::Headless::CHeadlessDriver::EButton;
    static constexpr int kBackground = 77;

    // An owned widget is deleted with the background, or by whoever removes it from there.
    explicit CWidgetInWindow(Zorvik::GUI::ILightWidget& widget, bool owned = false)
    {
        CTestWidget::RegisterClass();
        m_top = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 100,
                                         100, 300, 200, nullptr, nullptr, nullptr, &m_host);
        m_background.m_imageGraphics.SetImage(*m_image);
        m_background.m_imageGraphics.SetSize(Zorvik::Core::C2DSize(300, 200));
        m_background.AddChild(&widget, owned, nullptr);
        m_adapter.CreateInWidget(m_host);
        driver.PumpUntilIdle();
    }
    ~CWidgetInWindow()
    {
        Platform::DestroyWindow(m_top);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }
    CWidgetInWindow(const CWidgetInWindow&) = delete;
    CWidgetInWindow& operator=(const CWidgetInWindow&) = delete;

    // The grey level shown at the point.
    int Shown(int x, int y)
    {
        driver.PumpUntilIdle();
        return static_cast<int>(driver.GetWindowPixel(m_adapter.GetSystemObject(), x, y) & 0xFF);
    }
    void MoveTo(int x, int y)
    {
        driver.MoveMouse(100 + x, 100 + y);
        driver.PumpUntilIdle();
    }
    void Button(bool press, EButton button = EButton::kLeft)
    {
        if (press)
            driver.PressButton(button);
        else
            driver.ReleaseButton(button);
        driver.PumpUntilIdle();
    }
    // A click far enough in time from the last one not to make a double click.
    void Click(int x, int y, EButton button = EButton::kLeft)
    {
        driver.AdvanceClock(1000);
        driver.Click(100 + x, 100 + y, button);
        driver.PumpUntilIdle();
    }
    void Key(int virtualKey, bool press)
    {
        if (press)
            driver.PressKey(virtualKey);
        else
            driver.ReleaseKey(virtualKey);
        driver.PumpUntilIdle();
    }
    void TypeKey(int virtualKey)
    {
        driver.TypeKey(virtualKey);
        driver.PumpUntilIdle();
    }
    void Wheel(int notches)
    {
        driver.TurnWheel(notches);
        driver.PumpUntilIdle();
    }
    void Focus(Zorvik::GUI::ILightWidget& widget)
    {
        widget.SetFocus(true);
        driver.PumpUntilIdle();
    }
    Zorvik::GUI::ILightWidget& GetBackground() { return m_background; }

    Platform::Headless::CHeadlessDriver driver;

private:
    CTestWidget m_host;
    Platform::HWND m_top = nullptr;
    std::unique_ptr<Zorvik::Graphics::CDIBBitmap> m_image = MakeFilmStrip({300, 200}, 1, true, 0, kBackground);
    Zorvik::GUI::LightWidgets::CBitmapLightWidget m_background;
    Zorvik::GUI::CLightWidgetAdapter m_adapter{&m_background, false};
};
