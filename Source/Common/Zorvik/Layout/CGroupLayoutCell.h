#pragma once

#include "Zorvik/Layout/CBaseGroupLayoutCell.h"

#include <list>

namespace Zorvik::Layout {

class CLayoutAxis;

// Any other value leaves the natural size and the children's places untouched.
enum ELayoutType : int { kLayoutHorizontal = 0, kLayoutVertical = 1, kLayoutStack = 2 };

// The general parent: children in a row, in a column or stacked, with spacing, alignment,
// explicit positions, relative and flexible sizes, flexible spacing, wrapping into further
// columns or rows (reflow) and reverse order (flip).
class CGroupLayoutCell : public CBaseGroupLayoutCell {
public:
    CGroupLayoutCell(int fixedWidth, int fixedHeight, int hMargin, int vMargin, int spacing, ELayoutType layoutType);
    CGroupLayoutCell(const Core::C2DSize& fixedSize, int hMargin, int vMargin, int spacing, ELayoutType layoutType);
    ~CGroupLayoutCell() override;

    // ILayoutCell
    void Clear() override;
    void Place(const Core::C2DDoubleVector& origin, const Core::C2DPoint& position) override;
    void EnableLayout(bool enable, bool update) override;
    bool EnableNotifications(bool enable) override;

    // IGroupLayoutCell
    ILayoutOptions* AddCell(ILayoutCell* cell, const CLayoutOptions& options, int owned) override;
    void RemoveCell(ILayoutCell* cell, bool deleteOwned) override;
    void SetInsertAfter(ILayoutCell* cell) override;
    ILayoutCell* GetInsertAfter() const override;

    void SetLayoutType(int layoutType);
    int GetLayoutType() const { return m_layoutType; }
    void SetSpacing(int spacing);
    int GetSpacing() const { return m_spacing; }
    void SetSpacingFlex(double spacingFlex);
    void SetReflow(bool reflow);
    bool GetReflow() const { return m_reflow; }
    void SetFlip(bool flip);

protected:
    void ComputeNaturalSize(bool measure) override;

private:
    using CElements = std::list<CLayoutElement>;

    // Runs f on every element that has a cell, front to back, or back to front when flipped.
    template <class F>
    void Walk(F&& f);

    void ComputeLinearNaturalSize(const CLayoutAxis& main, bool measure);
    void ComputeReflowNaturalSize(const CLayoutAxis& main, bool measure);
    void ComputeStackNaturalSize(bool measure);
    int GetAvailableExtent(const CLayoutAxis& axis) const;

    // The passes of Place.
    double ApplyRelativeSizes();
    void ApplyLinearFlex(const CLayoutAxis& main, double flexTotal);
    void ApplyStackFlex(double flexTotal);
    void ArrangeLinear(const CLayoutAxis& main);
    void ArrangeReflow(const CLayoutAxis& main);
    void ArrangeStack();
    // Where the alignment of the options puts a child of scaled size along an axis.
    int AlignedPosition(const CLayoutAxis& axis, const CLayoutOptions& options, const Core::C2DSize& scaled) const;
    void PlaceChild(ILayoutCell* cell, const Core::C2DPoint& position);
    void ForgetElement(CLayoutElement& element, bool deleteOwned);

    CElements m_elements;
    CElements::iterator m_insertionPoint;
    int m_spacing;
    double m_spacingFlex = 0.0;
    // The gap in use: the spacing, widened by flexible spacing during Place.
    double m_effectiveSpacing;
    int m_layoutType;
    bool m_reflow = false;
    bool m_flip = false;
};

template <class F>
void CGroupLayoutCell::Walk(F&& f)
{
    if (m_flip) {
        for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it)
            if (it->cell != nullptr)
                f(*it);
    } else {
        for (CLayoutElement& element : m_elements)
            if (element.cell != nullptr)
                f(element);
    }
}

} // namespace Zorvik::Layout
