#pragma once

#include "Zorvik/Graphics/CBitmap.h"

namespace Zorvik::Graphics {

// A bitmap over a handle it was given, which it may lend without owning.
class CBitmapAdapter : public CBitmap {
public:
    explicit CBitmapAdapter(Platform::HBITMAP bitmap) : CBitmap(bitmap) {}

    // Gives the handle up: nothing deletes it through this bitmap any more.
    virtual Platform::HBITMAP Detach();
    void ClearOwnership();
};

} // namespace Zorvik::Graphics
