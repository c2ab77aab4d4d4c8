#pragma once

namespace Zorvik::Layout {

// A row of a table, as its builder holds it.
class ITableLayoutRow {
public:
    // Asks the row's table to remove (and destroy) the row.
    virtual void Remove() = 0;
    virtual ~ITableLayoutRow() = default;
};

} // namespace Zorvik::Layout
