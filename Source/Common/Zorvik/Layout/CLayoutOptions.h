#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Layout/ILayoutOptions.h"

namespace Zorvik::Layout {

// The options of one child. A parent keeps its own copy of each child's options; a copy
// takes the values but none of the listeners.
class CLayoutOptions : public virtual ILayoutOptions {
public:
    CLayoutOptions() = default;
    CLayoutOptions(const CLayoutOptions& other);
    CLayoutOptions& operator=(const CLayoutOptions&) = delete;

    void SetVAlign(Core::Align::EVAlign align) override;
    void SetHAlign(Core::Align::EHAlign align) override;
    void SetHPosition(int position) override;
    void SetVPosition(int position) override;
    void SetRelativeWidth(float fraction) override;
    void SetRelativeHeight(float fraction) override;
    void SetFlex(float flex) override;
    Core::Align::EVAlign GetVAlign() const override { return m_vAlign; }
    Core::Align::EHAlign GetHAlign() const override { return m_hAlign; }
    int GetHPosition() const override { return m_hPosition; }
    int GetVPosition() const override { return m_vPosition; }
    float GetRelativeWidth() const override { return static_cast<float>(m_relativeWidth); }
    float GetRelativeHeight() const override { return static_cast<float>(m_relativeHeight); }
    float GetFlex() const override { return static_cast<float>(m_flex); }
    Core::IEventProvider& GetChangedEvent() override { return m_changedEvent; }

    // Read by the parent's layout passes from its own copy.
    bool IsHPositionSet() const { return m_hPositionSet; }
    bool IsVPositionSet() const { return m_vPositionSet; }

private:
    // Values arrive as float; doubles keep them exactly and feed the layout arithmetic.
    Core::Align::EHAlign m_hAlign = Core::Align::kHAlignCenter;
    Core::Align::EVAlign m_vAlign = Core::Align::kVAlignCenter;
    int m_hPosition = 0;
    int m_vPosition = 0;
    bool m_hPositionSet = false;
    bool m_vPositionSet = false;
    double m_relativeWidth = -1.0;
    double m_relativeHeight = -1.0;
    double m_flex = 0.0;
    Core::CEventProvider m_changedEvent;
};

} // namespace Zorvik::Layout
