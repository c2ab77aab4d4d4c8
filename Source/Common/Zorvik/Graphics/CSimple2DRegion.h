/*
 * Declares a region object that holds one GDI region handle for its whole life and changes it in
 * place.
 */
#pragma once

#include "Platform/Gdi/GdiTypes.h"
#include "Zorvik/Graphics/ISimple2DRegion.h"

namespace Zorvik::Graphics {

class CSimple2DRegion : public virtual ISimple2DRegion {
public:
    explicit CSimple2DRegion(const Core::C2DRectangle& rectangle = Core::C2DRectangle());
    ~CSimple2DRegion() override;
    // A copied object would delete the same handle a second time; Clone makes a separate region
    // instead.
    CSimple2DRegion(const CSimple2DRegion&) = delete;
    CSimple2DRegion& operator=(const CSimple2DRegion&) = delete;

    Core::C2DRectangle GetBoundingBox() const override;
    bool IsEmpty() const override;
    ISimple2DRegion* Clone() const override;
    void Intersect(const Core::C2DRectangle& rectangle) override;
    void Offset(const Core::C2DVector& vector) override;
    void GetIntersectionBox(Core::C2DRectangle& box, const Core::C2DRectangle& rectangle) const override;

    // The toolkit combines update regions into it directly.
    Platform::HRGN GetHandle() const { return m_region; }

private:
    // Deleted by the destructor, so users of GetHandle must not delete it.
    Platform::HRGN m_region;
    int m_owns = 1;
};

} // namespace Zorvik::Graphics
