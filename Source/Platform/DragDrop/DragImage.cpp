/*
 * Copies the pixels of a 32-bit DIB section into a drag image and keeps it in a process-wide map,
 * keyed by the data object's pointer. Taking the image moves it out and erases its entry, so each
 * one is handed over once. Both functions hold the same mutex while they touch the map.
 */
#include "Platform/DragDrop/DragImage.h"

#include "Platform/Gdi/Gdi.h"

#include <cstring>
#include <map>
#include <mutex>

namespace Platform {

namespace {

struct CDragImages {
    std::mutex mutex;
    std::map<IDataObject*, DRAGIMAGE> images;
};

CDragImages& Images()
{
    static CDragImages images;
    return images;
}

} // namespace

HRESULT InitializeDragImageFromBitmap(const SHDRAGIMAGE* image, IDataObject* data)
{
    DIBSECTION section;
    // The result must be a full DIBSECTION, since the pixel pointer, the height and the row order
    // are all read from it below.
    if (image == nullptr || data == nullptr ||
        GetObject(image->hbmpDragImage, sizeof section, &section) != static_cast<int>(sizeof section))
        return E_INVALIDARG;
    const BITMAP& bitmap = section.dsBm;
    const LONG width = image->sizeDragImage.cx;
    const LONG height = image->sizeDragImage.cy;
    if (bitmap.bmBits == nullptr || bitmap.bmBitsPixel != 32 || width < 1 || height < 1 ||
        width > kLargestDragImageSide || height > kLargestDragImageSide || width > bitmap.bmWidth ||
        height > bitmap.bmHeight)
        return E_INVALIDARG;
    DRAGIMAGE copy;
    copy.width = width;
    copy.height = height;
    copy.hotSpot = image->ptOffset;
    copy.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const bool topDown = section.dsBmih.biHeight < 0;
    for (LONG row = 0; row < height; ++row) {
        // A bottom-up bitmap stores its last row first: with a bitmap 10 rows high, image row 0
        // comes from stored row 9. Counting from the bitmap's height makes a smaller image its top
        // left part.
        const LONG stored = topDown ? row : bitmap.bmHeight - 1 - row;
        std::memcpy(copy.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width),
                    static_cast<const BYTE*>(bitmap.bmBits) + static_cast<std::size_t>(stored) * bitmap.bmWidthBytes,
                    static_cast<std::size_t>(width) * sizeof(DWORD));
    }
    CDragImages& images = Images();
    std::lock_guard lock(images.mutex);
    // A second image for the same object replaces the first.
    images.images[data] = std::move(copy);
    return S_OK;
}

bool TakeDragImage(IDataObject* data, DRAGIMAGE& image)
{
    CDragImages& images = Images();
    std::lock_guard lock(images.mutex);
    auto found = images.images.find(data);
    if (found == images.images.end())
        return false;
    image = std::move(found->second);
    images.images.erase(found);
    return true;
}

} // namespace Platform
