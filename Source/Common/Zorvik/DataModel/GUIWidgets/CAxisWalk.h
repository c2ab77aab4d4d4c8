#pragma once

namespace Zorvik::DataModel::GUIWidgets {

// Positions origin + k x step, k = 1, 2, ..., walked away from an origin along an axis whose
// pixel of a position p is p x scale + 0.5 truncated toward zero; a negative step walks down.
// Each move goes to the first later position whose pixel has reached the one asked for:
// while the steps are a pixel or more apart that is the next step, summed onto the last
// position; where they are closer, or far from the pixels asked for, the walk jumps there at
// once, so that no paint walks through steps it does not draw. A walk that cannot move any
// further in double precision, or on an axis without pixels, ends.
class CAxisWalk {
public:
    CAxisWalk(double origin, double step, double scale);

    // Moves to the first later position whose pixel is at least the given one (at most, when
    // walking down); answers false once the walk ended.
    bool MoveTo(double pixel);
    bool IsValid() const { return m_valid; }
    double GetPosition() const { return m_position; }
    double GetPixel() const { return PixelOf(m_position); }
    double PixelOf(double position) const;

private:
    bool Reached(double position, double pixel) const;

    double m_origin;
    double m_step;
    double m_scale;
    double m_index = 0;
    double m_position;
    bool m_valid;
};

} // namespace Zorvik::DataModel::GUIWidgets
