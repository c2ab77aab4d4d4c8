/*
 * Paints an axis's values as text by passing one position after another through a private
 * parameter whose text viewer feeds a single label drawer. Draw works out the step and the scale,
 * draws the default value's label, then walks the axis upward and downward from there. DrawLabel
 * sets the value, shifts the surface by the distance from the previous label and draws. A change
 * of the axis asks for a redraw, and the next paint reads the axis afresh.
 */
#include "Zorvik/DataModel/GUIWidgets/CGUIRulerGraphics.h"

#include "Zorvik/DataModel/GUIWidgets/CAxisWalk.h"
#include "Zorvik/DataModel/GUIWidgets/StoreAndRedraw.h"
#include "Zorvik/DataModel/Objects/IConstParamInfo.h"
#include "Zorvik/Graphics/IDrawSurface.h"

#include <algorithm>
#include <cmath>

namespace Zorvik::DataModel::GUIWidgets {

// One paint's labels: the axis's pixels and where the surface was last moved to.
struct CGUIRulerGraphics::CLabelRun {
    int length = 0;
    double scale = 0;
    double moved = 0;
};

CGUIRulerGraphics::CGUIRulerGraphics(Controls::IParamViewerConfig& config) : m_config(config)
{
    m_labelDrawer.SetTransparent(true);
    m_labelDrawer.SetAutoSize(true);
    m_config.GetConfigChangedEvent()->AddListener(&m_redrawCommand);
}

CGUIRulerGraphics::~CGUIRulerGraphics()
{
    // The axis outlives this object, so its event would otherwise keep a pointer to a destroyed
    // command.
    m_config.GetConfigChangedEvent()->RemoveListener(&m_redrawCommand);
}

void CGUIRulerGraphics::SetVertical(bool vertical) { StoreAndRedraw(*this, m_vertical, vertical); }
void CGUIRulerGraphics::SetMargin(int margin) { StoreAndRedraw(*this, m_margin, margin); }
void CGUIRulerGraphics::SetCentered(bool centered) { StoreAndRedraw(*this, m_centered, centered); }

void CGUIRulerGraphics::SetColor(const Graphics::CRGBColor& color)
{
    if (color == m_labelDrawer.GetTextColor())
        return;
    m_labelDrawer.SetTextColor(color);
    Invalidate();
}

void CGUIRulerGraphics::SetFont(const Graphics::IFont& font)
{
    m_labelDrawer.SetFont(font);
    Invalidate();
}

void CGUIRulerGraphics::FitHeightToText()
{
    m_labelDrawer.SetAutoSize(true);
    m_labelDrawer.Measure();
    const int height = m_labelDrawer.GetSize().height;
    // A measured height of 0 leaves the ruler's size as it is.
    if (height != 0)
        SetSize(Core::C2DSize(GetSize().width, height));
}

void CGUIRulerGraphics::DrawLabel(Graphics::IDrawSurface& surface, double position, CLabelRun& run)
{
    // The value is set before the size is read, so that the centring offset belongs to this
    // label's text.
    m_labelParam.SetValue(m_config.PositionToValue(position));
    // Rounds to the nearest pixel, then adds the margin: position 0.25 at scale 99 with margin 5
    // gives trunc(25.25) + 5 = 30.
    const int along = static_cast<int>(std::trunc(position * run.scale + 0.5)) + m_margin;
    const Core::C2DSize label = m_labelDrawer.GetSize();
    if (m_vertical) {
        const int y = run.length - along;
        surface.GetTransform().Translate(0, y - run.moved);
        run.moved = y;
    } else {
        const int x = along - (m_centered ? label.width / 2 : 0);
        // Translations add up, so only the difference is applied: after a label at x 40, one at x
        // 55 moves the surface by 15.
        surface.GetTransform().Translate(x - run.moved, 0);
        run.moved = x;
    }
    m_labelDrawer.Draw(surface);
}

void CGUIRulerGraphics::Draw(Graphics::IDrawSurface& surface)
{
    const Objects::IConstParamInfo* info = m_config.GetParamInfo();
    if (info == nullptr)
        return;
    const Core::C2DSize size = GetSize();
    const double visible = m_config.GetVisiblePositionsCount();
    const double count = visible == -1 ? size.width : visible;
    const double step = 1.0 / (count - 1);
    const double origin = m_config.GetDefaultPosition(false);
    // A count of 1 makes the step infinite; the negated comparison also turns away a count that is
    // not a number.
    if (!(count > 1) || !std::isfinite(step) || !std::isfinite(origin))
        return;
    m_labelParam.GetWritableInfo().CopyFrom(*info);

    CLabelRun run;
    run.length = m_vertical ? size.height : size.width;
    // Pixels between position 0 and position 1: length 110 with margin 5 leaves 110 - 10 - 1 = 99.
    run.scale = run.length - 2.0 * m_margin - 1;
    m_labelDrawer.SetAutoSize(!m_vertical, m_vertical);
    m_labelDrawer.SetSize(size);
    m_labelDrawer.Measure();
    // Undoes the shifts of the labels at the end; no return may come between this and
    // RestoreState.
    surface.SaveState();

    // The origin's label sets the text that shows a changed description, and the height that
    // centres the labels of a vertical ruler.
    m_labelParam.SetValue(m_config.PositionToValue(origin));
    m_textViewer.Update();
    if (m_vertical && m_centered)
        surface.GetTransform().Translate(0, -(m_labelDrawer.GetSize().height / 2));

    // Labels anchored this far beyond the ends are out of sight.
    const double low = -run.length;
    const double high = 2.0 * run.length;
    CAxisWalk up(origin, step, run.scale);
    CAxisWalk down(origin, -step, run.scale);
    const double originPixel = up.PixelOf(origin);
    if (originPixel >= low && originPixel <= high)
        DrawLabel(surface, origin, run);
    // Where labels are closer than a pixel, the origin's pixel is the origin's.
    const bool crowded = step * run.scale < 1;
    // With step 0.001 and scale 100 neighbours lie 0.1 pixel apart, so the walk starts one pixel
    // past the origin's label.
    up.MoveTo(crowded ? std::max(low, originPixel + 1) : low);
    for (; up.IsValid() && up.GetPosition() <= 1 + step / 2 && up.GetPixel() <= high; up.MoveTo(up.GetPixel() + 1))
        DrawLabel(surface, up.GetPosition(), run);
    down.MoveTo(crowded ? std::min(high, originPixel - 1) : high);
    for (; down.IsValid() && down.GetPosition() >= -step / 2 && down.GetPixel() >= low;
         down.MoveTo(down.GetPixel() - 1))
        DrawLabel(surface, down.GetPosition(), run);
    surface.RestoreState();
}

} // namespace Zorvik::DataModel::GUIWidgets
