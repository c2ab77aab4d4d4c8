#pragma once

#include "Platform/Win32/Types.h"

namespace Zorvik::GUI {

// The cursor of a standard cursor index: 0 arrow, 1 hand, 2 cross, 3 wait, 4 up arrow, 5 size
// all, 6 size west-east, 7 size north-south, 8 size north-west to south-east, 9 size north-east
// to south-west, 10 no, 11 working in background, 12 I-beam, 13 open hand (made once per
// process from a picture carried in the program, hot spot (15, 15)). Null for other indices.
// The handles live as long as the process.
Platform::HCURSOR GetStandardCursor(int index);

} // namespace Zorvik::GUI
