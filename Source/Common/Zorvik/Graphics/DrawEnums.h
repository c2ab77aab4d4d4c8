#pragma once

namespace Zorvik::Graphics {

// The settings that scripts name; every enumerated setting carries cairo's own numbering.
enum CompositingOperator {
    kDrawOpSource = 1,
    kDrawOpOver = 2,
    kDrawOpXor = 11,
    kDrawOpAdd = 12,
    kDrawOpMultiply = 14,
    kDrawOpDifference = 23,
};

enum PatternExtend { kExtendNone = 0, kExtendRepeat = 1, kExtendReflect = 2, kExtendPad = 3 };

enum PatternFilter {
    kFilterFast = 0,
    kFilterGood = 1,
    kFilterBest = 2,
    kFilterNearest = 3,
    kFilterBilinear = 4,
    kFilterGaussian = 5,
};

enum FontSlant { kFontSlantNormal = 0, kFontSlantItalic = 1 };
enum FontWeight { kFontWeightNormal = 0, kFontWeightBold = 1 };

} // namespace Zorvik::Graphics
