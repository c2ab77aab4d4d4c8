#include "Zorvik/Graphics/CDIBBitmap.h"

#include "Zorvik/Graphics/GdiHelpers.h"

namespace Zorvik::Graphics {

CDIBBitmap::CDIBBitmap(const Core::C2DSize& size, int bitsPerPixel) : m_bitsPerPixel(bitsPerPixel)
{
    Attach(CreateDIBSectionBitmap(size, bitsPerPixel));
}

int CDIBBitmap::GetBitsPerPixel() const
{
    if (GetNativeHandle() != nullptr)
        m_bitsPerPixel = CBitmap::GetBitsPerPixel();
    return m_bitsPerPixel;
}

void CDIBBitmap::SetSize(const Core::C2DSize& size)
{
    if (size == GetSize() && GetNativeHandle() != nullptr)
        return;
    if (size.width > 0 && size.height > 0)
        Attach(CreateDIBSectionBitmap(size, GetBitsPerPixel()));
    else
        Attach(nullptr);
}

} // namespace Zorvik::Graphics
