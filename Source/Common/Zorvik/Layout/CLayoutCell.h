#pragma once

#include "Zorvik/Core/CDirty.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Layout/CLayoutOptions.h"
#include "Zorvik/Layout/ILayoutCell.h"

namespace Zorvik::Layout {

// What every cell has: geometry, limits, dirty flags, notification freezing and the relayout
// that climbs to the nearest ancestor whose size holds. Derived cells measure and place.
class CLayoutCell : public virtual ILayoutCell {
public:
    // One child as its parent keeps it.
    struct CLayoutElement {
        CLayoutElement(ILayoutCell* cell, const CLayoutOptions& options, int owned)
            : cell(cell), options(options), owned(owned)
        {
        }

        ILayoutCell* cell; // null once the parent deleted it
        CLayoutOptions options; // the parent's own copy
        int owned; // 1: the parent deletes the child
    };

    CLayoutCell();
    CLayoutCell(const CLayoutCell&) = delete;
    CLayoutCell& operator=(const CLayoutCell&) = delete;

    // IConst2DSize, I2DSize
    Core::C2DSize GetSize() const override { return m_size; }
    Core::IEventProvider& GetSizeChangedEvent() override { return m_sizeChangedEvent; }
    void SetSize(const Core::C2DSize& size) override;

    // ILayoutCell
    void Layout() override;
    void LayoutAt(const Core::C2DDoubleVector& origin) override;
    bool HasParent() const override { return m_parent != nullptr; }
    void SetParent(IGroupLayoutCell* parent, ILayoutOptions* options) override;
    void RemoveFromParent() override;
    void SetDisplayed(bool displayed) override;
    bool IsDisplayed() const override { return m_displayed; }
    bool IsDisplayedInTree() const override;
    void SetScaling(double scaling) override;
    double GetScaling() const override { return m_scaling; }
    double GetAbsoluteScaling() const override;
    void EnableLayout(bool enable, bool update) override;
    bool IsLayoutEnabled() const override { return m_layoutEnabled; }
    void Relayout() override;
    bool EnableNotifications(bool enable) override;
    Core::C2DPoint GetPosition() const override { return m_position; }
    Core::IEventProvider& GetPositionChangedEvent() override { return m_positionChangedEvent; }
    void SetExplicitSize(const Core::C2DSize& size) override;
    void SetExplicitHeight(const Core::C2DSize& size) override;
    void SetExplicitWidth(const Core::C2DSize& size) override;
    void SetMaxSize(const Core::C2DSize& size) override;
    Core::C2DSize GetMaxSize() const override { return m_maxSize; }
    void SetMinSize(const Core::C2DSize& size) override;
    Core::C2DSize GetMinSize() const override { return m_minSize; }
    Core::C2DVector GetOffset() const override { return m_offset; }
    void SetOffset(const Core::C2DVector& offset) override;

protected:
    // An explicit size or width or height changed: the cell's own size is decided.
    virtual void OnSizeSettingChanged();
    virtual void OnOffsetChanged();

    // Every Place stores its position through here.
    void SetPlacedPosition(const Core::C2DPoint& position, bool clearDirty);

    IGroupLayoutCell* GetParent() const { return m_parent; }
    bool IsExplicitWidth() const { return m_explicitWidth; }
    bool IsExplicitHeight() const { return m_explicitHeight; }

    Core::CDirty m_sizeDirty;
    Core::CDirty m_positionDirty;
    Core::C2DVector m_offset;
    Core::C2DDoubleVector m_origin;

private:
    Core::C2DPoint m_position;
    Core::C2DSize m_size;
    Core::C2DPoint m_positionSnapshot;
    Core::C2DSize m_sizeSnapshot;
    IGroupLayoutCell* m_parent = nullptr;
    ILayoutOptions* m_options = nullptr;
    Core::CEventProvider m_sizeChangedEvent;
    Core::CEventProvider m_positionChangedEvent;
    bool m_notificationsEnabled = true;
    bool m_layoutEnabled = false;
    bool m_displayed = true;
    bool m_displayChanged = false; // since the last Relayout
    bool m_scalingChanged = false; // since the last Relayout
    double m_scaling = 1.0;
    bool m_explicitWidth = false;
    bool m_explicitHeight = false;
    Core::C2DSize m_maxSize{-1, -1};
    Core::C2DSize m_minSize{-1, -1};
};

} // namespace Zorvik::Layout
