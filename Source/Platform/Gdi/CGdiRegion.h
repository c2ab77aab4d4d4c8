#pragma once

#include "Platform/Gdi/CGdiObjectTable.h"

#include <cairo.h>

namespace Platform {

// A region: integer rectangles held by cairo.
class CGdiRegion : public CGdiObject {
public:
    explicit CGdiRegion(cairo_region_t* region) : CGdiObject(OBJ_REGION), m_region(region) {}
    ~CGdiRegion() override { cairo_region_destroy(m_region); }

    cairo_region_t* Get() const { return m_region; }
    void Replace(cairo_region_t* region)
    {
        cairo_region_destroy(m_region);
        m_region = region;
    }
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int GetKind() const
    {
        int count = cairo_region_num_rectangles(m_region);
        return count == 0 ? NULLREGION : count == 1 ? SIMPLEREGION : COMPLEXREGION;
    }

private:
    cairo_region_t* m_region;
};

} // namespace Platform
