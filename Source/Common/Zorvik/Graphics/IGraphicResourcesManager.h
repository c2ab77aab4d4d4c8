#pragma once

#include "Zorvik/Core/ILock.h"

#include <cstdint>

namespace Zorvik::Graphics {

class ISharedBitmap;

// Images and masks loaded from files once and handed out as shared holders, keyed by path and
// scale. Every result is a new holder owned by the caller, or null; an empty path gives null.
// The lock is the manager's own, held through each operation.
class IGraphicResourcesManager : public virtual Core::ILock {
public:
    // A 1-bit bitmap of the image's size, set where drawing the image covers it.
    virtual ISharedBitmap* GetMaskBitmap(const char* path, double scale) = 0;
    // The 1-bit mask of the image's transparency; null for an image without transparency.
    virtual ISharedBitmap* GetAlphaMaskBitmap(const char* path, double scale) = 0;
    // The flag (may be null) tells whether the image has transparency.
    virtual ISharedBitmap* GetImage(const char* path, double scale, bool* transparent) = 0;
    // With a mask path, the image with the mask's luminance as its alpha; without, GetImage.
    virtual ISharedBitmap* GetMaskedImage(const char* path, const char* maskPath, double scale, bool* transparent) = 0;
    // Everything (all), or the entries that only the cache holds.
    virtual void Clear(bool all) = 0;
    // Clear without all, when the cached bytes exceed the memory limit.
    virtual void Collect() = 0;
    virtual void SetMemoryLimit(std::uint64_t bytes) = 0;
    ~IGraphicResourcesManager() override = default;
};

} // namespace Zorvik::Graphics
