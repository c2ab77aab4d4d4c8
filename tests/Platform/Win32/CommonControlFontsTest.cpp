/*
 * Checks that a push button, an edit, a drop-down list and a tab control really draw with the font
 * they are given through WM_SETFONT. Each control is created in a host window of the headless
 * driver with the same text, and the width of that text is counted from the window's pixels before
 * and after the font changes. The message queue is pumped before each count so that the painting
 * is done by then.
 */
#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/CommonControls.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/Windows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>

namespace {

using namespace Platform;

constexpr int kWidth = 240;
constexpr int kHeight = 40;

// Columns of the control holding a dark pixel, away from its frame and the combo box's arrow:
// how wide the text is drawn.
int CountInkColumns(const Headless::CHeadlessDriver& driver, HWND control)
{
    // A column counts once, at its first pixel with red, green and blue all below 100, so the
    // result lies between 0 and 211.
    int columns = 0;
    for (int x = 3; x < kWidth - 26; ++x) {
        for (int y = 3; y < kHeight - 3; ++y) {
            const std::uint32_t pixel = driver.GetWindowPixel(control, x, y);
            if (((pixel >> 16) & 0xFF) < 100 && ((pixel >> 8) & 0xFF) < 100 && (pixel & 0xFF) < 100) {
                ++columns;
                break;
            }
        }
    }
    return columns;
}

struct CControlCase {
    const char* className;
    DWORD style;
    // Puts the text into a control that does not take it from its window title; the button and the
    // edit need nothing here.
    std::function<void(HWND)> fill;
};

// A font given to a control is the one it draws and measures with, and the one it answers; it
// draws with the default GUI font until then.
TEST(CommonControlFonts, TheFontSetIsTheFontDrawn)
{
    Headless::CHeadlessDriver driver;
    InitCommonControls();
    HWND host = driver.CreateHostWindow(0, 0, 300, 100);
    LOGFONT bold;
    // A negative height asks for a character height of 20 pixels instead of a cell height.
    bold.lfHeight = -20;
    bold.lfWeight = FW_BOLD;
    std::strcpy(bold.lfFaceName, "sans-serif");
    HFONT font = CreateFontIndirect(&bold);
    ASSERT_NE(font, nullptr);
    const HFONT defaultFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));

    const CControlCase cases[] = {
        {WC_BUTTON, BS_PUSHBUTTON, [](HWND) {}},
        {WC_EDIT, 0, [](HWND) {}},
        {WC_COMBOBOX, CBS_DROPDOWNLIST,
         [](HWND control) {
             SendMessage(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Glyph run"));
             SendMessage(control, CB_SETCURSEL, 0, 0);
         }},
        {WC_TABCONTROL, 0,
         [](HWND control) {
             TCITEM item;
             item.mask = TCIF_TEXT;
             item.pszText = const_cast<char*>("Glyph run");
             SendMessage(control, TCM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
         }},
    };
    for (const CControlCase& each : cases) {
        HWND control = CreateWindowEx(0, each.className, "Glyph run", WS_CHILD | WS_VISIBLE | each.style, 10, 10,
                                      kWidth, kHeight, host, nullptr, nullptr, nullptr);
        ASSERT_NE(control, nullptr) << each.className;
        each.fill(control);
        driver.PumpUntilIdle();
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(control, WM_GETFONT, 0, 0)), defaultFont) << each.className;
        const int defaultColumns = CountInkColumns(driver, control);
        EXPECT_GT(defaultColumns, 20) << each.className << ": the text shows";

        SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
        driver.PumpUntilIdle();
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(control, WM_GETFONT, 0, 0)), font) << each.className;
        // A control that only stored the handle would pass the WM_GETFONT check but fail here,
        // because its text would stay as wide as before.
        EXPECT_GT(CountInkColumns(driver, control), defaultColumns + 20) << each.className;
        DestroyWindow(control);
    }
    DestroyWindow(host);
    // The font goes last, once no control that was given it exists.
    DeleteObject(font);
}

} // namespace
