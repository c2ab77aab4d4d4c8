/*
 * Wraps one GDI region that starts as a rectangle. Intersect and Offset change it in place, while
 * the queries leave it as it is. Helper regions are deleted in the method that creates them.
 */
#include "Zorvik/Graphics/CSimple2DRegion.h"

#include "Platform/Gdi/Gdi.h"

namespace Zorvik::Graphics {

namespace {

Platform::HRGN CreateRectangleRgn(const Core::C2DRectangle& r)
{
    // GDI takes edges instead of sizes: x 10 with width 20 gives a right edge of 30, which is
    // itself outside the region.
    return Platform::CreateRectRgn(r.x, r.y, r.x + r.width, r.y + r.height);
}

Core::C2DRectangle BoxOfRegion(Platform::HRGN region)
{
    Platform::RECT box;
    // A failed query yields a default rectangle, as box is then not filled in.
    if (Platform::GetRgnBox(region, &box) == Platform::ERROR)
        return Core::C2DRectangle();
    return Core::C2DRectangle(box.left, box.top, box.right - box.left, box.bottom - box.top);
}

} // namespace

CSimple2DRegion::CSimple2DRegion(const Core::C2DRectangle& rectangle) : m_region(CreateRectangleRgn(rectangle)) {}

CSimple2DRegion::~CSimple2DRegion()
{
    if (m_owns != 0)
        Platform::DeleteObject(m_region);
}

Core::C2DRectangle CSimple2DRegion::GetBoundingBox() const
{
    return BoxOfRegion(m_region);
}

bool CSimple2DRegion::IsEmpty() const
{
    Core::C2DRectangle box = GetBoundingBox();
    return box.width == 0 || box.height == 0;
}

ISimple2DRegion* CSimple2DRegion::Clone() const
{
    // CombineRgn writes into an existing region, so the copy is first built with a default
    // rectangle and then overwritten.
    auto* copy = new CSimple2DRegion();
    Platform::CombineRgn(copy->m_region, m_region, nullptr, Platform::RGN_COPY);
    return copy;
}

void CSimple2DRegion::Intersect(const Core::C2DRectangle& rectangle)
{
    Platform::HRGN other = CreateRectangleRgn(rectangle);
    Platform::CombineRgn(m_region, m_region, other, Platform::RGN_AND);
    Platform::DeleteObject(other);
}

void CSimple2DRegion::Offset(const Core::C2DVector& vector)
{
    Platform::OffsetRgn(m_region, vector.x, vector.y);
}

void CSimple2DRegion::GetIntersectionBox(Core::C2DRectangle& box, const Core::C2DRectangle& rectangle) const
{
    Platform::HRGN part = CreateRectangleRgn(rectangle);
    // The result goes into the temporary region, which keeps m_region unchanged.
    Platform::CombineRgn(part, part, m_region, Platform::RGN_AND);
    box = BoxOfRegion(part);
    Platform::DeleteObject(part);
}

} // namespace Zorvik::Graphics
