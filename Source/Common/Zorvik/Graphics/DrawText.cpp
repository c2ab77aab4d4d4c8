#include "Zorvik/Graphics/DrawText.h"

#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/IDrawFont.h"
#include "Zorvik/Graphics/IDrawSurface.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace Zorvik::Graphics {

Core::C2DSize MeasureText(const char* text, IFont* font, IDrawSurface* surface)
{
    std::unique_ptr<CDIBBitmap> bitmap;
    std::unique_ptr<IDrawSurface> own;
    if (surface == nullptr) {
        bitmap = std::make_unique<CDIBBitmap>(Core::C2DSize(2, 2), 32);
        own.reset(bitmap->CreateDrawSurface());
        surface = own.get();
    }
    if (surface == nullptr)
        return Core::C2DSize(3, 3);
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
    double c = std::fabs(std::cos(radians));
    double s = std::fabs(std::sin(radians));
    return Core::C2DSize(static_cast<int>(c * size.width + s * size.height + 0.5),
                         static_cast<int>(c * size.height + s * size.width + 0.5));
}

Core::C2DSize GetRotatedTextSize(const char* text, const CTextLayout& layout, IFont* font, IDrawSurface* surface)
{
    return TurnTextSize(MeasureText(text, font, surface), layout.angle);
}

Core::C2DSize MeasureWrappedText(const char* text, IFont* font, int widthLimit, bool singleLine)
{
    CDIBBitmap bitmap(Core::C2DSize(2, 2), 32);
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface());
    if (surface == nullptr)
        return Core::C2DSize(3, 3);
    if (font != nullptr)
        surface->GetFont().SetFont(font);
    IDrawFont& drawFont = surface->GetFont();
    auto widthOf = [&drawFont](const std::string& part) {
        double width = 0, height = 0;
        drawFont.GetTextSize(part.c_str(), 1, width, height);
        return width;
    };
    double lineHeight = 0, ignored = 0;
    drawFont.GetTextSize("", 1, ignored, lineHeight);
    // Words are measured one by one and added up, so that a long text costs one measure per
    // word rather than one per word and line.
    const double spaceWidth = widthOf(" ");
    double widest = 0, line = 0;
    int lines = 1;
    bool lineEmpty = true;
    std::string word;
    auto placeWord = [&]() {
        const double width = word.empty() ? 0 : widthOf(word);
        if (!lineEmpty && widthLimit > 0 && line + spaceWidth + width > widthLimit) {
            widest = std::max(widest, line);
            line = 0;
            lineEmpty = true;
            ++lines;
        }
        line += lineEmpty ? width : spaceWidth + width;
        lineEmpty = false;
        word.clear();
    };
    for (const char* c = text != nullptr ? text : ""; *c != '\0'; ++c) {
        if (*c == ' ') {
            placeWord();
        } else if (*c == '\n' && !singleLine) {
            placeWord();
            widest = std::max(widest, line);
            line = 0;
            lineEmpty = true;
            ++lines;
        } else if (*c != '\r') {
            word += *c;
        }
    }
    placeWord();
    widest = std::max(widest, line);
    return Core::C2DSize(static_cast<int>(std::round(widest + 3)), static_cast<int>(std::round(lines * lineHeight + 3)));
}

void DrawTextInRectangle(IDrawSurface& surface, const char* text, const Core::C2DRectangle& rectangle,
                         const CTextLayout& layout)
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
        if (std::fabs(c - s) >= 1e-6) {
            // The unturned box whose turned bounding box is the rectangle.
            innerWidth = (c * width - s * height) / (c * c - s * s);
            innerHeight = (c * height - s * width) / (c * c - s * s);
        } else {
            innerHeight = surface.GetFont().GetTextExtents(text, 1).height;
            innerWidth = height / c - innerHeight;
        }
        double m = std::fmod(layout.angle + 360, 360);
        double originX, originY;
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
        width = innerWidth;
        height = innerHeight;
    }
    CDrawRectangle extents = surface.GetFont().GetTextExtents(text, 1);
    double x = layout.horizontalAlignment == 1 ? (width - extents.width) / 2
        : layout.horizontalAlignment == 2      ? width - extents.width
                                               : 0;
    double y = layout.verticalAlignment == 0 ? 0
        : layout.verticalAlignment == 1      ? (height - extents.height) / 2
                                             : height - extents.height;
    surface.GetPath().Clear();
    surface.GetPath().MoveTo(x - extents.x, y - extents.y);
    surface.WriteText(text);
    surface.RestoreState();
}

} // namespace Zorvik::Graphics
