#pragma once

#include "Platform/Gdi/GdiTypes.h"
#include "Zorvik/Core/C2DSize.h"

namespace Zorvik::Graphics {

// A handle on a native bitmap, without drawing.
class IImage {
public:
    virtual Platform::HBITMAP GetNativeHandle() const = 0;
    virtual Platform::HBITMAP GetNativeHandle() = 0;
    virtual Core::C2DSize GetSize() const = 0;
    virtual int GetBitsPerPixel() const = 0;
    virtual ~IImage() = default;
};

class ISharedImage : public virtual IImage {
public:
    // A further holder of the same native bitmap, owned by the caller.
    virtual ISharedImage* Share() const = 0;
    virtual ISharedImage* Share() = 0;
    virtual int GetShareCount() const = 0;
    ~ISharedImage() override = default;
};

} // namespace Zorvik::Graphics
