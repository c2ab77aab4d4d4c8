#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Core/TIValue.h"
#include "Zorvik/Graphics/C2DGraphicsBase.h"
#include "Zorvik/Graphics/CRGBColor.h"
#include "Zorvik/Graphics/CTextLayout.h"

#include <memory>
#include <string>

namespace Zorvik::Graphics {

class IFont;

// A text from a value object, on an optional background, fitted to its width by cutting,
// an ellipsis or abbreviation, and sized to the text when asked.
class CTextDrawer : public C2DGraphicsBase {
public:
    enum EFitMode { kFitNone = 0, kFitTruncate = 1, kFitEllipsis = 2, kFitAbbreviate = 3 };

    // The text value is not owned and must outlive the drawer.
    explicit CTextDrawer(Core::TIConstValue<const char*>& text);
    ~CTextDrawer() override;

    void Draw(IDrawSurface& surface) override;
    bool HitTest(const Core::C2DPoint&) override { return true; }
    // Only without a background: an opaque drawer paints at full strength.
    bool SetOpacity(double opacity) override;
    bool IsTransparent() const override { return m_transparent; }

    void Measure();
    Core::C2DSize GetTextSize(IDrawSurface* surface);
    // The text's size in the font (the drawer's own when null) as the layout lays it out:
    // broken into lines of at most the width limit when the layout asks for word breaks and
    // the limit is positive, else one line (or its own lines when not single line).
    Core::C2DSize MeasureText(int widthLimit, const IFont* font) const;
    // The width in device pixels at which a layout with word breaks breaks the text's lines,
    // when drawn and when sized to its text; 0 (the default) breaks none.
    void SetLineWidthLimit(int widthLimit);
    int GetLineWidthLimit() const { return m_lineWidthLimit; }
    void SetAutoSize(bool autoWidth, bool autoHeight);
    void SetAutoSize(bool autoSize) { SetAutoSize(autoSize, autoSize); }
    void SetTextColor(const CRGBColor& color);
    void SetBackgroundColor(const CRGBColor& color);
    const CRGBColor& GetTextColor() const { return m_textColor; }
    void SetAbbreviationMode(int fitMode);
    int GetAbbreviationMode() const { return m_fitMode; }
    void SetFont(const IFont& font);
    const IFont* GetFont() const { return m_font.get(); }
    void SetTextLayout(const CTextLayout& layout);
    CTextLayout GetTextLayout() const { return m_layout; }
    void SetTransparent(bool transparent);

private:
    bool OnTextChanged();
    // The text as drawn in the drawer's width: cut, with an ellipsis or abbreviated.
    std::string FitText(IDrawSurface& surface, const char* text) const;
    const char* CurrentText() const;

    Core::TIConstValue<const char*>& m_text;
    std::unique_ptr<IFont> m_font;
    CTextLayout m_layout;
    CRGBColor m_textColor;
    CRGBColor m_backgroundColor;
    bool m_transparent = false;
    bool m_autoWidth = true;
    bool m_autoHeight = true;
    int m_fitMode = kFitNone;
    int m_lineWidthLimit = 0;
    Core::TCommand<CTextDrawer> m_changeCommand{this, &CTextDrawer::OnTextChanged};
    double m_opacity = 1.0;
};

} // namespace Zorvik::Graphics
