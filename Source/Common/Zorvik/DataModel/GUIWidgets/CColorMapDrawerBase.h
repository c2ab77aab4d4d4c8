#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Controls/CHSVColorGradient.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"

namespace Zorvik::DataModel::Controls {
class IParamViewerConfig;
}

namespace Zorvik::DataModel::GUIWidgets {

// What the two colour maps share: the low and high colours of their gradient, the sample rate
// along axes without a positions count, the opacity they put into their pixels, and how far
// their zoomed content reaches beyond the area. Opaque and hit everywhere.
class CColorMapDrawerBase : public Graphics::C2DGraphicsBase {
public:
    // The axes and the binding's zoom-changed event are not owned and outlive the drawer.
    CColorMapDrawerBase(const Controls::IParamViewerConfig& xConfig, const Controls::IParamViewerConfig& yConfig,
                        Core::IEventProvider& zoomChanged);
    ~CColorMapDrawerBase() override;

    // Each stores a changed colour for what is drawn next.
    void SetLowColor(const Graphics::CRGBColor& color);
    void SetHighColor(const Graphics::CRGBColor& color);
    void SetSampleRate(float rate) { m_sampleRate = rate; }
    float GetSampleRate() const { return m_sampleRate; }
    // Kept for the skin; the drawing always stretches bilinearly.
    void SetAntiAlias(bool antiAlias) { m_antiAlias = antiAlias; }
    bool IsAntiAliased() const { return m_antiAlias; }

    // How far the zoomed content reaches beyond the area, in pixels (0 unzoomed); the event
    // tells a change of the size or of an axis's zoom.
    double GetXExtraPixels() const;
    double GetYExtraPixels() const;
    Core::IEventProvider* GetExtraPixelsEvent() { return &m_extraPixelsEvent; }

    bool HitTest(const Core::C2DPoint&) override { return true; }
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override { return false; }

protected:
    const Controls::CHSVColorGradient& GetGradient() const { return m_gradient; }
    double GetOpacity() const { return m_opacity; }

private:
    const Controls::IParamViewerConfig& m_xConfig;
    const Controls::IParamViewerConfig& m_yConfig;
    Core::IEventProvider& m_zoomChanged;
    Graphics::CRGBColor m_lowColor;
    Graphics::CRGBColor m_highColor{255, 255, 255};
    Core::CEventProvider m_extraPixelsEvent;
    Core::TCommand<Core::CEventProvider, void> m_extraPixels{&m_extraPixelsEvent, &Core::CEventProvider::Notify};
    float m_sampleRate = 1.0f;
    bool m_antiAlias = false;
    double m_opacity = 1.0;
    Controls::CHSVColorGradient m_gradient;
};

} // namespace Zorvik::DataModel::GUIWidgets
