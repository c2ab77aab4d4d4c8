#pragma once

namespace Zorvik::Layout {

// The options of a table row. A row is automatic (as high as its tallest cell) when neither
// a height nor a relative height is given.
struct CRowOptions {
    double relativeHeight = -1.0; // a fraction of the table's inner height; negative: none
    int height = -1; // a fixed height; negative: none
    double flex = 0.0; // the row's weight in sharing spare height

    bool IsAutomatic() const { return height < 0 && relativeHeight < 0.0; }
};

} // namespace Zorvik::Layout
