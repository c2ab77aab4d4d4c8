#include "Platform/Gdi/CGdiBitmap.h"
#include "Platform/Gdi/CGdiCursor.h"
#include "Platform/Gdi/CGdiDeviceContext.h"
#include "Platform/Gdi/CGdiRegion.h"
#include "Platform/Gdi/Gdi.h"
#include "Platform/Gdi/GdiInternals.h"

#include <cstring>
#include <utility>

namespace Platform {

namespace {

CGdiObjectTable& GdiObjects()
{
    return CGdiObjectTable::GetInstance();
}

int PaletteSizeOf(const BITMAPINFOHEADER& header)
{
    if (header.biBitCount > 8)
        return 0;
    int full = 1 << header.biBitCount;
    return header.biClrUsed != 0 && static_cast<int>(header.biClrUsed) < full ? static_cast<int>(header.biClrUsed) : full;
}

int GetBitmapObject(CGdiBitmap& bitmap, int size, void* buffer)
{
    BITMAP record;
    record.bmWidth = bitmap.GetWidth();
    record.bmHeight = bitmap.GetHeight();
    record.bmWidthBytes = bitmap.GetStride();
    record.bmPlanes = 1;
    record.bmBitsPixel = static_cast<WORD>(bitmap.GetBitsPerPixel());
    record.bmBits = bitmap.IsDeviceIndependent() ? bitmap.GetBits() : nullptr;
    if (buffer == nullptr)
        return bitmap.IsDeviceIndependent() ? static_cast<int>(sizeof(DIBSECTION)) : static_cast<int>(sizeof(BITMAP));
    if (size >= static_cast<int>(sizeof(DIBSECTION)) && bitmap.IsDeviceIndependent()) {
        DIBSECTION section;
        section.dsBm = record;
        section.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
        section.dsBmih.biWidth = bitmap.GetWidth();
        section.dsBmih.biHeight = bitmap.IsTopDown() ? -bitmap.GetHeight() : bitmap.GetHeight();
        section.dsBmih.biPlanes = 1;
        section.dsBmih.biBitCount = static_cast<WORD>(bitmap.GetBitsPerPixel());
        section.dsBmih.biCompression = BI_RGB;
        section.dsBmih.biSizeImage = static_cast<DWORD>(bitmap.GetStride() * bitmap.GetHeight());
        section.dsBmih.biClrUsed = static_cast<DWORD>(bitmap.GetPalette().size());
        std::memcpy(buffer, &section, sizeof(section));
        return static_cast<int>(sizeof(DIBSECTION));
    }
    if (size < static_cast<int>(sizeof(BITMAP)))
        return 0;
    std::memcpy(buffer, &record, sizeof(record));
    return static_cast<int>(sizeof(BITMAP));
}

} // namespace

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE, DWORD)
{
    if (bits != nullptr)
        *bits = nullptr;
    if (info == nullptr || info->bmiHeader.biCompression != BI_RGB || info->bmiHeader.biHeight == 0)
        return nullptr;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    bool topDown = header.biHeight < 0;
    int height = topDown ? -header.biHeight : header.biHeight;
    if (header.biHeight == -0x7FFFFFFF - 1)
        return nullptr;
    std::unique_ptr<CGdiBitmap> bitmap = CGdiBitmap::Create(header.biWidth, height, header.biBitCount, topDown, true);
    if (bitmap == nullptr)
        return nullptr;
    int paletteSize = PaletteSizeOf(header);
    bitmap->GetPalette().assign(info->bmiColors, info->bmiColors + paletteSize);
    if (bits != nullptr)
        *bits = bitmap->GetBits();
    return static_cast<HBITMAP>(GdiObjects().Add(std::move(bitmap)));
}

std::shared_ptr<CBitmapRows> ShareBitmapRows(HBITMAP bitmap)
{
    auto* found = GdiObjects().FindAs<CGdiBitmap>(bitmap);
    if (found == nullptr || found->GetBitsPerPixel() != 32 || !found->IsTopDown() || !found->IsDeviceIndependent())
        return nullptr;
    return found->GetRows();
}

HBITMAP CreateDIBSectionOverRows(int width, int height, std::shared_ptr<CBitmapRows> rows)
{
    std::unique_ptr<CGdiBitmap> bitmap = CGdiBitmap::CreateOverRows(width, height, std::move(rows));
    if (bitmap == nullptr)
        return nullptr;
    return static_cast<HBITMAP>(GdiObjects().Add(std::move(bitmap)));
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height)
{
    std::unique_ptr<CGdiBitmap> bitmap = CGdiBitmap::Create(width, height, 32, true, false);
    if (bitmap == nullptr)
        return nullptr;
    return static_cast<HBITMAP>(GdiObjects().Add(std::move(bitmap)));
}

int GetObject(HGDIOBJ object, int size, void* buffer)
{
    CGdiObject* found = GdiObjects().Find(object);
    if (found == nullptr)
        return 0;
    if (auto* bitmap = dynamic_cast<CGdiBitmap*>(found))
        return GetBitmapObject(*bitmap, size, buffer);
    if (found->GetType() == OBJ_FONT)
        return GetFontObject(object, size, buffer);
    return 0;
}

void InitializeDrawingObjects()
{
    GdiObjects();
}

UINT GetObjectType(HGDIOBJ object)
{
    CGdiObject* found = GdiObjects().Find(object);
    if (found == nullptr)
        return 0;
    if (auto* dc = dynamic_cast<CGdiDeviceContext*>(found))
        return dc->IsMemory() ? OBJ_MEMDC : OBJ_DC;
    return found->GetType();
}

bool DeleteObject(HGDIOBJ object)
{
    CGdiObject* found = GdiObjects().Find(object);
    if (found == nullptr || found->GetType() == OBJ_DC || found->GetType() == cursorObjectType)
        return false;
    if (found->IsStock())
        return true;
    if (auto* bitmap = dynamic_cast<CGdiBitmap*>(found); bitmap != nullptr && bitmap->GetSelectedInto() != nullptr)
        return false;
    GdiObjects().Remove(object);
    return true;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    auto* context = GdiObjects().FindAs<CGdiDeviceContext>(dc);
    CGdiObject* found = GdiObjects().Find(object);
    if (context == nullptr || found == nullptr)
        return nullptr;
    if (found->GetType() == OBJ_REGION) {
        int kind = SelectClipRgn(dc, static_cast<HRGN>(object));
        return reinterpret_cast<HGDIOBJ>(static_cast<LONG_PTR>(kind));
    }
    if (found->GetType() == OBJ_FONT) {
        HFONT previous = context->m_font;
        context->m_font = static_cast<HFONT>(object);
        return previous;
    }
    auto* bitmap = dynamic_cast<CGdiBitmap*>(found);
    if (bitmap == nullptr || !context->IsMemory())
        return nullptr;
    if (context->m_bitmap == object)
        return object;
    if (bitmap->GetSelectedInto() != nullptr)
        return nullptr;
    HBITMAP previous = context->m_bitmap;
    if (auto* old = GdiObjects().FindAs<CGdiBitmap>(previous)) {
        old->ReleaseShadow();
        old->SetSelectedInto(nullptr);
    }
    // The stock bitmap may sit in many contexts at once.
    if (!bitmap->IsStock())
        bitmap->SetSelectedInto(dc);
    context->m_bitmap = static_cast<HBITMAP>(object);
    return previous;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type)
{
    auto* context = GdiObjects().FindAs<CGdiDeviceContext>(dc);
    if (context == nullptr)
        return nullptr;
    if (type == OBJ_BITMAP)
        return context->m_bitmap;
    if (type == OBJ_FONT)
        return context->m_font != nullptr ? context->m_font : GetStockObject(DEFAULT_GUI_FONT);
    return nullptr;
}

HBITMAP GetDefaultBitmap()
{
    static HBITMAP bitmap = [] {
        std::unique_ptr<CGdiBitmap> created = CGdiBitmap::Create(1, 1, 1, true, false);
        created->MakeStock();
        return static_cast<HBITMAP>(CGdiObjectTable::GetInstance().Add(std::move(created)));
    }();
    return bitmap;
}

} // namespace Platform
