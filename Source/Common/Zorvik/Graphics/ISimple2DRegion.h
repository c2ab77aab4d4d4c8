#pragma once

#include "Zorvik/Core/C2DRectangle.h"
#include "Zorvik/Core/C2DVector.h"

namespace Zorvik::Graphics {

// An integer region: the part of a window that needs painting.
class ISimple2DRegion {
public:
    virtual Core::C2DRectangle GetBoundingBox() const = 0;
    virtual bool IsEmpty() const = 0;
    // A copy owned by the caller.
    virtual ISimple2DRegion* Clone() const = 0;
    virtual void Intersect(const Core::C2DRectangle& rectangle) = 0;
    virtual void Offset(const Core::C2DVector& vector) = 0;
    // The bounding box of the part of the rectangle inside the region.
    virtual void GetIntersectionBox(Core::C2DRectangle& box, const Core::C2DRectangle& rectangle) const = 0;
    virtual ~ISimple2DRegion() = default;
};

} // namespace Zorvik::Graphics
