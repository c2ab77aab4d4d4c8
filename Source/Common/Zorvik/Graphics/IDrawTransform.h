#pragma once

namespace Zorvik::Graphics {

// The user-space transformation. Angles are in degrees and turn clockwise on the screen.
class IDrawTransform {
public:
    virtual void Translate(double x, double y) = 0;
    virtual void Scale(double sx, double sy) = 0;
    virtual void Rotate(double angle) = 0;
    virtual ~IDrawTransform() = default;
};

} // namespace Zorvik::Graphics
