#pragma once

namespace Zorvik::Core::Align {

// Where a thing sits in the space it is given; only these three values are produced.
enum EHAlign : int { kHAlignLeft = 0, kHAlignCenter = 1, kHAlignRight = 2 };
enum EVAlign : int { kVAlignTop = 0, kVAlignCenter = 1, kVAlignBottom = 2 };

} // namespace Zorvik::Core::Align
