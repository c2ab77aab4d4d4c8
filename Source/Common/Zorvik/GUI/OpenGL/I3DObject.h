#pragma once

#include "Zorvik/Core/IEventProvider.h"

namespace Zorvik::GUI::OpenGL {

// One node of a 3-D view's scene: drawn with OpenGL, with a visible flag, an opacity, a
// position and owned children; every change is told through one event.
class I3DObject {
public:
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    // 0 to 1 by convention.
    virtual void SetOpacity(float opacity) = 0;
    virtual float GetOpacity() const = 0;
    virtual void SetPosition(const float position[3]) = 0;
    // Draws the object and its visible children, the context current.
    virtual void Draw() = 0;
    // The parent takes the child; before null (or not a child) adds it at the end.
    virtual void AddChild(I3DObject* child, I3DObject* before) = 0;
    virtual Core::IEventProvider* GetChangedEvent() = 0;
    virtual ~I3DObject() = default;
};

} // namespace Zorvik::GUI::OpenGL
