#pragma once

#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Core/TIValue.h"
#include "Zorvik/DataModel/GUIWidgets/WidgetStateValues.h"
#include "Zorvik/Graphics/CTextDrawer.h"

namespace Zorvik::DataModel::GUIWidgets {

// A text drawn in the colour of the widget's pushable state: one text colour per state value,
// applied whenever the state changes. The graphics take the text drawer's size, so a widget
// grows and shrinks with an auto-sized text.
class CTextControlGraphics : public Graphics::C2DGraphicsBase {
public:
    // Neither the text nor the state is owned; both must outlive the graphics. Every state
    // colour is black until set.
    CTextControlGraphics(Core::TIConstValue<const char*>& text, Core::TIConstValue<PushableWidget::EStateValue>& state);
    ~CTextControlGraphics() override;

    Graphics::CTextDrawer& GetTextDrawer() { return m_drawer; }
    // Stores the colour of a state value (another index is ignored); the text takes it at once
    // when that is the state shown.
    void SetStateTextColor(int state, const Graphics::CRGBColor& color);

    void Draw(Graphics::IDrawSurface& surface) override { m_drawer.Draw(surface); }
    bool HitTest(const Core::C2DPoint& point) override { return m_drawer.HitTest(point); }
    bool SetOpacity(double opacity) override { return m_drawer.SetOpacity(opacity); }
    bool IsTransparent() const override { return m_drawer.IsTransparent(); }
    // The text drawer's size first, then its own.
    void SetSize(const Core::C2DSize& size) override;

private:
    // The text takes the colour of the state shown; the drawer redraws when it changed.
    void ApplyStateColor();
    void FollowDrawerSize();
    void ForwardInvalidate(const Core::C2DRectangle& rectangle) { Invalidate(rectangle); }

    Graphics::CTextDrawer m_drawer;
    Graphics::CRGBColor m_stateColors[PushableWidget::kStateCount];
    Core::TIConstValue<PushableWidget::EStateValue>& m_state;
    Core::TArgCommand<CTextControlGraphics, const Core::C2DRectangle&, void> m_invalidateForwarder{
        this, &CTextControlGraphics::ForwardInvalidate};
    Core::TCommand<CTextControlGraphics, void> m_stateCommand{this, &CTextControlGraphics::ApplyStateColor};
    Core::TCommand<CTextControlGraphics, void> m_sizeCommand{this, &CTextControlGraphics::FollowDrawerSize};
};

} // namespace Zorvik::DataModel::GUIWidgets
