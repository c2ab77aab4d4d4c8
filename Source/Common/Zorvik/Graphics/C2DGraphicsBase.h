#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TArgEventProvider.h"
#include "Zorvik/Graphics/I2DGraphics.h"

namespace Zorvik::Graphics {

// The base of every drawer: a size that is never negative, its change event, and the event on
// which the drawer asks for redraws.
class C2DGraphicsBase : public virtual I2DGraphics {
public:
    C2DGraphicsBase() = default;
    C2DGraphicsBase(const C2DGraphicsBase&) = delete;
    C2DGraphicsBase& operator=(const C2DGraphicsBase&) = delete;

    Core::C2DSize GetSize() const override { return m_size; }
    Core::IEventProvider& GetSizeChangedEvent() override { return m_sizeChangedEvent; }
    // A size that differs from the stored one is stored with negative parts made 0 and
    // announced, even when the stored size ends up the same.
    void SetSize(const Core::C2DSize& size) override;
    // The caller composes the opacity.
    bool SetOpacity(double) override { return false; }
    Core::TIArgEventProvider<const Core::C2DRectangle&>& GetInvalidateRectEvent() override
    {
        return m_invalidateRectEvent;
    }

    // Asks for a redraw of the whole area, of the size GetSize answers.
    void Invalidate();
    void Invalidate(const Core::C2DRectangle& rectangle) { m_invalidateRectEvent.Notify(rectangle); }

private:
    Core::C2DSize m_size;
    Core::CEventProvider m_sizeChangedEvent;
    Core::TArgEventProvider<const Core::C2DRectangle&> m_invalidateRectEvent;
};

// Draws nothing; takes the mouse over its area when mouse sensitive.
class C2DEmptyGraphics : public C2DGraphicsBase {
public:
    C2DEmptyGraphics(bool transparent, bool mouseSensitive)
        : m_transparent(transparent), m_mouseSensitive(mouseSensitive)
    {
    }

    void Draw(IDrawSurface&) override {}
    bool HitTest(const Core::C2DPoint& point) override;
    bool SetOpacity(double) override { return true; }
    bool IsTransparent() const override { return m_transparent; }

private:
    bool m_transparent;
    bool m_mouseSensitive;
};

} // namespace Zorvik::Graphics
