#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Controls/CParamTextViewer.h"
#include "Zorvik/DataModel/Controls/IParamViewerConfig.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"
#include "Zorvik/Graphics/CTextDrawer.h"

namespace Zorvik::DataModel::GUIWidgets {

// The values of an axis written as labels at its visible positions (one per pixel without a
// positions count), along the width or upward along the height. The texts are those a
// parameter text viewer makes of a private parameter that takes the axis's description, so
// units, formats and value names read as on the parameter's other widgets. Labels are placed
// from the axis's default value outward, up to half a step beyond either end, centred on
// their positions or starting there. A paint draws at most one label per pixel, and none
// anchored farther than the ruler's length beyond either end of it.
class CGUIRulerGraphics : public Graphics::C2DGraphicsBase {
public:
    // The axis is not owned and must outlive the graphics.
    explicit CGUIRulerGraphics(Controls::IParamViewerConfig& config);
    ~CGUIRulerGraphics() override;

    void Draw(Graphics::IDrawSurface& surface) override;
    bool HitTest(const Core::C2DPoint&) override { return true; }
    bool SetOpacity(double opacity) override { return m_labelDrawer.SetOpacity(opacity); }
    bool IsTransparent() const override { return true; }

    void SetVertical(bool vertical);
    bool IsVertical() const { return m_vertical; }
    void SetColor(const Graphics::CRGBColor& color);
    void SetFont(const Graphics::IFont& font);
    // Pixels kept free at both ends of the axis.
    void SetMargin(int margin);
    int GetMargin() const { return m_margin; }
    void SetCentered(bool centered);
    bool IsCentered() const { return m_centered; }
    // Takes the height of the current label text, when it has one.
    void FitHeightToText();

    // The owner sets the labels' layout through the drawer and their format through the viewer.
    Graphics::CTextDrawer& GetLabelDrawer() { return m_labelDrawer; }
    Controls::CParamTextViewer& GetLabelTextViewer() { return m_textViewer; }

private:
    struct CLabelRun;

    void DrawLabel(Graphics::IDrawSurface& surface, double position, CLabelRun& run);
    void OnChanged() { Invalidate(); }

    bool m_vertical = false;
    Controls::IParamViewerConfig& m_config;
    Objects::CCaptureParam m_labelParam;
    int m_margin = 0;
    bool m_centered = true;
    Controls::CParamTextViewer m_textViewer{&m_labelParam};
    Graphics::CTextDrawer m_labelDrawer{m_textViewer};
    Core::TCommand<CGUIRulerGraphics, void> m_redrawCommand{this, &CGUIRulerGraphics::OnChanged};
};

} // namespace Zorvik::DataModel::GUIWidgets
