#pragma once

#include "Zorvik/GUI/IEvent.h"

namespace Zorvik::GUI::Private {

// A mouse event moved into a windowless widget's coordinates: the position is the source's
// plus the offset; everything else is the source's.
class CTranslatedMouseEvent : public IMouseEvent {
public:
    CTranslatedMouseEvent(const IMouseEvent& source, const Core::C2DPoint& offset)
        : m_offset(offset), m_source(&source)
    {
    }

    Core::C2DPoint GetPosition() const override
    {
        Core::C2DPoint position = m_source->GetPosition();
        return Core::C2DPoint(position.x + m_offset.x, position.y + m_offset.y);
    }
    INativeEvent& GetNativeEvent() const override { return m_source->GetNativeEvent(); }
    bool IsModifierDown(EModifierKey key) const override { return m_source->IsModifierDown(key); }
    bool IsButtonDown(EMouseButton button) const override { return m_source->IsButtonDown(button); }
    bool IsAnyButtonDown() const override { return m_source->IsAnyButtonDown(); }

private:
    Core::C2DPoint m_offset;
    const IMouseEvent* m_source;
};

} // namespace Zorvik::GUI::Private
