#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Controls/IParamViewerConfig.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"
#include "Zorvik/Graphics/CRGBColor.h"

namespace Zorvik::DataModel::GUIWidgets {

// Graduation lines of two axes: vertical lines at the visible positions of the x axis,
// horizontal ones at those of the y axis (one position per pixel without a positions count),
// placed from each axis's default value outward with subdivision lines between them, and an
// origin line at the default value: the y one below the horizontal lines, the x one over
// everything. An axis without a description draws nothing. A paint draws only the lines within
// the widget, one per pixel where the positions are closer than that.
class CGridGraphics : public Graphics::C2DGraphicsBase {
public:
    // The axes are not owned and must outlive the graphics.
    CGridGraphics(Controls::IParamViewerConfig& xConfig, Controls::IParamViewerConfig& yConfig);
    ~CGridGraphics() override;

    void Draw(Graphics::IDrawSurface& surface) override;
    bool HitTest(const Core::C2DPoint&) override { return true; }
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override { return true; }

    // Pen styles are kept for the skin; lines are solid whatever the style.
    void SetColor(const Graphics::CRGBColor& color);
    void SetPenStyle(int penStyle);
    void SetLineWidth(double width);
    void SetOriginColor(const Graphics::CRGBColor& color);
    void SetOriginPenStyle(int penStyle);
    void SetOriginLineWidth(double width);
    void SetSubdivColor(const Graphics::CRGBColor& color);
    void SetSubdivPenStyle(int penStyle);
    void SetSubdivLineWidth(double width);
    // Subdivision lines between two main lines; none below 1.
    void SetXSubdivCount(int count);
    int GetXSubdivCount() const { return m_x.subdivCount; }
    void SetYSubdivCount(int count);
    int GetYSubdivCount() const { return m_y.subdivCount; }
    void SetXEnabled(bool enabled);
    void SetYEnabled(bool enabled);

    double GetXExtraPixels() const;
    double GetYExtraPixels() const;
    // Raised when a zoom or the size changed.
    Core::IEventProvider& GetExtraPixelsChangedEvent() { return m_extraPixelsChanged; }

    enum ELineKind { kMain, kOrigin, kSubdiv };

private:
    struct CLineStyle {
        Graphics::CRGBColor color;
        int penStyle = 0;
        double width = 1.0;
    };
    struct CAxis {
        Controls::IParamViewerConfig& config;
        bool enabled = true;
        int subdivCount = 0;
    };
    class CPainter;

    void OnChanged() { Invalidate(); }
    void OnExtraPixelsChanged() { m_extraPixelsChanged.Notify(); }

    CAxis m_x;
    CAxis m_y;
    CLineStyle m_main;
    CLineStyle m_origin;
    CLineStyle m_subdiv;
    Core::CEventProvider m_extraPixelsChanged;
    double m_opacity = 1.0;
    Core::TCommand<CGridGraphics, void> m_changeCommand{this, &CGridGraphics::OnExtraPixelsChanged};
    Core::TCommand<CGridGraphics, void> m_redrawCommand{this, &CGridGraphics::OnChanged};
};

} // namespace Zorvik::DataModel::GUIWidgets
