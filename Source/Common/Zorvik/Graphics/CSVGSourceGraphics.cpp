#include "Zorvik/Graphics/CSVGSourceGraphics.h"

#include "Zorvik/Graphics/IDrawSurface.h"
#include "Zorvik/Graphics/IDrawTransform.h"
#include "Zorvik/Graphics/SVGImages.h"
#include "Zorvik/Serialization/TextEncoders.h"

#include <charconv>
#include <cmath>
#include <memory>

namespace Zorvik::Graphics {

namespace {

// "%f" of the classic locale, whatever locale the host set: six decimals, "." as the point.
void AppendSvgNumber(Core::CCharString& text, double value)
{
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::fixed, 6);
    *result.ptr = '\0';
    text.Append(buffer);
}

void AppendSvgAttribute(Core::CCharString& text, const char* name, const char* value)
{
    std::unique_ptr<char[]> escaped(Serialization::EscapeXmlText(value));
    text.Append(" ");
    text.Append(name);
    text.Append("=\"");
    text.Append(escaped.get());
    text.Append("\"");
}

// A side of the graphics without its two margins, as the inner graphics gets it.
int InnerSide(int side, double margin)
{
    double inner = side - 2 * margin;
    return inner >= 1 ? RoundToPixels(std::trunc(inner)) : 0;
}

} // namespace

void CSVGSourceGraphics::SetSource(const char* markup, const Containers::INamedAttributes* attributes)
{
    m_source = markup;
    m_attributes.RemoveAllAttributes();
    if (attributes != nullptr)
        m_attributes = *attributes;
    m_documentDirty = true;
    Invalidate();
}

void CSVGSourceGraphics::SetDocumentValue(double& stored, double value)
{
    if (value == stored)
        return;
    stored = value;
    m_documentDirty = true;
    Invalidate();
}

void CSVGSourceGraphics::SetScale(double scale)
{
    SetDocumentValue(m_scale, scale);
}

void CSVGSourceGraphics::SetHorizontalMargin(double margin)
{
    SetDocumentValue(m_horizontalMargin, margin);
}

void CSVGSourceGraphics::SetVerticalMargin(double margin)
{
    SetDocumentValue(m_verticalMargin, margin);
}

void CSVGSourceGraphics::FitSizeToImage()
{
    BuildDocument(false);
    m_graphics.SizeToImage();
    Core::C2DSize inner = m_graphics.GetSize();
    SetSize(Core::C2DSize(RoundToPixels(std::trunc(2 * m_horizontalMargin + RoundToPixels(inner.width * m_scale))),
                          RoundToPixels(std::trunc(2 * m_verticalMargin + RoundToPixels(inner.height * m_scale)))));
}

void CSVGSourceGraphics::SetSize(const Core::C2DSize& size)
{
    bool changed = !(size == GetSize());
    if (changed) {
        m_graphics.SetSize(Core::C2DSize(InnerSide(size.width, m_horizontalMargin), InnerSide(size.height, m_verticalMargin)));
        m_documentDirty = true;
    }
    C2DGraphicsBase::SetSize(size);
    if (changed)
        Invalidate();
}

void CSVGSourceGraphics::Draw(IDrawSurface& surface)
{
    BuildDocument(true);
    surface.GetTransform().Translate(m_horizontalMargin, m_verticalMargin);
    m_graphics.Draw(surface);
}

bool CSVGSourceGraphics::HitTest(const Core::C2DPoint& point)
{
    BuildDocument(true);
    return m_graphics.HitTest(point);
}

bool CSVGSourceGraphics::SetOpacity(double opacity)
{
    BuildDocument(true);
    return m_graphics.SetOpacity(opacity);
}

bool CSVGSourceGraphics::IsTransparent() const
{
    const_cast<CSVGSourceGraphics*>(this)->BuildDocument(true);
    return m_graphics.IsTransparent();
}

Core::CCharString CSVGSourceGraphics::WriteDocument(bool withSize) const
{
    Core::CCharString text("<svg");
    std::unique_ptr<Containers::IConstValueIterator<const char*>> names(m_attributes.BuildNamesIterator());
    std::unique_ptr<Containers::IConstValueIterator<const char*>> values(m_attributes.BuildValuesIterator());
    names->MoveToBegin();
    values->MoveToBegin();
    for (; !names->IsAtEnd() && !values->IsAtEnd(); names->MoveNext(), values->MoveNext())
        AppendSvgAttribute(text, names->GetValue(), values->GetValue());
    if (withSize) {
        // Unscaled units; a scale that is not positive leaves nothing to lay out.
        double width = 0;
        double height = 0;
        if (m_scale > 0) {
            width = RoundToPixels(GetSize().width / m_scale) - 2 * m_horizontalMargin / m_scale;
            height = RoundToPixels(GetSize().height / m_scale) - 2 * m_verticalMargin / m_scale;
        }
        text.Append(" width=\"");
        AppendSvgNumber(text, width);
        text.Append("\" height=\"");
        AppendSvgNumber(text, height);
        text.Append("\"");
        const char* viewBox = m_attributes.GetAttribute("viewBox");
        if (viewBox == nullptr || *viewBox == '\0') {
            // The space before the name keeps the document well-formed.
            text.Append(" viewBox=\"0 0 ");
            AppendSvgNumber(text, width);
            text.Append(" ");
            AppendSvgNumber(text, height);
            text.Append("\"");
        }
    }
    text.Append(">\n");
    text.Append(m_source);
    text.Append("</svg>\n");
    return text;
}

void CSVGSourceGraphics::BuildDocument(bool withSize)
{
    if (!m_documentDirty)
        return;
    m_graphics.SetImage(CreateSVGImageFromText(WriteDocument(withSize).GetString()));
    m_documentDirty = false;
}

} // namespace Zorvik::Graphics
