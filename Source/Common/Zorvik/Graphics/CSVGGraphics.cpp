#include "Zorvik/Graphics/CSVGGraphics.h"

#include "Zorvik/Graphics/DrawBitmaps.h"
#include "Zorvik/Graphics/IDrawSurface.h"
#include "Zorvik/Graphics/IDrawTransform.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace Zorvik::Graphics {

int RoundToPixels(double value)
{
    double rounded = std::round(value);
    if (!(rounded > std::numeric_limits<int>::min()))
        return std::isnan(rounded) ? 0 : std::numeric_limits<int>::min();
    return rounded < std::numeric_limits<int>::max() ? static_cast<int>(rounded) : std::numeric_limits<int>::max();
}

CSVGGraphics::CSVGGraphics() : m_cache(Core::C2DSize(0, 0), 32) {}

void CSVGGraphics::SetImage(IConstSVGImage* image)
{
    m_image.reset(image);
    m_cacheDirty = true;
    Invalidate();
}

void CSVGGraphics::SizeToImage()
{
    if (m_image == nullptr) {
        SetSize(Core::C2DSize(0, 0));
        return;
    }
    SetSize(Core::C2DSize(RoundToPixels(m_image->GetWidth()), RoundToPixels(m_image->GetHeight())));
}

void CSVGGraphics::ScaleToSize(IDrawSurface& surface) const
{
    double width = m_image->GetWidth();
    double height = m_image->GetHeight();
    if (width > 0 && height > 0)
        surface.GetTransform().Scale(GetSize().width / width, GetSize().height / height);
}

void CSVGGraphics::Draw(IDrawSurface& surface)
{
    if (m_image == nullptr)
        return;
    ScaleToSize(surface);
    m_image->Draw(surface);
}

bool CSVGGraphics::HitTest(const Core::C2DPoint& point)
{
    UpdateCache();
    Core::C2DSize size = GetSize();
    if (point.x < 0 || point.y < 0 || point.x >= size.width || point.y >= size.height)
        return false;
    CRGBColor color = GetBitmapPixel(m_cache, point);
    return ((color.red + 2 * color.green + color.blue) >> 2) / 255.0 > 0.2;
}

bool CSVGGraphics::IsTransparent() const
{
    UpdateCache();
    return m_transparent;
}

void CSVGGraphics::UpdateCache() const
{
    if (!m_cacheDirty && m_cache.GetSize() == GetSize())
        return;
    m_cache.SetSize(GetSize());
    m_cache.Clear();
    std::unique_ptr<IDrawSurface> surface(m_cache.CreateDrawSurface());
    if (surface == nullptr) {
        // Nothing of a graphics without pixels can hide what lies behind it.
        m_transparent = true;
        return;
    }
    if (m_image != nullptr) {
        ScaleToSize(*surface);
        m_image->Draw(*surface);
    }
    m_cacheDirty = false;
    surface.reset();
    const auto* pixels = static_cast<const std::uint8_t*>(m_cache.GetBits());
    std::size_t count = static_cast<std::size_t>(m_cache.GetSize().width) * static_cast<std::size_t>(m_cache.GetSize().height);
    m_transparent = pixels == nullptr || count == 0;
    for (std::size_t i = 0; i < count && !m_transparent; ++i)
        m_transparent = pixels[4 * i + 3] != 255;
}

} // namespace Zorvik::Graphics
