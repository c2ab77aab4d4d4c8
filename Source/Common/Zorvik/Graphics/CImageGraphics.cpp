#include "Zorvik/Graphics/CImageGraphics.h"

#include "Zorvik/Graphics/DrawBitmaps.h"
#include "Zorvik/Graphics/DrawEnums.h"
#include "Zorvik/Graphics/IDrawSurface.h"

#include <algorithm>
#include <memory>

namespace Zorvik::Graphics {

namespace {

constexpr float imageHitThreshold = 0.2f;

} // namespace

CImageGraphics::CImageGraphics()
{
    CSharedBitmap empty;
    m_images.SetAlphaImage(0, empty, nullptr, 255);
}

void CImageGraphics::SetImage(const ISharedBitmap& image, const ISharedBitmap* mask)
{
    m_images.SetImage(0, image, mask);
    m_stretchedDirty = true;
}

void CImageGraphics::SetAlphaImage(const ISharedBitmap& image, const ISharedBitmap* mask, std::uint8_t alpha)
{
    m_images.SetAlphaImage(0, image, mask, alpha);
    m_stretchedDirty = true;
}

void CImageGraphics::SetDrawMode(int mode)
{
    if (mode == m_drawMode)
        return;
    m_drawMode = mode;
    Invalidate();
}

Core::C2DSize CImageGraphics::GetImageSize() const
{
    return m_images.GetImageSize(0);
}

void CImageGraphics::SizeToImage()
{
    SetSize(GetImageSize());
}

bool CImageGraphics::SetOpacity(double opacity)
{
    m_opacity = opacity;
    return true;
}

bool CImageGraphics::IsTransparent() const
{
    return m_images.IsTransparent(0);
}

void CImageGraphics::UpdateStretchedImage()
{
    const bool remade = m_stretched.GetSize() != GetSize();
    if (remade) {
        m_stretched.SetSize(GetSize());
        m_stretchedDirty = true;
    }
    if (!m_stretchedDirty)
        return;
    m_stretchedDirty = false;
    ISharedBitmap* picture = m_images.GetImage(0);
    const Core::C2DSize image = GetImageSize();
    std::unique_ptr<IDrawSurface> surface;
    if (picture != nullptr && image.width > 0 && image.height > 0)
        surface.reset(m_stretched.CreateDrawSurface());
    if (surface == nullptr) {
        // Without a picture the copy is clear (a copy made anew starts so): the old one must not
        // show.
        if (!remade)
            m_stretched.Clear();
        return;
    }
    // The picture covers the whole copy, and replaces what was there: where a new picture is
    // transparent the old one does not show through, and no pass clears the copy first.
    surface->GetSettings().SetCompositingOperator(kDrawOpSource);
    const Core::C2DSize size = m_stretched.GetSize();
    DrawScaledBitmap(*surface, *picture, Core::C2DRectangle(0, 0, image.width, image.height),
                     Core::C2DRectangle(0, 0, size.width, size.height), kFilterBilinear, 1.0);
}

void CImageGraphics::DrawTiles(IDrawSurface& surface)
{
    Core::C2DSize image = GetImageSize();
    Core::C2DSize size = GetSize();
    if (image.width == 0 || image.height == 0)
        return;
    for (int y = 0; y < size.height; y += image.height) {
        int rowHeight = std::min(size.height - y, image.height);
        for (int x = 0; x < size.width; x += image.width) {
            int tileWidth = std::min(size.width - x, image.width);
            m_images.DrawPart(0, surface, Core::C2DRectangle(0, 0, tileWidth, rowHeight), Core::C2DPoint(x, y),
                              m_opacity);
        }
    }
}

void CImageGraphics::Draw(IDrawSurface& surface)
{
    Core::C2DSize size = GetSize();
    switch (m_drawMode) {
    case kTiled:
        DrawTiles(surface);
        break;
    case kStretched:
        UpdateStretchedImage();
        if (m_images.IsTransparent(0) || m_opacity < 1)
            DrawBitmapPartWithAlpha(surface, m_stretched, Core::C2DPoint(0, 0), Core::C2DPoint(0, 0), size,
                                    static_cast<int>(m_opacity * 255 + 0.5));
        else
            DrawBitmapPart(surface, m_stretched, Core::C2DPoint(0, 0), Core::C2DPoint(0, 0), size);
        break;
    default:
        m_images.DrawPart(0, surface, Core::C2DRectangle(0, 0, size.width, size.height), Core::C2DPoint(0, 0),
                          m_opacity);
        break;
    }
}

bool CImageGraphics::HitTest(const Core::C2DPoint& point)
{
    if (m_drawMode == kStretched) {
        UpdateStretchedImage();
        return true;
    }
    if (m_drawMode == kTiled) {
        Core::C2DSize image = GetImageSize();
        if (image.width == 0 || image.height == 0)
            return false;
        return m_images.HitTest(0, Core::C2DPoint(point.x % image.width, point.y % image.height), imageHitThreshold,
                                Core::C2DPoint(0, 0));
    }
    return m_images.HitTest(0, point, imageHitThreshold, Core::C2DPoint(0, 0));
}

} // namespace Zorvik::Graphics
