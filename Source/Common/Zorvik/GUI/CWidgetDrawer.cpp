/*
 * Paints widgets in two ways. The widget drawer prints one window into a device context, directly
 * when nothing has to be faded, otherwise through a bitmap that it keeps between draws and blends
 * with the widget's opacity; a listener on the opacity event frees that bitmap. The recursive
 * drawer walks a window tree over a drawing surface, moving clip and origin to each child, and
 * passes its hit tests on to the widget drawer.
 */
#include "Zorvik/GUI/CWidgetDrawer.h"

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/GUI/CWidgetBase.h"
#include "Zorvik/GUI/GUIFunctions.h"
#include "Zorvik/GUI/Win32Utilities.h"
#include "Zorvik/GUI/WindowProperties.h"
#include "Zorvik/Graphics/BitmapSurfaces.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/CairoDrawSurface.h"
#include "Zorvik/Graphics/DCClipping.h"
#include "Zorvik/Graphics/DrawBitmaps.h"
#include "Zorvik/Graphics/DrawShapes.h"
#include "Zorvik/Graphics/DrawThroughDC.h"
#include "Zorvik/Graphics/IDrawSurface.h"
#include "Zorvik/Graphics/IDrawTransform.h"

#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/Windows.h"

namespace Zorvik::GUI {

namespace {

// The whole window with its frame, not the client area: a rectangle from (100, 50) to (300, 150)
// gives 200 x 100. A handle that is no window gives the empty size.
Core::C2DSize OuterSizeOf(Platform::HWND hwnd)
{
    Platform::RECT rect;
    if (!Platform::GetWindowRect(hwnd, &rect))
        return Core::C2DSize();
    return Core::C2DSize(rect.right - rect.left, rect.bottom - rect.top);
}

} // namespace

CWidgetDrawer::CWidgetDrawer(CWidgetBase& widget)
    : m_widget(widget), m_opacityListener(new Core::TCommand<CWidgetDrawer>(this, &CWidgetDrawer::OnOpacityChanged))
{
    m_widget.GetOpacityChangedEvent()->AddListener(m_opacityListener);
}

CWidgetDrawer::~CWidgetDrawer()
{
    m_widget.GetOpacityChangedEvent()->DisconnectListener(m_opacityListener, true);
}

bool CWidgetDrawer::OnOpacityChanged()
{
    if (m_widget.GetOpacity() == 1.0f)
        m_blendBitmap.reset();
    return true;
}

void CWidgetDrawer::Draw(Platform::HDC dc)
{
    if (!m_widget.IsShown())
        return;
    const Platform::HWND window = m_widget.GetSystemObject();
    const Core::C2DSize size = OuterSizeOf(window);
    Platform::SaveDC(dc);
    Platform::IntersectClipRect(dc, 0, 0, size.width, size.height);
    // Rounds to the nearest step: 0.5 gives 128, and 0.999 already gives 255 and counts as opaque.
    const int alpha = static_cast<int>(m_widget.GetOpacity() * 255.0f + 0.5f);
    // PrepareOpacity is asked only when there is something to fade; true means the content fades
    // itself, so blending here would apply the opacity twice.
    if (alpha == 255 || m_widget.PrepareOpacity()) {
        m_widget.PrintTo(dc);
        Platform::RestoreDC(dc, -1);
        return;
    }
    if (m_blendBitmap == nullptr || m_blendBitmap->GetSize() != size)
        m_blendBitmap = std::make_unique<Graphics::CDIBBitmap>(size, 32);
    // The bitmap is reused, so pixels the window leaves unpainted would otherwise show the
    // previous draw.
    m_blendBitmap->Clear();
    Platform::HDC memory = Platform::CreateCompatibleDC(dc);
    Platform::HGDIOBJ previous = Platform::SelectObject(memory, m_blendBitmap->GetNativeHandle());
    Platform::HRGN clip = Platform::CreateRectRgn(0, 0, 0, 0);
    // 1 means that there is a clip region. It comes in device coordinates, while the bitmap starts
    // at the window's corner, so the viewport origin is taken off: with an origin of (30, 20), a
    // region starting at (40, 20) moves to (10, 0).
    if (Platform::GetClipRgn(dc, clip) == 1) {
        Platform::POINT origin;
        Platform::GetViewportOrgEx(dc, &origin);
        Platform::OffsetRgn(clip, -origin.x, -origin.y);
        Platform::SelectClipRgn(memory, clip);
    }
    Platform::DeleteObject(clip);
    m_widget.PrintTo(memory);
    // A bitmap has to be out of the memory context before that context is deleted; it lives on for
    // the blending below and for later draws.
    Platform::SelectObject(memory, previous);
    Platform::DeleteDC(memory);
    if (cairo_t* context = Graphics::CreateContextForDC(dc)) {
        Graphics::CairoDrawSurface surface(context);
        cairo_destroy(context);
        Graphics::DrawBitmapPartWithAlpha(surface, *m_blendBitmap, Core::C2DPoint(), Core::C2DPoint(), size, alpha);
        // Flushed before RestoreDC, while the clip set above is still in force.
        surface.Flush();
    }
    Platform::RestoreDC(dc, -1);
}

// The point is in the client area; the window reads a screen point.
bool CWidgetDrawer::HitTest(const Core::C2DPoint& point)
{
    const Platform::HWND window = m_widget.GetSystemObject();
    if (window == nullptr)
        return false;
    // The message packs x into the low and y into the high 16 bits. The masks keep negative
    // coordinates, found on monitors left of or above the primary one, from spilling over: x = -5
    // becomes 0xFFFB and leaves y intact.
    Platform::POINT screen{point.x, point.y};
    Platform::ClientToScreen(window, &screen);
    const Platform::LRESULT hit = Platform::SendMessage(
        window, Platform::WM_NCHITTEST, 0,
        static_cast<Platform::LPARAM>((static_cast<std::uint32_t>(screen.y & 0xFFFF) << 16)
                                      | static_cast<std::uint32_t>(screen.x & 0xFFFF)));
    return hit != Platform::HTNOWHERE && hit != Platform::HTTRANSPARENT && hit != Platform::HTERROR;
}

void CRecursiveWidgetDrawer::Draw(Graphics::IDrawSurface& surface)
{
    DrawWindowTree(m_widget.GetSystemObject(), surface);
}

bool CRecursiveWidgetDrawer::HitTest(const Core::C2DPoint& point)
{
    return m_widget.GetWidgetDrawer().HitTest(point);
}

void CRecursiveWidgetDrawer::DrawWindowTree(Platform::HWND hwnd, Graphics::IDrawSurface& surface)
{
    if (hwnd == nullptr)
        return;
    if (CWidgetBase* widget = GetWidgetBaseOfWindow(hwnd))
        widget->DrawTo(surface);
    else
        PrintWindow(hwnd, surface);
    // Starts at the bottom of the Z order and goes up, so that upper siblings paint over lower
    // ones. Without children both calls give null and the loop does not run.
    Platform::HWND child = Platform::GetWindow(Platform::GetWindow(hwnd, Platform::GW_CHILD), Platform::GW_HWNDLAST);
    for (; child != nullptr; child = Platform::GetWindow(child, Platform::GW_HWNDPREV)) {
        if (!IsSystemWindowVisible(child))
            continue;
        // Each child starts from the parent's clip and origin; without the restore the
        // translations of siblings would add up.
        surface.SaveState();
        const Core::C2DPoint at = Win32::GetPositionInParentWindow(child);
        // Clipped before the translation, because the child's position is in the parent's
        // coordinates.
        Graphics::ClipToRectangle(surface, Core::C2DRectangle(at, GetWindowSize(child)));
        if (!Graphics::IsClipEmpty(surface)) {
            surface.GetTransform().Translate(at.x, at.y);
            DrawWindowTree(child, surface);
        }
        surface.RestoreState();
    }
}

void CRecursiveWidgetDrawer::PrintWindow(Platform::HWND hwnd, Graphics::IDrawSurface& surface)
{
    Graphics::DrawThroughDC(surface, [&](Platform::HDC dc) {
        Platform::SendMessage(hwnd, Platform::WM_PRINT, reinterpret_cast<Platform::WPARAM>(dc), 0x1F);
    });
}

} // namespace Zorvik::GUI
