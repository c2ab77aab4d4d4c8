/*
 * Gives tests an editor whose look can be checked by reading a pixel: opening makes or moves one
 * child window, whose paint messages reach the cairo drawing through the log's handler.
 */
#pragma once

#include "Audio/Plugin/TestPluginGUI.h"
#include "Platform/Win32/TestWindow.h"

#include "Platform/Gdi/GdiCairo.h"
#include "Platform/Win32/Painting.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/Windows.h"

#include <cairo.h>

namespace X11Tests {

using namespace PlatformTests;

// An editor object whose skin is one window, red on the left and blue on the right: made in the
// first window it is opened into, moved into the next ones, destroyed when closed.
class CColouredEditor : public ZorvikTest::CTestPluginGUI {
public:
    CColouredEditor() : CTestPluginGUI(Zorvik::Core::C2DSize(400, 300))
    {
        // Derived editors copy this handler and call the copy from their own, which is how they
        // still reach the private Paint.
        log.handler = [](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT& answer) {
            if (message == WM_PAINT) {
                Paint(hwnd);
                answer = 0;
                return true;
            }
            return false;
        };
    }
    bool Open(HWND parent) override
    {
        if (!CTestPluginGUI::Open(parent))
            return false;
        // Close leaves the old handle in the field, so IsWindow decides, not a null test: after a
        // close the window is made anew, while a living one only changes its parent.
        if (!IsWindow(window))
            window = windowClass.Create(&log, parent, WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300});
        else
            SetParent(window, parent);
        return window != nullptr;
    }
    void Close() override
    {
        CTestPluginGUI::Close();
        if (IsWindow(window))
            DestroyWindow(window);
    }

    CTestWindowClass windowClass{"X11HostedEditorWindow"};
    CWindowLog log;
    HWND window = nullptr;

private:
    static void Paint(HWND hwnd)
    {
        PAINTSTRUCT paint;
        BeginPaint(hwnd, &paint);
        cairo_surface_t* surface = CreateSurfaceForDC(paint.hdc);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_rectangle(cr, 0, 0, 200, 300);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_rectangle(cr, 200, 0, 200, 300);
        cairo_fill(cr);
        // The context and the surface draw on paint.hdc, so both go before EndPaint ends the use
        // of it.
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        EndPaint(hwnd, &paint);
    }
};

} // namespace X11Tests
