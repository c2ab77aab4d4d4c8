/*
 * Keeps a numbered list of images, each with an optional mask, and draws, measures or hit-tests
 * them by index. A slot is empty until SetImage or SetAlphaImage fills it, and a later call for
 * the same index replaces the element. GetElement gives null for empty slots and indexes out of
 * range, so drawing does nothing and queries give a fixed answer. Parts given in doubles are
 * painted through the surface's transform and clip, while integer parts go to the bitmap drawing
 * functions.
 */
#include "Zorvik/Graphics/CImageCatalog.h"

#include "Zorvik/Graphics/DrawBitmaps.h"
#include "Zorvik/Graphics/IBitmap.h"
#include "Zorvik/Graphics/IDrawSurface.h"

#include <algorithm>

namespace Zorvik::Graphics {

CImageElement::CImageElement(const ISharedBitmap& image, const ISharedBitmap* mask)
    : m_image(image.Share()), m_mask(mask != nullptr ? mask->Share() : nullptr)
{
}

CImageElement::~CImageElement() = default;

void CImageElement::DrawPart(IDrawSurface& surface, const CDrawRectangle& source, double destinationX,
                             double destinationY, double opacity)
{
    surface.SaveState();
    // Moving the origin first lets the clip start at 0, 0. A 20 by 8 source drawn to (100, 50)
    // thus fills x 100 to 120 and y 50 to 58.
    surface.GetTransform().Translate(destinationX, destinationY);
    surface.GetSource().SetBitmap(*m_image, source.x, source.y, kExtendNone, kFilterBilinear);
    surface.GetPath().Clear();
    surface.GetPath().Rectangle(0, 0, source.width, source.height);
    // The paint below has no size of its own, so this clip is what limits it to the part;
    // RestoreState then removes clip, transform and source for the next caller.
    surface.ClipWithPath();
    surface.PaintWithAlpha(opacity);
    surface.RestoreState();
}

void CNormalImageElement::DrawPart(IDrawSurface& surface, const Core::C2DRectangle& source,
                                   const Core::C2DPoint& destination, double opacity)
{
    DrawBitmapRectWithOpacity(GetImage(), surface, source, destination, opacity);
}

void CNormalImageElement::Draw(IDrawSurface& surface, const Core::C2DPoint& destination, double opacity)
{
    DrawBitmapWithOpacity(GetImage(), surface, destination, opacity);
}

void CAlphaImageElement::DrawPart(IDrawSurface& surface, const Core::C2DRectangle& source,
                                  const Core::C2DPoint& destination, double opacity)
{
    DrawBitmapRectWithAlpha(GetImage(), surface, source, destination, AlphaFor(opacity));
}

void CAlphaImageElement::Draw(IDrawSurface& surface, const Core::C2DPoint& destination, double opacity)
{
    DrawBitmapWithAlpha(GetImage(), surface, destination, AlphaFor(opacity));
}

CImageCatalog::CImageCatalog(int count)
{
    // A count of zero or less gives no slots; the cast alone would turn a negative one into a huge
    // size.
    m_elements.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
}

CImageCatalog::~CImageCatalog() = default;

CImageElement* CImageCatalog::GetElement(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_elements[static_cast<std::size_t>(index)].get();
}

void CImageCatalog::SetImage(int index, const ISharedBitmap& image, const ISharedBitmap* mask)
{
    if (index >= 0 && index < GetCount())
        m_elements[static_cast<std::size_t>(index)] = std::make_unique<CNormalImageElement>(image, mask);
}

void CImageCatalog::SetAlphaImage(int index, const ISharedBitmap& image, const ISharedBitmap* mask, std::uint8_t alpha)
{
    if (index >= 0 && index < GetCount())
        m_elements[static_cast<std::size_t>(index)] = std::make_unique<CAlphaImageElement>(image, mask, alpha);
}

Core::C2DSize CImageCatalog::GetImageSize(int index) const
{
    CImageElement* element = GetElement(index);
    return element != nullptr ? element->GetImage().GetSize() : Core::C2DSize();
}

Core::C2DSize CImageCatalog::GetLargestImageSize() const
{
    // Width and height are maximised separately, so the result may match no single image: 10 by 40
    // and 30 by 20 give 30 by 40.
    Core::C2DSize largest;
    for (int i = 0; i < GetCount(); ++i) {
        Core::C2DSize size = GetImageSize(i);
        largest.width = std::max(largest.width, size.width);
        largest.height = std::max(largest.height, size.height);
    }
    return largest;
}

ISharedBitmap* CImageCatalog::GetImage(int index) const
{
    CImageElement* element = GetElement(index);
    // The pointer is borrowed from the element; no share is added for the caller.
    return element != nullptr ? &element->GetImage() : nullptr;
}

void CImageCatalog::DrawPart(int index, IDrawSurface& surface, const CDrawRectangle& source, double destinationX,
                             double destinationY, double opacity) const
{
    if (CImageElement* element = GetElement(index))
        element->DrawPart(surface, source, destinationX, destinationY, opacity);
}

void CImageCatalog::DrawPart(int index, IDrawSurface& surface, const Core::C2DRectangle& source,
                             const Core::C2DPoint& destination, double opacity) const
{
    if (CImageElement* element = GetElement(index))
        element->DrawPart(surface, source, destination, opacity);
}

bool CImageCatalog::IsTransparent(int index) const
{
    CImageElement* element = GetElement(index);
    // An empty slot counts as transparent, as it paints nothing over what lies behind it.
    return element == nullptr || element->IsTransparent();
}

bool CImageCatalog::IsSameImage(int first, int second) const
{
    CImageElement* a = GetElement(first);
    CImageElement* b = GetElement(second);
    // Native handles are compared, so two holders of one bitmap match; an empty slot matches
    // nothing, not even itself.
    return a != nullptr && b != nullptr && a->GetImage().GetNativeHandle() == b->GetImage().GetNativeHandle();
}

bool CImageCatalog::HitTest(int index, const Core::C2DPoint& point, float threshold, const Core::C2DPoint& origin) const
{
    CImageElement* element = GetElement(index);
    if (element == nullptr)
        return false;
    Core::C2DPoint p(point.x - origin.x, point.y - origin.y);
    // With a mask, its size sets the hit area, not the image's; without one, any point inside the
    // image is a hit.
    const IBitmap* area = element->GetMask() != nullptr ? static_cast<const IBitmap*>(element->GetMask())
                                                        : &element->GetImage();
    Core::C2DSize size = area->GetSize();
    if (p.x < 0 || p.y < 0 || p.x >= size.width || p.y >= size.height)
        return false;
    if (element->GetMask() == nullptr)
        return true;
    CRGBColor c = GetBitmapPixel(*area, p);
    // Single precision, as the threshold: grey 51 is just above 0.2, grey 50 below.
    float level = static_cast<float>((c.red + 2 * c.green + c.blue) >> 2) * (1.0f / 255.0f);
    // Green weighs double: (0, 255, 0) gives 510 >> 2 = 127, about 0.498, and pure red gives 63,
    // about 0.247. The comparison is strict, so black misses even at a threshold of 0.
    return level > threshold;
}

void CDynamicImageCatalog::SetCount(int count)
{
    // Shrinking destroys the elements past the new end; growing keeps the present ones and adds
    // empty slots.
    m_elements.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
}

} // namespace Zorvik::Graphics
