#pragma once

#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Graphics/CSVGGraphics.h"

namespace Zorvik::Graphics {

// Inline SVG markup of a skin with the attributes of its "svg" element. Whenever the source,
// the scale, a margin or the size changed, the next draw, hit test, opacity offer or
// transparency question builds a whole document from them, sized in unscaled units, and an
// inner CSVGGraphics stretches it back to the graphics' size without the margins.
class CSVGSourceGraphics : public C2DGraphicsBase {
public:
    CSVGSourceGraphics() = default;

    // A null attribute set counts as an empty one.
    void SetSource(const char* markup, const Containers::INamedAttributes* attributes);
    void SetScale(double scale);
    void SetHorizontalMargin(double margin);
    void SetVerticalMargin(double margin);
    // Sizes itself to the document's own size times the scale, plus the margins.
    void FitSizeToImage();

    void SetSize(const Core::C2DSize& size) override;
    void Draw(IDrawSurface& surface) override;
    // The point is handed on without the margins' shift.
    bool HitTest(const Core::C2DPoint& point) override;
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override;

    // The document text as the next build writes it.
    Core::CCharString WriteDocument(bool withSize) const;
    const CSVGGraphics& GetInnerGraphics() const { return m_graphics; }

private:
    void SetDocumentValue(double& stored, double value);
    void BuildDocument(bool withSize);

    Containers::CNamedAttributes m_attributes;
    Core::CCharString m_source;
    CSVGGraphics m_graphics;
    double m_scale = 1.0;
    double m_horizontalMargin = 0;
    double m_verticalMargin = 0;
    bool m_documentDirty = false;
};

} // namespace Zorvik::Graphics
