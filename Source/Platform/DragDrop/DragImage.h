#pragma once

#include "Platform/DragDrop/DragDrop.h"
#include "Platform/Gdi/GdiTypes.h"

// The image a drag shows under the pointer, given before the drag starts and kept with its
// data object until the drag of that object takes it.
namespace Platform {

inline constexpr LONG kLargestDragImageSide = 4096;

struct SHDRAGIMAGE {
    SIZE sizeDragImage;
    // The point of the image under the pointer.
    POINT ptOffset;
    HBITMAP hbmpDragImage = nullptr;
    // Not used: the bitmaps are of 32 bits, and their alpha says what shows.
    COLORREF crColorKey = 0;
};

// The next DoDragDrop of the data object shows the image. Its pixels are copied: the bitmap
// stays the caller's. E_INVALIDARG without data object, for a bitmap that is not a 32-bit DIB
// section, or for a size outside 1..4096 or larger than the bitmap.
HRESULT InitializeDragImageFromBitmap(const SHDRAGIMAGE* image, IDataObject* data);
// The image kept for the data object, no longer kept; false when there is none.
bool TakeDragImage(IDataObject* data, DRAGIMAGE& image);

} // namespace Platform
