#pragma once

#include "Zorvik/Core/C2DRectangle.h"
#include "Zorvik/Graphics/CDrawRectangle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Zorvik::Graphics {

class IDrawSurface;
class ISharedBitmap;

// One picture of a catalog with its optional hit-test mask; it owns shares of both.
class CImageElement {
public:
    CImageElement(const ISharedBitmap& image, const ISharedBitmap* mask);
    virtual ~CImageElement();
    CImageElement(const CImageElement&) = delete;
    CImageElement& operator=(const CImageElement&) = delete;

    // Shows the image's point (source x, y) at the destination point.
    virtual void DrawPart(IDrawSurface& surface, const CDrawRectangle& source, double destinationX,
                          double destinationY, double opacity);
    virtual void DrawPart(IDrawSurface& surface, const Core::C2DRectangle& source, const Core::C2DPoint& destination,
                          double opacity) = 0;
    virtual void Draw(IDrawSurface& surface, const Core::C2DPoint& destination, double opacity) = 0;
    virtual bool IsTransparent() const = 0;

    ISharedBitmap& GetImage() const { return *m_image; }
    ISharedBitmap* GetMask() const { return m_mask.get(); }

private:
    std::unique_ptr<ISharedBitmap> m_image;
    std::unique_ptr<ISharedBitmap> m_mask;
};

class CNormalImageElement : public CImageElement {
public:
    using CImageElement::CImageElement;
    using CImageElement::DrawPart;
    void DrawPart(IDrawSurface& surface, const Core::C2DRectangle& source, const Core::C2DPoint& destination,
                  double opacity) override;
    void Draw(IDrawSurface& surface, const Core::C2DPoint& destination, double opacity) override;
    bool IsTransparent() const override { return false; }
};

// Drawn with a constant alpha (times the opacity) by the integer-geometry operations.
class CAlphaImageElement : public CImageElement {
public:
    CAlphaImageElement(const ISharedBitmap& image, const ISharedBitmap* mask, std::uint8_t alpha)
        : CImageElement(image, mask), m_alpha(alpha)
    {
    }
    using CImageElement::DrawPart;
    void DrawPart(IDrawSurface& surface, const Core::C2DRectangle& source, const Core::C2DPoint& destination,
                  double opacity) override;
    void Draw(IDrawSurface& surface, const Core::C2DPoint& destination, double opacity) override;
    bool IsTransparent() const override { return true; }

private:
    int AlphaFor(double opacity) const { return static_cast<int>(m_alpha * opacity + 0.5); }

    std::uint8_t m_alpha;
};

// A numbered set of pictures. An index outside the count (negative ones included) or an empty
// entry makes every operation do nothing and give its empty answer.
class CImageCatalog {
public:
    explicit CImageCatalog(int count);
    virtual ~CImageCatalog();
    CImageCatalog(const CImageCatalog&) = delete;
    CImageCatalog& operator=(const CImageCatalog&) = delete;

    int GetCount() const { return static_cast<int>(m_elements.size()); }
    void SetImage(int index, const ISharedBitmap& image, const ISharedBitmap* mask = nullptr);
    void SetAlphaImage(int index, const ISharedBitmap& image, const ISharedBitmap* mask, std::uint8_t alpha);
    Core::C2DSize GetImageSize(int index) const;
    // The largest width and the largest height over all pictures, each taken on its own.
    Core::C2DSize GetLargestImageSize() const;
    // The entry's own holder, or null.
    ISharedBitmap* GetImage(int index) const;
    void DrawPart(int index, IDrawSurface& surface, const CDrawRectangle& source, double destinationX,
                  double destinationY, double opacity) const;
    void DrawPart(int index, IDrawSurface& surface, const Core::C2DRectangle& source,
                  const Core::C2DPoint& destination, double opacity) const;
    // True without an element.
    bool IsTransparent(int index) const;
    bool IsSameImage(int first, int second) const;
    // With a mask: its grey level at the point, over the threshold; without: inside the image.
    bool HitTest(int index, const Core::C2DPoint& point, float threshold, const Core::C2DPoint& origin) const;

protected:
    CImageElement* GetElement(int index) const;

    std::vector<std::unique_ptr<CImageElement>> m_elements;
};

class CDynamicImageCatalog : public CImageCatalog {
public:
    explicit CDynamicImageCatalog(int count = 0) : CImageCatalog(count) {}
    // Drops the elements from the new count on; added entries are empty.
    void SetCount(int count);
};

} // namespace Zorvik::Graphics
