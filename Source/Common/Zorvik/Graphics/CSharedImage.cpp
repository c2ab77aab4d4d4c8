/*
 * Ties each image object to one share of a counted handle record, taken or created in the
 * constructor and given back in the destructor. Size and depth are read from the handle at each
 * call, not stored.
 */
#include "Zorvik/Graphics/CSharedImage.h"

#include "Zorvik/Graphics/CSharedHandleRecord.h"
#include "Zorvik/Graphics/GdiHelpers.h"

namespace Zorvik::Graphics {

CImage::CImage(CSharedHandleRecord* record) : m_record(record)
{
    m_record->Share();
}

// A new record already counts 1 for this holder; a Share call here would keep the bitmap from
// being deleted.
CImage::CImage(Platform::HBITMAP bitmap) : m_record(CSharedHandleRecord::Create(bitmap)) {}

CImage::~CImage()
{
    m_record->Release();
}

Platform::HBITMAP CImage::GetNativeHandle() const
{
    return static_cast<Platform::HBITMAP>(m_record->GetHandle());
}

Platform::HBITMAP CImage::GetNativeHandle()
{
    return static_cast<Platform::HBITMAP>(m_record->GetHandle());
}

Core::C2DSize CImage::GetSize() const
{
    return GetHBitmapSize(GetNativeHandle());
}

int CImage::GetBitsPerPixel() const
{
    return GetHBitmapBitsPerPixel(GetNativeHandle());
}

ISharedImage* CSharedImage::Share() const
{
    return new CSharedImage(GetRecord());
}

ISharedImage* CSharedImage::Share()
{
    return new CSharedImage(GetRecord());
}

int CSharedImage::GetShareCount() const
{
    return GetRecord()->GetCount();
}

} // namespace Zorvik::Graphics
