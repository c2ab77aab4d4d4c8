/*
 * Builds cairo surfaces and contexts over pixels that GDI or a bitmap object holds. Top-down rows
 * of 1 or 32 bits per pixel are wrapped in place as an image surface; most other cases go through
 * a device context. What a surface depends on, such as a memory device context or a share of the
 * bitmap, is attached to it as user data and released with it. The lookups at the end go the other
 * way, from a context or surface to its device context or bitmap.
 */
#include "Zorvik/Graphics/BitmapSurfaces.h"

#include "Platform/Gdi/Gdi.h"
#include "Platform/Gdi/GdiCairo.h"
#include "Zorvik/Graphics/CBitmapAdapter.h"
#include "Zorvik/Graphics/CCairoBitmap.h"
#include "Zorvik/Graphics/CairoDrawSurface.h"
#include "Zorvik/Graphics/DCClipping.h"
#include "Zorvik/Graphics/GdiHelpers.h"

namespace Zorvik::Graphics {

namespace {

// Cairo tells user data apart by the address of the key, not its content, so three separate
// objects let the three entries coexist on one surface.
const cairo_user_data_key_t memoryDCRecordKey{};
const cairo_user_data_key_t attachedDCKey{};
const cairo_user_data_key_t bitmapShareKey{};

// A memory device context that lives as long as the surface it is attached to.
struct CMemoryDCRecord {
    Platform::HDC dc;
    Platform::HGDIOBJ previous;
};

void ReleaseSurfaceDC(void* data)
{
    auto* record = static_cast<CMemoryDCRecord*>(data);
    // Selecting the previous object back frees the bitmap from this device context; while
    // selected, it could be neither deleted nor selected into another one.
    if (record->previous != nullptr)
        Platform::SelectObject(record->dc, record->previous);
    Platform::DeleteDC(record->dc);
    delete record;
}

// A memory device context with the bitmap selected; null when the bitmap cannot be selected
// (it sits in another device context).
CMemoryDCRecord* CreateMemoryDCRecord(Platform::HBITMAP bitmap)
{
    Platform::HDC dc = Platform::CreateCompatibleDC(nullptr);
    Platform::HGDIOBJ previous = Platform::SelectObject(dc, bitmap);
    if (previous == nullptr) {
        Platform::DeleteDC(dc);
        return nullptr;
    }
    return new CMemoryDCRecord{dc, previous};
}

void AttachMemoryDCRecord(cairo_surface_t* surface, CMemoryDCRecord* record)
{
    // On success cairo calls ReleaseSurfaceDC when the surface goes. On failure it has not taken
    // the record, which must then be released here.
    if (cairo_surface_set_user_data(surface, &memoryDCRecordKey, record, ReleaseSurfaceDC) != CAIRO_STATUS_SUCCESS)
        ReleaseSurfaceDC(record);
}

cairo_surface_t* CreateImageSurfaceOverRows(void* bits, int bitsPerPixel, const Core::C2DSize& size)
{
    int format = GetFormatForBitsPerPixel(bitsPerPixel);
    if (bits == nullptr || format < 0)
        return nullptr;
    auto cairoFormat = static_cast<cairo_format_t>(format);
    // The surface neither copies nor owns the rows, so they must outlive it. The stride fits
    // because DIB rows and cairo's are both padded to four bytes: 33 one-bit pixels take 8 bytes
    // either way.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(bits), cairoFormat, size.width, size.height,
        cairo_format_stride_for_width(cairoFormat, size.width));
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

// Through a memory device context with the bitmap selected: the way for bitmaps cairo cannot
// draw into directly (other depths, bottom-up rows, device-dependent bitmaps).
cairo_surface_t* CreateSurfaceThroughDC(Platform::HBITMAP bitmap)
{
    CMemoryDCRecord* record = bitmap != nullptr ? CreateMemoryDCRecord(bitmap) : nullptr;
    if (record == nullptr)
        return nullptr;
    cairo_surface_t* surface = Platform::CreateSurfaceForDC(record->dc);
    if (surface == nullptr) {
        ReleaseSurfaceDC(record);
        return nullptr;
    }
    // Attached before the status check, so that destroying a surface in error also releases the
    // device context; the record must not be released separately after this point.
    AttachMemoryDCRecord(surface, record);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return surface;
}

void DeleteBitmapShare(void* data)
{
    delete static_cast<ISharedBitmap*>(data);
}

// A pattern over the bitmap may outlive the caller's holder (a script drops its bitmap while
// the surface still paints with it): the surface keeps a holder of its own, so the rows it
// reads stay.
void KeepBitmapShared(cairo_surface_t* surface, const IBitmap& bitmap)
{
    // A bitmap that is not an ISharedBitmap gets no holder, and its owner has to keep it for as
    // long as the surface is used.
    const auto* shared = dynamic_cast<const ISharedBitmap*>(&bitmap);
    if (surface == nullptr || shared == nullptr)
        return;
    ISharedBitmap* share = shared->Share();
    if (cairo_surface_set_user_data(surface, &bitmapShareKey, share, DeleteBitmapShare) != CAIRO_STATUS_SUCCESS)
        delete share;
}

cairo_surface_t* CreateBitmapSurfaceOf(const IBitmap& bitmap, bool withDC)
{
    Platform::HBITMAP handle = bitmap.GetNativeHandle();
    bool bottomUp = IsHBitmapBottomUp(handle);
    // Cairo's image surfaces are laid over the rows from the top down, so bottom-up bitmaps skip
    // this route. An unsupported depth or missing rows give a null surface and fall through to the
    // device context as well.
    if (!bottomUp) {
        cairo_surface_t* surface = CreateImageSurfaceOverRows(const_cast<void*>(bitmap.GetBits()),
                                                              bitmap.GetBitsPerPixel(), bitmap.GetSize());
        if (surface != nullptr) {
            if (withDC && handle != nullptr) {
                // A bitmap already selected elsewhere yields no record; the surface is still
                // returned, just without a device context.
                if (CMemoryDCRecord* record = CreateMemoryDCRecord(handle)) {
                    AttachMemoryDCRecord(surface, record);
                    // An image surface has no device context of its own, so this second entry is
                    // what lets GetSurfaceDC find it. It is for lookup only; the record entry does
                    // the releasing.
                    AttachSurfaceDC(surface, record->dc);
                }
            }
            return surface;
        }
    }
    return CreateSurfaceThroughDC(handle);
}

// A context drawing on the surface, which it takes over; null (the surface released) when
// there is no surface or the context fails.
cairo_t* CreateContextOnSurface(cairo_surface_t* surface)
{
    if (surface == nullptr)
        return nullptr;
    cairo_t* context = cairo_create(surface);
    // The context holds its own reference to the surface. Dropping the caller's here, before the
    // status check, covers success and failure alike.
    cairo_surface_destroy(surface);
    if (cairo_status(context) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(context);
        return nullptr;
    }
    return context;
}

} // namespace

int GetFormatForBitsPerPixel(int bitsPerPixel)
{
    return bitsPerPixel == 1 ? CAIRO_FORMAT_A1 : bitsPerPixel == 32 ? CAIRO_FORMAT_ARGB32 : -1;
}

cairo_t* CreateContextForDC(Platform::HDC dc)
{
    if (dc == nullptr)
        return nullptr;
    Platform::POINT origin;
    // Zeroes the viewport origin so that the surface works in plain device pixels, and keeps the
    // old origin for the translation below.
    if (!Platform::SetViewportOrgEx(dc, 0, 0, &origin))
        return nullptr;
    cairo_surface_t* surface = nullptr;
    // A selected top-down DIB is drawn into directly; anything else gets a surface made for the
    // device context. The caller's device context is attached but not owned, so it and its bitmap
    // must outlive the drawing.
    Platform::HBITMAP dib = GetSelectedDIB(dc);
    if (dib != nullptr && !IsHBitmapBottomUp(dib)) {
        surface = CreateImageSurfaceOverRows(GetHBitmapBits(dib), GetHBitmapBitsPerPixel(dib), GetHBitmapSize(dib));
        if (surface != nullptr)
            AttachSurfaceDC(surface, dc);
    }
    if (surface == nullptr)
        surface = Platform::CreateSurfaceForDC(dc);
    cairo_t* context = CreateContextOnSurface(surface);
    if (context == nullptr)
        return nullptr;
    // Clipping comes before the translation so that the clip is not shifted by the old origin.
    ClipContextToDCClip(dc, context);
    // With an old origin of (10, 20), a point drawn at (5, 5) lands on pixel (15, 25), as it did
    // through the device context.
    cairo_translate(context, origin.x, origin.y);
    return context;
}

cairo_surface_t* CreateBitmapSurfaceWithDC(IBitmap& bitmap)
{
    // No share of the bitmap is kept here, unlike in CreateBitmapSurface, so the caller must keep
    // the bitmap while the surface is in use.
    return CreateBitmapSurfaceOf(bitmap, true);
}

cairo_surface_t* CreateBitmapSurface(const IBitmap& bitmap)
{
    cairo_surface_t* surface = CreateBitmapSurfaceOf(bitmap, false);
    KeepBitmapShared(surface, bitmap);
    return surface;
}

cairo_surface_t* CreateHBitmapSurface(Platform::HBITMAP bitmap)
{
    if (bitmap == nullptr)
        return nullptr;
    // Only a bitmap without reachable bits goes through a device context; one with bits that are
    // bottom-up or of an unsupported depth gives null, which callers must expect.
    if (void* bits = GetHBitmapBits(bitmap)) {
        if (IsHBitmapBottomUp(bitmap))
            return nullptr;
        return CreateImageSurfaceOverRows(bits, GetHBitmapBitsPerPixel(bitmap), GetHBitmapSize(bitmap));
    }
    return CreateSurfaceThroughDC(bitmap);
}

Platform::HDC GetContextDC(cairo_t* context)
{
    return context != nullptr ? GetSurfaceDC(cairo_get_target(context)) : nullptr;
}

Platform::HDC GetSurfaceDC(cairo_surface_t* surface)
{
    if (surface == nullptr)
        return nullptr;
    // The surface's own device context wins; the attached one serves image surfaces.
    if (Platform::HDC dc = Platform::GetDCOfSurface(surface))
        return dc;
    return GetAttachedSurfaceDC(surface);
}

Platform::HDC GetAttachedSurfaceDC(cairo_surface_t* surface)
{
    return surface != nullptr ? static_cast<Platform::HDC>(cairo_surface_get_user_data(surface, &attachedDCKey))
                              : nullptr;
}

void AttachSurfaceDC(cairo_surface_t* surface, Platform::HDC dc)
{
    // There is no destroy callback because the surface does not own the device context. Attaching
    // again replaces the entry, and a null one removes it.
    if (surface != nullptr)
        cairo_surface_set_user_data(surface, &attachedDCKey, dc, nullptr);
}

IBitmap* GetContextTargetBitmap(cairo_t* context)
{
    return context != nullptr ? CreateSurfaceBitmap(cairo_get_target(context)) : nullptr;
}

IBitmap* CreateSurfaceBitmap(cairo_surface_t* surface)
{
    if (surface == nullptr)
        return nullptr;
    cairo_surface_type_t type = cairo_surface_get_type(surface);
    // A subsurface counts as raster only when a device context stands behind it.
    bool raster = type == CAIRO_SURFACE_TYPE_IMAGE
        || (type == CAIRO_SURFACE_TYPE_SUBSURFACE && Platform::GetDCOfSurface(surface) != nullptr);
    if (!raster)
        return nullptr;
    if (Platform::HBITMAP dib = GetSelectedDIB(GetSurfaceDC(surface))) {
        auto* adapter = new CBitmapAdapter(dib);
        // The DIB belongs to whoever selected it into the device context, not to this adapter.
        adapter->ClearOwnership();
        return adapter;
    }
    return new CCairoBitmap(surface);
}

bool SaveBitmapAsPNG(const IBitmap& bitmap, const char* path)
{
    cairo_surface_t* surface = CreateBitmapSurface(bitmap);
    if (surface == nullptr)
        return false;
    // A null path counts as not written, and the surface is released either way.
    bool written = path != nullptr && cairo_surface_write_to_png(surface, path) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

IDrawSurface* CreateDrawSurfaceOn(cairo_surface_t* surface)
{
    cairo_t* context = CreateContextOnSurface(surface);
    if (context == nullptr)
        return nullptr;
    auto* drawSurface = new CairoDrawSurface(context);
    // Drops the reference from cairo_create, relying on the drawing surface to hold its own.
    cairo_destroy(context);
    return drawSurface;
}

} // namespace Zorvik::Graphics
