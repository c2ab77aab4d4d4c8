#pragma once

#include "Zorvik/Graphics/CBitmap.h"

namespace Zorvik::Graphics {

// A shared bitmap that makes its own top-down DIB section of a size and depth. Empty, it
// still knows the depth to use when it gets a size.
class CDIBBitmap : public CSharedBitmap {
public:
    CDIBBitmap(const Core::C2DSize& size, int bitsPerPixel);

    int GetBitsPerPixel() const override;
    // A new section when the size differs and both parts are positive, else an empty bitmap.
    // The old pixels are not copied.
    void SetSize(const Core::C2DSize& size);

private:
    mutable int m_bitsPerPixel;
};

} // namespace Zorvik::Graphics
