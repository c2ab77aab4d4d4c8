#include "Zorvik/Graphics/CBitmap.h"

#include "Platform/Gdi/Gdi.h"
#include "Zorvik/Graphics/BitmapSurfaces.h"
#include "Zorvik/Graphics/CSharedHandleRecord.h"
#include "Zorvik/Graphics/CSharedImage.h"
#include "Zorvik/Graphics/CairoDrawSurface.h"
#include "Zorvik/Graphics/GdiHelpers.h"
#include "Zorvik/Graphics/PixelAccess.h"

#include <cstring>

namespace Zorvik::Graphics {

CBitmap::CBitmap(Platform::HBITMAP bitmap) : m_record(CSharedHandleRecord::Create(bitmap)) {}

CBitmap::CBitmap(CSharedHandleRecord* record) : m_record(record)
{
    m_record->Share();
}

CBitmap::~CBitmap()
{
    m_record->Release();
}

void CBitmap::Attach(Platform::HBITMAP bitmap)
{
    m_record->Release();
    m_record = CSharedHandleRecord::Create(bitmap);
}

Platform::HBITMAP CBitmap::GetNativeHandle() const
{
    return static_cast<Platform::HBITMAP>(m_record->GetHandle());
}

Core::C2DSize CBitmap::GetSize() const
{
    return GetHBitmapSize(GetNativeHandle());
}

int CBitmap::GetBitsPerPixel() const
{
    return GetHBitmapBitsPerPixel(GetNativeHandle());
}

const void* CBitmap::GetBits() const
{
    return GetHBitmapBits(GetNativeHandle());
}

void* CBitmap::GetBits()
{
    return GetHBitmapBits(GetNativeHandle());
}

IDrawSurface* CBitmap::CreateDrawSurface(const IDrawSurface* reference) const
{
    return const_cast<CBitmap*>(this)->CreateDrawSurface(reference);
}

IDrawSurface* CBitmap::CreateDrawSurface(const IDrawSurface*)
{
    return CreateDrawSurfaceOn(CreateBitmapSurfaceWithDC(*this));
}

void CBitmap::Clear()
{
    ClearBitmapRows(*this);
}

ISharedImage* CBitmap::CreateImage() const
{
    return new CSharedImage(m_record);
}

IRGBPixelAccess* CBitmap::CreatePixelAccess() const
{
    return const_cast<CBitmap*>(this)->CreatePixelAccess();
}

IRGBPixelAccess* CBitmap::CreatePixelAccess()
{
    return CreateBitmapPixelAccess(*this, IsHBitmapBottomUp(GetNativeHandle()));
}

ISharedBitmap* CSharedBitmap::Share() const
{
    return new CSharedBitmap(GetRecord());
}

ISharedBitmap* CSharedBitmap::Share()
{
    return new CSharedBitmap(GetRecord());
}

int CSharedBitmap::GetShareCount() const
{
    return GetRecord()->GetCount();
}

} // namespace Zorvik::Graphics
