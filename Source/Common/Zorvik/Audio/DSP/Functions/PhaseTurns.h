#pragma once

namespace Zorvik::Audio::DSP::Functions {

// The angle of the point (x, y) as a fraction of a full turn, in [0, 1); 0 at the origin.
double PhaseTurns(double x, double y);

} // namespace Zorvik::Audio::DSP::Functions
