/*
 * Draws the current text of a value object and keeps the drawer's size in step with it. A new
 * text, font or layout invalidates and then measures, while colours, transparency and the fit mode
 * only invalidate, as they do not enter the measurement. Draw and MeasureText test the same layout
 * flags, so that the size fits the lines drawn.
 */
#include "Zorvik/Graphics/CTextDrawer.h"

#include "Zorvik/Graphics/AbbreviateText.h"
#include "Zorvik/Graphics/DefaultFont.h"
#include "Zorvik/Graphics/DrawShapes.h"
#include "Zorvik/Graphics/DrawText.h"
#include "Zorvik/Graphics/IDrawSurface.h"
#include "Zorvik/Graphics/IFont.h"

#include <algorithm>
#include <cmath>

namespace Zorvik::Graphics {

namespace {

double LineWidthOf(IDrawSurface& surface, const std::string& text)
{
    double width = 0, height = 0;
    surface.GetFont().GetTextSize(text.c_str(), 1, width, height);
    return width;
}

int FittedWidthOf(IDrawSurface& surface, const std::string& text)
{
    // Rounds to the nearest pixel: 50.4 gives 50 and 50.6 gives 51.
    return static_cast<int>(LineWidthOf(surface, text) + 0.5);
}

// Drops the last character whole, never part of one.
void DropLastCharacter(std::string& text)
{
    CTextCharacters characters = SplitCharacters(text.c_str());
    if (!characters.empty())
        text.resize(text.size() - characters.back().size());
}

} // namespace

CTextDrawer::CTextDrawer(Core::TIConstValue<const char*>& text) : m_text(text), m_font(GetDefaultFont().Clone())
{
    // A value without a change event is accepted, but then later text changes do not trigger a new
    // measurement here.
    if (Core::IEventProvider* event = m_text.GetValueChangedEvent())
        event->AddListener(&m_changeCommand);
    Measure();
}

CTextDrawer::~CTextDrawer()
{
    if (Core::IEventProvider* event = m_text.GetValueChangedEvent())
        event->RemoveListener(&m_changeCommand);
}

const char* CTextDrawer::CurrentText() const
{
    const char* text = m_text.GetValue();
    // A null text counts as an empty one, so the drawing and measuring calls get a valid string.
    return text != nullptr ? text : "";
}

bool CTextDrawer::OnTextChanged()
{
    Invalidate();
    Measure();
    return true;
}

bool CTextDrawer::SetOpacity(double opacity)
{
    if (!m_transparent) {
        // An opacity accepted earlier is dropped as well, not just the new one refused.
        m_opacity = 1.0;
        return false;
    }
    m_opacity = opacity;
    return true;
}

// Shortens the text until it fits the drawer's width. With 10 pixels for each character and dot
// and a width of 50, "abcdef" needs 60; the ellipsis mode tries "abcde..." at 80, "abcd..." at 70
// and "abc..." at 60, and stops at "ab..." with 50.
std::string CTextDrawer::FitText(IDrawSurface& surface, const char* text) const
{
    std::string full = text;
    if (m_fitMode == kFitNone)
        return full;
    int available = GetSize().width;
    // The full text is rounded up, so one 50.2 pixels wide counts as 51 and is shortened in a
    // width of 50.
    int needed = static_cast<int>(std::ceil(LineWidthOf(surface, full)));
    std::string candidate = full;
    // The empty check ends the loop when nothing is left to drop; the ellipsis mode then returns
    // the dots alone.
    while (available < needed && !candidate.empty()) {
        switch (m_fitMode) {
        case kFitTruncate:
            DropLastCharacter(candidate);
            needed = FittedWidthOf(surface, candidate);
            break;
        case kFitEllipsis:
            DropLastCharacter(candidate);
            needed = FittedWidthOf(surface, candidate + "...");
            break;
        case kFitAbbreviate: {
            int length = static_cast<int>(SplitCharacters(candidate.c_str()).size());
            // Each pass starts again from the original text and passes one less than the last
            // candidate's character count: after 10 characters it passes 9.
            Core::CCharString abbreviated = AbbreviateText(Core::CCharString(text), length - 1, true);
            candidate = abbreviated.GetString() != nullptr ? abbreviated.GetString() : "";
            needed = FittedWidthOf(surface, candidate);
            break;
        }
        default:
            return full;
        }
    }
    // The loop measures the dots but keeps them out of the candidate, so that the next pass drops
    // a character of the text and not a dot.
    if (candidate != full && m_fitMode == kFitEllipsis)
        candidate += "...";
    return candidate;
}

void CTextDrawer::Draw(IDrawSurface& surface)
{
    Core::C2DSize size = GetSize();
    Core::C2DRectangle area(0, 0, size.width, size.height);
    // Saved so that the colour and font set below do not stay behind for the caller.
    surface.SaveState();
    if (!m_transparent) {
        SetSourceColor(surface, m_backgroundColor, m_opacity);
        FillRectangle(surface, area);
    }
    SetSourceColor(surface, m_textColor, m_opacity);
    surface.GetFont().SetFont(m_font.get());
    // Lines are broken as MeasureText breaks them; only a single line is fitted.
    const bool singleLine = (m_layout.flags & CTextLayout::kSingleLine) != 0;
    const bool wrap = (m_layout.flags & CTextLayout::kWordBreak) != 0 && m_lineWidthLimit > 0;
    // Flags 3 (single line and word break) with a limit of 200 wrap the text; with a limit of 0
    // they give one fitted line.
    if (wrap || !singleLine) {
        DrawTextLinesInRectangle(surface, BreakTextIntoLines(surface, CurrentText(), wrap ? m_lineWidthLimit : 0, singleLine),
                                 area, m_layout);
    } else {
        const std::string text = FitText(surface, CurrentText());
        DrawTextInRectangle(surface, text.c_str(), area, m_layout);
    }
    surface.RestoreState();
}

Core::C2DSize CTextDrawer::GetTextSize(IDrawSurface* surface)
{
    return GetRotatedTextSize(CurrentText(), m_layout, m_font.get(), surface);
}

Core::C2DSize CTextDrawer::MeasureText(int widthLimit, const IFont* font) const
{
    IFont* measuring = const_cast<IFont*>(font != nullptr ? font : m_font.get());
    const bool singleLine = (m_layout.flags & CTextLayout::kSingleLine) != 0;
    const bool wrap = (m_layout.flags & CTextLayout::kWordBreak) != 0 && widthLimit > 0;
    if (!wrap && singleLine)
        return GetRotatedTextSize(CurrentText(), m_layout, measuring, nullptr);
    // The wrapped size is measured without the angle and turned afterwards; the call above gets
    // the angle with the layout.
    return TurnTextSize(MeasureWrappedText(CurrentText(), measuring, wrap ? widthLimit : 0, singleLine), m_layout.angle);
}

void CTextDrawer::Measure()
{
    if (!m_autoWidth && !m_autoHeight)
        return;
    Core::C2DSize measured = MeasureText(m_lineWidthLimit, nullptr);
    Core::C2DSize size = GetSize();
    // A dimension that does not size itself keeps its value: with only the height automatic, a
    // size of 120 by 10 and a measured 80 by 30 give 120 by 30.
    SetSize(Core::C2DSize(m_autoWidth ? measured.width : size.width, m_autoHeight ? measured.height : size.height));
}

void CTextDrawer::SetLineWidthLimit(int widthLimit)
{
    widthLimit = std::max(widthLimit, 0);
    if (widthLimit == m_lineWidthLimit)
        return;
    m_lineWidthLimit = widthLimit;
    // Without word breaks the limit changes neither drawing nor size; it is kept for a later
    // layout that asks for them.
    if ((m_layout.flags & CTextLayout::kWordBreak) == 0)
        return;
    Invalidate();
    Measure();
}

void CTextDrawer::SetAutoSize(bool autoWidth, bool autoHeight)
{
    if (autoWidth == m_autoWidth && autoHeight == m_autoHeight)
        return;
    m_autoWidth = autoWidth;
    m_autoHeight = autoHeight;
    Measure();
}

void CTextDrawer::SetTextColor(const CRGBColor& color)
{
    if (color == m_textColor)
        return;
    m_textColor = color;
    Invalidate();
}

void CTextDrawer::SetBackgroundColor(const CRGBColor& color)
{
    if (color == m_backgroundColor)
        return;
    m_backgroundColor = color;
    Invalidate();
}

void CTextDrawer::SetAbbreviationMode(int fitMode)
{
    if (fitMode == m_fitMode)
        return;
    m_fitMode = fitMode;
    Invalidate();
}

void CTextDrawer::SetFont(const IFont& font)
{
    // The drawer owns a clone, so it does not depend on the caller's font object staying alive.
    m_font.reset(font.Clone());
    Invalidate();
    Measure();
}

void CTextDrawer::SetTextLayout(const CTextLayout& layout)
{
    m_layout = layout;
    Invalidate();
    Measure();
}

void CTextDrawer::SetTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    Invalidate();
}

} // namespace Zorvik::Graphics
