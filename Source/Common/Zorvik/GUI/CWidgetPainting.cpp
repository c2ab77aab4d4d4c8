/*
 * Paints a widget's window, straight into the paint context or through an offscreen buffer, and
 * draws the widget into other contexts and surfaces on request. Paint takes the system's update
 * region and hands it to PaintWithBackground, or to PaintOffscreen when m_offscreenMode is not 0.
 * PaintWithBackground first draws what lies beneath a transparent child window, shifting the
 * viewport origin and the region together, and ends in the widget's own drawer. The buffer and
 * m_dirtyRegion belong together: RedrawRect and MarkAllDirty fill the region, PaintOffscreen takes
 * out what it has handled, and DeleteBuffers drops both.
 */
#include "Zorvik/GUI/CWidget.h"

#include "Zorvik/GUI/CWidgetDrawer.h"
#include "Zorvik/GUI/CWidgetIterator.h"
#include "Zorvik/GUI/Win32Utilities.h"
#include "Zorvik/GUI/WidgetWindowFunctions.h"
#include "Zorvik/Graphics/BitmapSurfaces.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/COffscreen.h"
#include "Zorvik/Graphics/CairoDrawSurface.h"
#include "Zorvik/Graphics/I2DGraphics.h"

#include "Platform/Gdi/Gdi.h"
#include "Platform/Win32/Painting.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/Windows.h"

#include <vector>

namespace Zorvik::GUI {

namespace {

// Judged by the bounding box: a box without width or height holds no pixel to paint.
bool IsEmptyRegion(Platform::HRGN region)
{
    Platform::RECT box;
    Platform::GetRgnBox(region, &box);
    return box.right <= box.left || box.bottom <= box.top;
}

Platform::HRGN CopyRegion(Platform::HRGN region)
{
    // CombineRgn needs an existing region as its destination, so an empty one is made first. The
    // copy is the caller's, who must delete it.
    Platform::HRGN copy = Platform::CreateRectRgn(0, 0, 0, 0);
    Platform::CombineRgn(copy, region, nullptr, Platform::RGN_COPY);
    return copy;
}

// Narrows the context's clip to the region, given in the context's logical coordinates.
void SelectClipRegion(Platform::HDC dc, Platform::HRGN region)
{
    // Clip regions are in device coordinates, so the region is shifted by the viewport origin:
    // with the origin at (30, 10), a region from (0, 0) to (20, 20) clips to (30, 10) up to (50,
    // 30).
    Platform::POINT origin;
    Platform::GetViewportOrgEx(dc, &origin);
    Platform::OffsetRgn(region, origin.x, origin.y);
    Platform::ExtSelectClipRgn(dc, region, Platform::RGN_AND);
    // The context has taken a copy of the region, so it can be shifted back; callers go on using
    // it in logical coordinates.
    Platform::OffsetRgn(region, -origin.x, -origin.y);
}

// The client origin of a child window in its parent's client area.
Core::C2DPoint ClientOriginInParent(Platform::HWND hwnd)
{
    // The corner (0, 0) of the client area is converted, not that of the window frame, because
    // painting contexts start at the client area.
    Platform::POINT corner{0, 0};
    Platform::MapWindowPoints(hwnd, Platform::GetParent(hwnd), &corner, 1);
    return Core::C2DPoint(corner.x, corner.y);
}

void DrawWidget(IWidget& widget, Platform::HDC dc)
{
    // A widget that is not a CWidgetBase has no drawer to ask and draws nothing here.
    if (auto* base = dynamic_cast<CWidgetBase*>(&widget))
        base->GetWidgetDrawer().Draw(dc);
}

// Draws a widget, then its shown child widgets from the bottom up, each clipped to the region.
void PaintWithChildren(IWidget& widget, Platform::HDC dc, Platform::HRGN region)
{
    DrawWidget(widget, dc);
    CWidgetIterator children(widget, false);
    for (children.MoveToBegin(); !children.IsAtEnd(); children.MoveNext()) {
        IWidget* child = children.GetItem();
        if (!child->IsShown())
            continue;
        const Core::C2DPoint at = Win32::GetPositionInParentWindow(child->GetSystemObject());
        const Core::C2DSize size = child->GetSize();
        // Each child cuts down its own copy, so the region stays whole for the siblings that
        // follow.
        Platform::HRGN clone = CopyRegion(region);
        // Into the child's coordinates, then cut to its size. For a region from (0, 0) to (100,
        // 100) and a child of 50 x 30 at (80, 10), the shift gives (-80, -10) to (20, 90) and the
        // cut leaves (0, 0) to (20, 30).
        Platform::OffsetRgn(clone, -at.x, -at.y);
        Platform::HRGN bounds = Platform::CreateRectRgn(0, 0, size.width, size.height);
        Platform::CombineRgn(clone, clone, bounds, Platform::RGN_AND);
        Platform::DeleteObject(bounds);
        // A child outside the region is skipped together with everything below it in the tree.
        if (!IsEmptyRegion(clone)) {
            // Saving covers both the shifted origin and the narrowed clip. RestoreDC with -1 goes
            // back to the latest saved state, so the pairs nest correctly through the recursion.
            Platform::SaveDC(dc);
            Platform::OffsetViewportOrgEx(dc, at.x, at.y, nullptr);
            SelectClipRegion(dc, clone);
            PaintWithChildren(*child, dc, clone);
            Platform::RestoreDC(dc, -1);
        }
        Platform::DeleteObject(clone);
    }
}

} // namespace

// Expects the context's origin and the region in this window's client coordinates. It calls itself
// for the parent, so it climbs as long as the parent is a transparent child too, and then draws
// downwards from the lowest layer.
void CWidget::PaintWithBackground(Platform::HDC dc, Platform::HRGN region)
{
    IWidget* parent = nullptr;
    if (IsTransparent() && Win32::IsChildWindow(m_window))
        parent = GetWidgetOfWindow(Platform::GetParent(m_window));
    if (parent != nullptr) {
        // What lies beneath: the parent (with its own background), then the siblings below.
        const Core::C2DPoint at = ClientOriginInParent(m_window);
        // From here on the context speaks the parent's coordinates: for a child at (20, 5) the
        // origin moves by (-20, -5), so the parent's point (20, 5) lands on the child's (0, 0).
        Platform::SaveDC(dc);
        Platform::OffsetViewportOrgEx(dc, -at.x, -at.y, nullptr);
        // The region moves the opposite way to the origin, so that both still mean the same
        // pixels: (0, 0) to (10, 10) becomes (20, 5) to (30, 15). The caller's region is left as
        // it was.
        Platform::HRGN inParent = CopyRegion(region);
        Platform::OffsetRgn(inParent, at.x, at.y);
        if (auto* parentWidget = dynamic_cast<CWidget*>(parent))
            parentWidget->PaintWithBackground(dc, inParent);
        else
            DrawWidget(*parent, dc);
        CWidgetIterator siblings(*parent, false);
        // Stops at this widget: siblings after it lie above it and are not part of its background.
        for (siblings.MoveToBegin(); !siblings.IsAtEnd() && siblings.GetItem() != this; siblings.MoveNext()) {
            IWidget* sibling = siblings.GetItem();
            if (!sibling->IsShown())
                continue;
            const Core::C2DPoint siblingAt = ClientOriginInParent(sibling->GetSystemObject());
            const Core::C2DSize size = sibling->GetSize();
            Platform::HRGN clone = CopyRegion(inParent);
            Platform::OffsetRgn(clone, -siblingAt.x, -siblingAt.y);
            Platform::HRGN bounds = Platform::CreateRectRgn(0, 0, size.width, size.height);
            Platform::CombineRgn(clone, clone, bounds, Platform::RGN_AND);
            Platform::DeleteObject(bounds);
            if (!IsEmptyRegion(clone)) {
                Platform::SaveDC(dc);
                Platform::OffsetViewportOrgEx(dc, siblingAt.x, siblingAt.y, nullptr);
                SelectClipRegion(dc, clone);
                PaintWithChildren(*sibling, dc, clone);
                Platform::RestoreDC(dc, -1);
            }
            Platform::DeleteObject(clone);
        }
        Platform::DeleteObject(inParent);
        // Back in the widget's own coordinates, which its drawer needs for drawing on top of the
        // background.
        Platform::RestoreDC(dc, -1);
    }
    GetWidgetDrawer().Draw(dc);
}

void CWidget::Paint()
{
    // The update region must be read before BeginPaint, which validates the window and so empties
    // it.
    Platform::HRGN paintRegion = Platform::CreateRectRgn(0, 0, 0, 0);
    Platform::GetUpdateRgn(m_window, paintRegion, false);
    Platform::PAINTSTRUCT paint;
    Platform::HDC dc = Platform::BeginPaint(m_window, &paint);
    Platform::HRGN paintRect = Platform::CreateRectRgn(paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right,
                                                       paint.rcPaint.bottom);
    // The exact region is kept within the rectangle that BeginPaint reports, so the drawing never
    // reaches beyond what the system asked for.
    Platform::CombineRgn(paintRegion, paintRegion, paintRect, Platform::RGN_AND);
    Platform::DeleteObject(paintRect);
    // With nothing to paint only the drawing is skipped: EndPaint below must still match
    // BeginPaint.
    if (!IsEmptyRegion(paintRegion)) {
        if (m_offscreenMode == 0) {
            Platform::SaveDC(dc);
            SelectClipRegion(dc, paintRegion);
            PaintWithBackground(dc, paintRegion);
            Platform::RestoreDC(dc, -1);
        } else {
            PaintOffscreen(dc, paintRegion);
        }
    }
    Platform::EndPaint(m_window, &paint);
    Platform::DeleteObject(paintRegion);
}

// Draws what is dirty of the painted part into the buffer, then copies the painted part from
// the buffer: a paint that only uncovers the window draws nothing.
void CWidget::PaintOffscreen(Platform::HDC dc, Platform::HRGN paintRegion)
{
    // Comes first because a change of size replaces the buffer and marks it dirty, which the steps
    // below must already see.
    UpdateOffscreenBuffer(GetClientSize());
    const Platform::HBITMAP bitmap = m_dibBuffer != nullptr ? m_dibBuffer->GetNativeHandle()
        : m_deviceBuffer != nullptr                       ? m_deviceBuffer->GetNativeHandle()
                                                          : nullptr;
    // Without a bitmap, as for an empty client area, the memory context stays null and nothing is
    // drawn or copied.
    Platform::HDC memory = bitmap != nullptr ? Platform::CreateCompatibleDC(dc) : nullptr;
    Platform::HGDIOBJ previous = memory != nullptr ? Platform::SelectObject(memory, bitmap) : nullptr;
    if (m_dirtyRegion != nullptr) {
        Platform::HRGN redraw = Platform::CreateRectRgn(0, 0, 0, 0);
        // Example: with (0, 0) to (100, 100) dirty and (50, 0) to (200, 100) painted, the part
        // from (50, 0) to (100, 100) is redrawn, and (0, 0) to (50, 100) stays dirty for a later
        // paint.
        Platform::CombineRgn(redraw, paintRegion, m_dirtyRegion, Platform::RGN_AND);
        if (!IsEmptyRegion(redraw) && memory != nullptr) {
            Platform::SaveDC(memory);
            SelectClipRegion(memory, redraw);
            PaintWithBackground(memory, redraw);
            Platform::RestoreDC(memory, -1);
        }
        Platform::CombineRgn(m_dirtyRegion, m_dirtyRegion, redraw, Platform::RGN_DIFF);
        Platform::DeleteObject(redraw);
        // An empty region is deleted, so that null stands for a buffer with nothing left to
        // redraw.
        if (IsEmptyRegion(m_dirtyRegion)) {
            Platform::DeleteObject(m_dirtyRegion);
            m_dirtyRegion = nullptr;
        }
    }
    if (memory == nullptr)
        return;
    if (m_dibBuffer != nullptr) {
        // Asked without a buffer, GetRegionData returns the number of bytes needed; the second
        // call fills them in.
        const Platform::DWORD bytes = Platform::GetRegionData(paintRegion, 0, nullptr);
        std::vector<unsigned char> data(bytes);
        auto* rects = reinterpret_cast<Platform::RGNDATA*>(data.data());
        if (bytes != 0 && Platform::GetRegionData(paintRegion, bytes, rects) != 0) {
            // The region's rectangles follow the header one after another, nCount of them, and
            // each is copied to the same place in the window.
            const auto* rect = reinterpret_cast<const Platform::RECT*>(rects->Buffer);
            for (Platform::DWORD i = 0; i < rects->rdh.nCount; ++i, ++rect)
                Platform::BitBlt(dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, memory,
                                 rect->left, rect->top, Platform::SRCCOPY);
        }
    } else {
        // The whole bitmap is offered here; the clip that BeginPaint set on the context limits
        // what reaches the window.
        const Core::C2DSize size = m_deviceBuffer->GetSize();
        Platform::BitBlt(dc, 0, 0, size.width, size.height, memory, 0, 0, Platform::SRCCOPY);
    }
    // The buffer's bitmap must be out of the context before the context is deleted, because the
    // buffer object goes on using it.
    Platform::SelectObject(memory, previous);
    Platform::DeleteDC(memory);
}

// A new buffer holds nothing yet: all of it is marked dirty, so that the first paint draws the
// whole widget instead of copying undefined pixels.
void CWidget::UpdateOffscreenBuffer(const Core::C2DSize& size)
{
    if (m_offscreenMode == 0) {
        DeleteBuffers();
        return;
    }
    const bool usable = size.width > 0 && size.height > 0;
    // Mode 1 keeps a device bitmap, any other mode but 0 a DIB. The buffer of the other kind is
    // dropped, so at most one exists; one of the right kind and size keeps its pixels.
    if (m_offscreenMode == 1) {
        m_dibBuffer.reset();
        if (m_deviceBuffer != nullptr && m_deviceBuffer->GetSize() != size)
            m_deviceBuffer.reset();
        if (m_deviceBuffer == nullptr && usable) {
            Platform::HDC windowDC = Platform::GetDC(m_window);
            auto buffer = std::make_unique<Graphics::COffscreen>();
            // Created from the window's context, so the bitmap has the colour format of the window
            // it is copied to.
            buffer->Attach(Platform::CreateCompatibleBitmap(windowDC, size.width, size.height));
            Platform::ReleaseDC(m_window, windowDC);
            m_deviceBuffer = std::move(buffer);
            MarkAllDirty();
        }
        return;
    }
    m_deviceBuffer.reset();
    if (m_dibBuffer != nullptr && m_dibBuffer->GetSize() != size)
        m_dibBuffer.reset();
    // 32 bits rather than 24: the drawing calls work on 32-bit pixels, and a 24-bit buffer would
    // be converted whole for every paint, however small the dirty part.
    if (m_dibBuffer == nullptr && usable) {
        m_dibBuffer = std::make_unique<Graphics::CDIBBitmap>(size, 32);
        MarkAllDirty();
    }
}

// Replaces the former region instead of adding to it, as the whole client area takes its place.
void CWidget::MarkAllDirty()
{
    const Core::C2DSize size = GetClientSize();
    if (m_dirtyRegion != nullptr)
        Platform::DeleteObject(m_dirtyRegion);
    m_dirtyRegion = Platform::CreateRectRgn(0, 0, size.width, size.height);
}

void CWidget::DeleteBuffers()
{
    m_dibBuffer.reset();
    m_deviceBuffer.reset();
    // The region describes what is stale in the buffer, so it means nothing once the buffer is
    // gone.
    if (m_dirtyRegion != nullptr) {
        Platform::DeleteObject(m_dirtyRegion);
        m_dirtyRegion = nullptr;
    }
}

// Turning buffering on creates nothing yet: the next offscreen paint makes the buffer that the
// mode asks for.
void CWidget::SetOffscreenMode(int mode)
{
    m_offscreenMode = mode;
    if (mode == 0)
        DeleteBuffers();
}

void CWidget::RedrawRect(const Core::C2DRectangle& rectangle, bool all)
{
    // The base does its part in every case. The dirty region is kept only with buffering on, on
    // the window's thread and for a rectangle that is not empty.
    CWidgetBase::RedrawRect(rectangle, all);
    if (m_window == nullptr || !IsWindowThread() || rectangle.width <= 0 || rectangle.height <= 0
        || m_offscreenMode == 0)
        return;
    // The right and bottom edges are exclusive: x 10 and width 30 give the columns 10 to 39.
    Platform::HRGN added = Platform::CreateRectRgn(rectangle.x, rectangle.y, rectangle.x + rectangle.width,
                                                   rectangle.y + rectangle.height);
    if (m_dirtyRegion == nullptr)
        m_dirtyRegion = Platform::CreateRectRgn(0, 0, 0, 0);
    Platform::CombineRgn(m_dirtyRegion, m_dirtyRegion, added, Platform::RGN_OR);
    Platform::DeleteObject(added);
}

// Draws the widget into the context given with the message, only while the erase flag is
// set; the flag is cleared meanwhile, so a nested erase draws nothing. Never the class brush.
void CWidget::EraseBackground(INativeEvent& event)
{
    // Tells the system that the background is done, also when nothing is drawn below.
    event.SetResult(1);
    if (!m_eraseBackground)
        return;
    m_eraseBackground = false;
    const auto dc = reinterpret_cast<Platform::HDC>(event.GetWParam());
    Platform::HRGN region = Platform::CreateRectRgn(0, 0, 0, 0);
    // The clip region arrives in device coordinates. Taking off the viewport origin below is the
    // reverse of SelectClipRegion: with the origin at (30, 10), a clip starting at (30, 10) starts
    // at (0, 0).
    Platform::GetClipRgn(dc, region);
    Platform::SaveDC(dc);
    Platform::POINT origin;
    Platform::GetViewportOrgEx(dc, &origin);
    Platform::OffsetRgn(region, -origin.x, -origin.y);
    PaintWithBackground(dc, region);
    Platform::RestoreDC(dc, -1);
    Platform::DeleteObject(region);
    m_eraseBackground = true;
}

// Prints only into a context with a clip region that is not empty.
void CWidget::PrintClient(INativeEvent& event)
{
    const auto dc = reinterpret_cast<Platform::HDC>(event.GetWParam());
    Platform::HRGN region = Platform::CreateRectRgn(0, 0, 0, 0);
    // A context without a clip region leaves the region empty as created, so nothing is printed
    // then.
    Platform::GetClipRgn(dc, region);
    if (!IsEmptyRegion(region))
        PrintTo(dc);
    Platform::DeleteObject(region);
}

// Passes the widget's opacity on to its content; false when there is no content or when the
// content answers false.
bool CWidget::PrepareOpacity()
{
    Graphics::I2DGraphics* content = GetGraphics();
    return content != nullptr && content->SetOpacity(m_opacity);
}

void CWidget::PrintTo(Platform::HDC dc)
{
    Graphics::I2DGraphics* content = GetGraphics();
    if (content == nullptr) {
        CWidgetBase::PrintTo(dc);
        return;
    }
    // Content that answers false to the opacity is drawn fully opaque instead of being left out.
    if (!content->SetOpacity(m_opacity))
        content->SetOpacity(1.0);
    cairo_t* context = Graphics::CreateContextForDC(dc);
    if (context == nullptr)
        return;
    Graphics::CairoDrawSurface surface(context);
    // Gives up only this function's reference. The surface draws after this point, so it has to
    // hold one of its own.
    cairo_destroy(context);
    content->Draw(surface);
    surface.Flush();
}

// The same choice of content and opacity as in PrintTo, but the surface is the caller's and so is
// flushing it.
void CWidget::DrawTo(Graphics::IDrawSurface& surface)
{
    Graphics::I2DGraphics* content = GetGraphics();
    if (content == nullptr) {
        CWidgetBase::DrawTo(surface);
        return;
    }
    if (!content->SetOpacity(m_opacity))
        content->SetOpacity(1.0);
    content->Draw(surface);
}

} // namespace Zorvik::GUI
