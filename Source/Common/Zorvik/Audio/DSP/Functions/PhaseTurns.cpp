#include "Zorvik/Audio/DSP/Functions/PhaseTurns.h"

#include <algorithm>
#include <cmath>

namespace Zorvik::Audio::DSP::Functions {

double PhaseTurns(double x, double y)
{
    const double r = std::sqrt(x * x + y * y);
    if (r == 0.0)
        return 0.0;
    // Rounding can push x / r a hair past ±1, where acos has no value.
    const double turns = std::acos(std::clamp(x / r, -1.0, 1.0)) * 0.15915494309189535;
    return y >= 0.0 ? turns : 1.0 - turns;
}

} // namespace Zorvik::Audio::DSP::Functions
