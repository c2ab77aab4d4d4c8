#pragma once

#include "Zorvik/GUI/CWidgetRoot.h"
#include "Zorvik/GUI/Widgets/CTextEditBoxBase.h"

#include "GUI/CModalScript.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/WindowConstants.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/Windows.h"

namespace ZorvikTest {

// Clicks the middle of a control of a dialog, as the user does, and lets it handle the click.
inline void ClickControl(Platform::Headless::CHeadlessDriver& driver, Zorvik::GUI::CWidgetRoot& control)
{
    Platform::RECT frame{};
    Platform::GetWindowRect(control.GetSystemObject(), &frame);
    driver.Click((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
    driver.PumpUntilIdle();
}

// Opens the drop-down list and picks the item, as the user does.
inline void ChooseItem(Platform::Headless::CHeadlessDriver& driver, Zorvik::GUI::CWidgetRoot& list, int item)
{
    driver.GetMenus().AddChoice({item});
    ClickControl(driver, list);
}

// Replaces the box's text and presses Return.
inline void TypeInto(Platform::Headless::CHeadlessDriver& driver, Zorvik::GUI::Widgets::CTextEditBoxBase& box,
                     const char* text)
{
    ClickControl(driver, box);
    box.SelectAll();
    driver.TypeText(text);
    driver.TypeKey(Platform::VK_RETURN);
    driver.PumpUntilIdle();
}

} // namespace ZorvikTest
