#pragma once

#include "Zorvik/Core/Align.h"
#include "Zorvik/Layout/ILayoutCell.h"

namespace Zorvik::Layout {

class CLayoutOptions;

// A cell with children: the child list, the inner margins, the size policy and the alignment
// of the whole content inside the cell.
class IGroupLayoutCell : public virtual ILayoutCell {
public:
    struct CInternalAlign {
        Core::Align::EHAlign h;
        Core::Align::EVAlign v;
    };

    // Adopts the cell (deleted by the group when owned is 1) with a copy of the options and
    // returns the copy, through which the child's options are changed later; null for a null
    // cell or where the group cannot take one.
    virtual ILayoutOptions* AddCell(ILayoutCell* cell, const CLayoutOptions& options, int owned) = 0;
    virtual void RemoveCell(ILayoutCell* cell, bool deleteOwned) = 0;
    // The next AddCell inserts right after the cell; null inserts at the front.
    virtual void SetInsertAfter(ILayoutCell* cell) = 0;
    virtual ILayoutCell* GetInsertAfter() const = 0;
    virtual void SetAutoWidth(bool automatic) = 0;
    virtual void SetAutoHeight(bool automatic) = 0;
    // The size of each dimension that is not automatic.
    virtual void SetFixedSize(const Core::C2DSize& size) = 0;
    virtual void SetInternalAlign(const CInternalAlign& align) = 0;
    virtual void SetInternalHAlign(Core::Align::EHAlign align) = 0;
    virtual Core::Align::EHAlign GetInternalHAlign() const = 0;
    virtual void SetInternalVAlign(Core::Align::EVAlign align) = 0;
    virtual Core::Align::EVAlign GetInternalVAlign() const = 0;
    virtual void SetHMargin(int margin) = 0;
    virtual int GetHMargin() const = 0;
    virtual void SetVMargin(int margin) = 0;
    virtual int GetVMargin() const = 0;
    ~IGroupLayoutCell() override = default;
};

} // namespace Zorvik::Layout
