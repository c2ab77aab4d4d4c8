#pragma once

namespace Zorvik::AppEngine {

// How a connected custom widget asks the skin for a redraw or a new size.
class IAppGuiNotifier {
public:
    // Redraws the rectangle, in the widget's own pixels.
    virtual void Invalidate(int x, int y, int width, int height) = 0;
    // Takes the widget's preferred size again.
    virtual void SizeChanged() = 0;
    virtual ~IAppGuiNotifier() = default;
};

} // namespace Zorvik::AppEngine
