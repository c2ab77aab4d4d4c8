#include "Zorvik/Graphics/COffscreen.h"

#include "Platform/Gdi/Gdi.h"
#include "Zorvik/Graphics/BitmapSurfaces.h"
#include "Zorvik/Graphics/CSharedHandleRecord.h"
#include "Zorvik/Graphics/GdiHelpers.h"
#include "Zorvik/Graphics/IDrawSurface.h"

namespace Zorvik::Graphics {

COffscreen::COffscreen() : m_record(CSharedHandleRecord::Create(nullptr)) {}

COffscreen::~COffscreen()
{
    m_record->Release();
}

void COffscreen::Attach(Platform::HBITMAP bitmap)
{
    m_record->Release();
    m_record = CSharedHandleRecord::Create(bitmap);
}

Platform::HBITMAP COffscreen::GetNativeHandle() const
{
    return static_cast<Platform::HBITMAP>(m_record->GetHandle());
}

Platform::HBITMAP COffscreen::GetNativeHandle()
{
    return static_cast<Platform::HBITMAP>(m_record->GetHandle());
}

Core::C2DSize COffscreen::GetSize() const
{
    return GetHBitmapSize(GetNativeHandle());
}

IDrawSurface* COffscreen::CreateDrawSurface(const IDrawSurface* reference) const
{
    return const_cast<COffscreen*>(this)->CreateDrawSurface(reference);
}

IDrawSurface* COffscreen::CreateDrawSurface(const IDrawSurface*)
{
    if (GetNativeHandle() == nullptr)
        return nullptr;
    return CreateDrawSurfaceOn(CreateHBitmapSurface(GetNativeHandle()));
}

CDDBOffscreen::CDDBOffscreen(const Core::C2DSize& size, const IDrawSurface* reference)
{
    if (size.width == 0 || size.height == 0)
        return;
    Platform::HDC dc = nullptr;
    if (reference != nullptr)
        dc = static_cast<Platform::HDC>(const_cast<void*>(reference->GetInterface(IDrawSurface::DeviceContextGUID)));
    bool screen = dc == nullptr;
    if (screen)
        dc = Platform::GetDC(nullptr);
    Attach(Platform::CreateCompatibleBitmap(dc, size.width, size.height));
    if (screen)
        Platform::ReleaseDC(nullptr, dc);
}

} // namespace Zorvik::Graphics
