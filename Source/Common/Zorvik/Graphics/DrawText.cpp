/*
 * Measures texts, breaks them into lines and writes them, turned or not, into rectangles.
 * Measuring without a caller's surface goes through one surface shared by the process and guarded
 * by a mutex. MeasureWrappedText and BreakTextIntoLines share one breaking routine, so with the
 * same font and limit the measured size fits the lines later drawn. Single texts and lists of
 * lines likewise share one drawing routine, a single text being a list of one.
 */
#include "Zorvik/Graphics/DrawText.h"

#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/IDrawFont.h"
#include "Zorvik/Graphics/IDrawSurface.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>
#include <string>
#include <vector>

namespace Zorvik::Graphics {

namespace {

// The surface that measures texts given none: making a bitmap and a drawing context for each
// measure cost more than the measure. Measures of several threads take turns; each leaves the
// surface's state as it found it.
struct CMeasuringSurface {
    CMeasuringSurface() : bitmap(Core::C2DSize(2, 2), 32), surface(bitmap.CreateDrawSurface()) {}

    std::mutex mutex;
    // Declared before the surface that is made from it, so the bitmap is built first and destroyed
    // last.
    CDIBBitmap bitmap;
    std::unique_ptr<IDrawSurface> surface;
};

CMeasuringSurface& MeasuringSurface()
{
    // Built by the first caller, with other threads waiting until it is ready.
    static CMeasuringSurface measuring;
    return measuring;
}

} // namespace

Core::C2DSize MeasureText(const char* text, IFont* font, IDrawSurface* surface)
{
    if (surface == nullptr) {
        CMeasuringSurface& measuring = MeasuringSurface();
        const std::lock_guard lock(measuring.mutex);
        // The inner call gets a surface and so passes this branch by; the mutex is not locked a
        // second time. The 3 by 3 answer is what a text of no size would measure.
        return measuring.surface != nullptr ? MeasureText(text, font, measuring.surface.get()) : Core::C2DSize(3, 3);
    }
    // Saved before the font is set, so that restoring also brings back the surface's own font.
    surface->SaveState();
    if (font != nullptr)
        surface->GetFont().SetFont(font);
    double width = 0, height = 0;
    surface->GetFont().GetTextSize(text, 1, width, height);
    surface->RestoreState();
    return Core::C2DSize(static_cast<int>(std::round(width + 3)), static_cast<int>(std::round(height + 3)));
}

Core::C2DSize TurnTextSize(const Core::C2DSize& size, double angle)
{
    if (angle == 0)
        return size;
    float radians = static_cast<float>(angle * std::numbers::pi / 180.0);
    // Absolute values make the bounding box right in every quadrant: 100 by 20 turned by 90
    // degrees, or by 270, gives 20 by 100.
    double c = std::fabs(std::cos(radians));
    double s = std::fabs(std::sin(radians));
    return Core::C2DSize(static_cast<int>(c * size.width + s * size.height + 0.5),
                         static_cast<int>(c * size.height + s * size.width + 0.5));
}

Core::C2DSize GetRotatedTextSize(const char* text, const CTextLayout& layout, IFont* font, IDrawSurface* surface)
{
    return TurnTextSize(MeasureText(text, font, surface), layout.angle);
}

namespace {

// Breaks the text as MeasureWrappedText says, into the lines given, and answers the widest
// line's width. Words are measured one by one and added up, so that a long text costs one
// measure per word rather than one per word and line.
double BreakLines(IDrawFont& font, const char* text, int widthLimit, bool singleLine, std::vector<std::string>& lines)
{
    auto widthOf = [&font](const std::string& part) {
        double width = 0, height = 0;
        font.GetTextSize(part.c_str(), 1, width, height);
        return width;
    };
    const double spaceWidth = widthOf(" ");
    double widest = 0, line = 0;
    // Tells a line without any word yet from one holding an empty word. A leading space places an
    // empty word, so the next word still gets its space, and runs of spaces within a line are
    // kept.
    bool lineEmpty = true;
    lines.assign(1, std::string());
    std::string word;
    auto newLine = [&]() {
        widest = std::max(widest, line);
        line = 0;
        lineEmpty = true;
        lines.emplace_back();
    };
    auto placeWord = [&]() {
        const double width = word.empty() ? 0 : widthOf(word);
        // With a limit of 100, a line of 60, a space of 5 and a word of 40 make 105, so the word
        // starts a new line and the space between is dropped. The first word of a line never
        // breaks, and a limit of 0 or less turns wrapping off.
        if (!lineEmpty && widthLimit > 0 && line + spaceWidth + width > widthLimit)
            newLine();
        if (!lineEmpty)
            lines.back() += ' ';
        lines.back() += word;
        line += lineEmpty ? width : spaceWidth + width;
        lineEmpty = false;
        word.clear();
    };
    for (const char* c = text != nullptr ? text : ""; *c != '\0'; ++c) {
        if (*c == ' ') {
            placeWord();
        } else if (*c == '\n' && !singleLine) {
            // The pending word belongs to the line that ends here. An empty line survives as an
            // empty string: "a", two line feeds and "b" give three lines.
            placeWord();
            newLine();
        } else if (*c != '\r') {
            // In single line mode a line feed comes here too and stays in the word; carriage
            // returns are dropped in both modes.
            word += *c;
        }
    }
    // No space follows the last word. For an empty or null text this leaves one empty line, so
    // there is always at least one.
    placeWord();
    return std::max(widest, line);
}

// The lines one under the other in the rectangle, each aligned on its own, the block aligned
// and turned as the layout says.
void DrawLinesInRectangle(IDrawSurface& surface, const char* const* lines, std::size_t count,
                          const Core::C2DRectangle& rectangle, const CTextLayout& layout)
{
    surface.SaveState();
    surface.GetTransform().Translate(rectangle.x, rectangle.y);
    double width = rectangle.width;
    double height = rectangle.height;
    if (layout.angle != 0) {
        double radians = layout.angle * std::numbers::pi / 180.0;
        double c = std::fabs(std::cos(radians));
        double s = std::fabs(std::sin(radians));
        double innerWidth, innerHeight;
        // Solves width = c * w + s * h and height = s * w + c * h for w and h. At 90 degrees a
        // rectangle of 20 by 100 gives an inner box of 100 by 20. Near 45 degrees and its like, c
        // equals s and the divisor vanishes.
        if (std::fabs(c - s) >= 1e-6) {
            // The unturned box whose turned bounding box is the rectangle.
            innerWidth = (c * width - s * height) / (c * c - s * s);
            innerHeight = (c * height - s * width) / (c * c - s * s);
        } else {
            // Here the two equations are one and the same, so the inner height is taken from the
            // lines themselves and the width follows from height = c * (w + h).
            innerHeight = surface.GetFont().GetTextExtents(lines[0], 1).height * static_cast<double>(count);
            innerWidth = height / c - innerHeight;
        }
        // Adding 360 first brings angles down to -360 into 0..360: -90 becomes 270.
        double m = std::fmod(layout.angle + 360, 360);
        double originX, originY;
        // Each quadrant places the inner box's top left corner so that the turned box fills the
        // rectangle. At 90 degrees it lies at the bottom left, and the text runs upwards from
        // there.
        if (m <= 90) {
            originX = 0;
            originY = s * innerWidth;
        } else if (m <= 180) {
            originX = c * innerWidth;
            originY = height;
        } else if (m <= 270) {
            originX = width;
            originY = height - s * innerWidth;
        } else {
            originX = width - c * innerWidth;
            originY = 0;
        }
        surface.GetTransform().Translate(originX, originY);
        surface.GetTransform().Rotate(-layout.angle);
        // From here on alignment works in the inner box's own, unturned coordinates.
        width = innerWidth;
        height = innerHeight;
    }
    // Mode 1 gives every line of the font one height and its baseline at -y.
    double top = 0;
    for (std::size_t index = 0; index < count; ++index) {
        const CDrawRectangle extents = surface.GetFont().GetTextExtents(lines[index], 1);
        // The first line's height settles the block's top once: three lines of 20 centred in 100
        // start at 20.
        if (index == 0) {
            const double block = extents.height * static_cast<double>(count);
            top = layout.verticalAlignment == 0 ? 0 : layout.verticalAlignment == 1 ? (height - block) / 2 : height - block;
        }
        const double x = layout.horizontalAlignment == 1 ? (width - extents.width) / 2
            : layout.horizontalAlignment == 2            ? width - extents.width
                                                         : 0;
        surface.GetPath().Clear();
        // Taking off the extents' offsets turns the wanted top left corner into the pen position:
        // top 20, second line, height 20 and y -15 put the baseline at 55.
        surface.GetPath().MoveTo(x - extents.x, top + extents.height * static_cast<double>(index) - extents.y);
        surface.WriteText(lines[index]);
    }
    surface.RestoreState();
}

} // namespace

Core::C2DSize MeasureWrappedText(const char* text, IFont* font, int widthLimit, bool singleLine)
{
    CMeasuringSurface& measuring = MeasuringSurface();
    // Held to the end, since the shared surface carries this call's font while the words are
    // measured.
    const std::lock_guard lock(measuring.mutex);
    IDrawSurface* surface = measuring.surface.get();
    if (surface == nullptr)
        return Core::C2DSize(3, 3);
    surface->SaveState();
    if (font != nullptr)
        surface->GetFont().SetFont(font);
    double lineHeight = 0, ignored = 0;
    surface->GetFont().GetTextSize("", 1, ignored, lineHeight);
    std::vector<std::string> lines;
    const double widest = BreakLines(surface->GetFont(), text, widthLimit, singleLine, lines);
    surface->RestoreState();
    return Core::C2DSize(static_cast<int>(std::round(widest + 3)),
                         static_cast<int>(std::round(static_cast<double>(lines.size()) * lineHeight + 3)));
}

std::vector<std::string> BreakTextIntoLines(IDrawSurface& surface, const char* text, int widthLimit, bool singleLine)
{
    std::vector<std::string> lines;
    BreakLines(surface.GetFont(), text, widthLimit, singleLine, lines);
    return lines;
}

void DrawTextInRectangle(IDrawSurface& surface, const char* text, const Core::C2DRectangle& rectangle,
                         const CTextLayout& layout)
{
    DrawLinesInRectangle(surface, &text, 1, rectangle, layout);
}

void DrawTextLinesInRectangle(IDrawSurface& surface, const std::vector<std::string>& lines,
                              const Core::C2DRectangle& rectangle, const CTextLayout& layout)
{
    // The drawing routine may read the first line before its loop, so it needs at least one.
    if (lines.empty())
        return;
    // The pointers refer to the caller's strings, which outlive the drawing.
    std::vector<const char*> texts;
    texts.reserve(lines.size());
    for (const std::string& line : lines)
        texts.push_back(line.c_str());
    DrawLinesInRectangle(surface, texts.data(), texts.size(), rectangle, layout);
}

} // namespace Zorvik::Graphics
