#pragma once

#include "Zorvik/Core/C2DRectangle.h"
#include "Zorvik/Graphics/CTextLayout.h"

#include <string>
#include <vector>

// Measuring texts and writing them into rectangles. These keep the caller's transformation,
// clip and source.
namespace Zorvik::Graphics {

class IDrawSurface;
class IFont;

// The text's line size in the font (the surface's own when null) plus three pixels each way,
// rounded. Without a surface a small one of its own measures.
Core::C2DSize MeasureText(const char* text, IFont* font, IDrawSurface* surface);
// The measured size turned by the layout's angle.
Core::C2DSize GetRotatedTextSize(const char* text, const CTextLayout& layout, IFont* font, IDrawSurface* surface);
// The size of a text broken into lines: at its line feeds unless single line, and between
// words wherever a line would pass the width limit (a word longer than the limit keeps a line
// of its own). The widest line and the lines' height, plus three pixels each way.
Core::C2DSize MeasureWrappedText(const char* text, IFont* font, int widthLimit, bool singleLine);
// The lines MeasureWrappedText measures, broken in the surface's font.
std::vector<std::string> BreakTextIntoLines(IDrawSurface& surface, const char* text, int widthLimit, bool singleLine);
// A size turned by an angle in degrees, as the turned text's bounding box.
Core::C2DSize TurnTextSize(const Core::C2DSize& size, double angle);
// One line with the surface's font and source, aligned and turned as the layout says; a text
// too wide is neither cut nor wrapped.
void DrawTextInRectangle(IDrawSurface& surface, const char* text, const Core::C2DRectangle& rectangle,
                         const CTextLayout& layout);
// Lines one under the other, each aligned as DrawTextInRectangle aligns its line, the block of
// lines aligned and turned as one; nothing for no lines.
void DrawTextLinesInRectangle(IDrawSurface& surface, const std::vector<std::string>& lines,
                              const Core::C2DRectangle& rectangle, const CTextLayout& layout);

} // namespace Zorvik::Graphics
