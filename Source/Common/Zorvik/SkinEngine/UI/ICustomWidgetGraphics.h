#pragma once

#include "Platform/Gdi/GdiTypes.h"

namespace Zorvik::AppEngine {

// What a custom widget draws, in its own pixels.
class ICustomWidgetGraphics {
public:
    // The size the widget would like; -1 for a dimension it leaves to the skin.
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    // The size the skin gives it; never negative.
    virtual void SetWidth(int width) = 0;
    virtual void SetHeight(int height) = 0;
    // Draws with the widget's top-left corner at the device context's origin.
    virtual void Draw(Platform::HDC dc) = 0;
    virtual bool IsTransparent() = 0;
    virtual bool HitTest(int x, int y) = 0;
    virtual ~ICustomWidgetGraphics() = default;
};

} // namespace Zorvik::AppEngine
