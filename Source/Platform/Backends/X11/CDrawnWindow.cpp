#include "Platform/Backends/X11/CDrawnWindow.h"

#include "Platform/Gdi/Gdi.h"
#include "Platform/Gdi/GdiCairo.h"
#include "Platform/Win32/Input.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/ModalLoops.h"
#include "Platform/Win32/Painting.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <cstdint>
#include <mutex>

namespace Platform::X11 {

namespace {

constexpr const char* ClassName = "Zorvik::X11::DrawnWindow";

void RegisterOnce(WNDPROC procedure)
{
    static std::once_flag once;
    std::call_once(once, [procedure] {
        WNDCLASSEX record;
        record.cbSize = sizeof record;
        record.style = CS_DBLCLKS;
        record.lpfnWndProc = procedure;
        record.lpszClassName = ClassName;
        RegisterClassEx(&record);
    });
}

} // namespace

POINT PointOfMessage(LPARAM lParam)
{
    return POINT{static_cast<std::int16_t>(lParam & 0xFFFF), static_cast<std::int16_t>((lParam >> 16) & 0xFFFF)};
}

CDrawnWindow::~CDrawnWindow()
{
    if (m_window != nullptr) {
        SetWindowLongPtr(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
}

bool CDrawnWindow::Create(HWND owner, DWORD style, DWORD exStyle, int x, int y, int width, int height, const char* title)
{
    RegisterOnce(&Procedure);
    m_window = CreateWindowEx(exStyle, ClassName, title, style, x, y, width, height, owner, nullptr, nullptr, this);
    return m_window != nullptr;
}

void CDrawnWindow::Redraw()
{
    if (m_window != nullptr)
        RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE);
}

void CDrawnWindow::RunModal(const bool& done)
{
    const CModalLoop loop(m_window);
    const auto running = [&] { return !done && IsWindow(m_window) && !loop.IsCancelled(); };
    while (running()) {
        MSG msg;
        while (running() && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        if (running())
            WaitMessage();
    }
}

LRESULT CDrawnWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
        SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* window = reinterpret_cast<CDrawnWindow*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (window == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        RECT client;
        GetClientRect(hwnd, &client);
        if (cairo_surface_t* surface = CreateSurfaceForDC(dc)) {
            cairo_t* context = cairo_create(surface);
            SetColor(context, COLOR_BTNFACE);
            cairo_paint(context);
            window->Paint(context, client.right, client.bottom);
            cairo_destroy(context);
            cairo_surface_destroy(surface);
        }
        EndPaint(hwnd, &paint);
        return 0;
    }
    if (message == WM_ERASEBKGND)
        return 1;
    if (message == WM_NCDESTROY) {
        window->m_window = nullptr;
        SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
        return 0;
    }
    LRESULT result = 0;
    if (window->HandleMessage(message, wParam, lParam, result))
        return result;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void CDrawnWindow::SetColor(cairo_t* context, int systemColor)
{
    SetSourceColor(context, GetSysColor(systemColor));
}

double CDrawnWindow::MeasureText(cairo_t* context, const std::string& text, bool bold)
{
    cairo_select_font_face(context, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(context, FontSize);
    cairo_text_extents_t extents;
    cairo_text_extents(context, text.c_str(), &extents);
    return extents.x_advance;
}

double CDrawnWindow::DrawText(cairo_t* context, const std::string& text, double x, double baseline, bool bold)
{
    const double width = MeasureText(context, text, bold);
    cairo_move_to(context, x, baseline);
    cairo_show_text(context, text.c_str());
    return width;
}

std::string CDrawnWindow::ElideStart(cairo_t* context, const std::string& text, double width, bool bold)
{
    if (MeasureText(context, text, bold) <= width)
        return text;
    static const std::string ellipsis = "\xE2\x80\xA6";
    for (std::size_t from = 1; from < text.size(); ++from) {
        // Whole UTF-8 characters only.
        if ((static_cast<unsigned char>(text[from]) & 0xC0) == 0x80)
            continue;
        std::string shown = ellipsis + text.substr(from);
        if (MeasureText(context, shown, bold) <= width)
            return shown;
    }
    return ellipsis;
}

void CDrawnWindow::DrawButton(cairo_t* context, const std::string& label, double x, double y, double width,
                              double height, bool isDefault, bool pressed)
{
    cairo_rectangle(context, x + 0.5, y + 0.5, width - 1, height - 1);
    cairo_set_source_rgb(context, pressed ? 0.8 : 0.96, pressed ? 0.8 : 0.96, pressed ? 0.8 : 0.96);
    cairo_fill_preserve(context);
    cairo_set_line_width(context, isDefault ? 2.0 : 1.0);
    cairo_set_source_rgb(context, 0.45, 0.45, 0.45);
    cairo_stroke(context);
    SetColor(context, COLOR_BTNTEXT);
    const double textWidth = MeasureText(context, label);
    DrawText(context, label, x + (width - textWidth) / 2, y + height / 2 + FontSize / 2 - 2);
}

} // namespace Platform::X11
