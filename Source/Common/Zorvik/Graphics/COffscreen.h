#pragma once

#include "Zorvik/Graphics/IOffscreen.h"

namespace Zorvik::Graphics {

class CSharedHandleRecord;

// Owns its bitmap for its whole life.
class COffscreen : public virtual IOffscreen {
public:
    COffscreen();
    ~COffscreen() override;
    COffscreen(const COffscreen&) = delete;
    COffscreen& operator=(const COffscreen&) = delete;

    void Attach(Platform::HBITMAP bitmap);

    Platform::HBITMAP GetNativeHandle() const override;
    Platform::HBITMAP GetNativeHandle() override;
    Core::C2DSize GetSize() const override;
    IDrawSurface* CreateDrawSurface(const IDrawSurface* reference = nullptr) const override;
    IDrawSurface* CreateDrawSurface(const IDrawSurface* reference = nullptr) override;

private:
    CSharedHandleRecord* m_record;
};

// An offscreen compatible with the reference surface's device context, else the screen's.
class CDDBOffscreen : public COffscreen {
public:
    explicit CDDBOffscreen(const Core::C2DSize& size, const IDrawSurface* reference = nullptr);
};

} // namespace Zorvik::Graphics
