#include "Zorvik/Graphics/CGraphicResourcesManager.h"

#include "Platform/Gdi/Gdi.h"
#include "Zorvik/Graphics/BitmapTransforms.h"
#include "Zorvik/Graphics/CDIBBitmap.h"
#include "Zorvik/Graphics/CDecodedImageCache.h"
#include "Zorvik/Graphics/DrawBitmaps.h"
#include "Zorvik/Graphics/ImageFiles.h"

#include <cstring>
#include <memory>

namespace Zorvik::Graphics {

namespace {

bool HasSvgExtension(const char* path)
{
    const char* dot = std::strrchr(path, '.');
    return dot != nullptr && std::strcmp(dot, ".svg") == 0;
}

ISharedBitmap* WrapLoadedBitmap(Platform::HBITMAP bitmap)
{
    return bitmap != nullptr ? new CSharedBitmap(bitmap) : nullptr;
}

} // namespace

// Cached bitmaps are given back when the manager goes, also at exit: the layer's table of
// drawing objects must outlive it.
CGraphicResourcesManager::CGraphicResourcesManager()
{
    Platform::InitializeDrawingObjects();
}

CGraphicResourcesManager::~CGraphicResourcesManager() = default;

ISharedBitmap* CGraphicResourcesManager::LoadImage(const char* path, double scale, bool& transparent)
{
    transparent = false;
    if (scale == 1.0) {
        // Through the process's decoded pictures: what this manager lets go when no skin holds
        // it any more is not decoded again when a skin loads the unchanged file again.
        return WrapLoadedBitmap(GetDecodedImageCache().LoadBitmapFile(path, &transparent));
    }
    if (HasSvgExtension(path)) {
        return WrapLoadedBitmap(LoadSVGFileAsBitmap(path, scale, &transparent));
    }
    std::unique_ptr<ISharedBitmap> unscaled(GetImage(path, 1.0, &transparent));
    return unscaled != nullptr ? CreateScaledBitmap(*unscaled, scale) : nullptr;
}

ISharedBitmap* CGraphicResourcesManager::LoadMaskBitmap(const char* path, double scale)
{
    std::unique_ptr<ISharedBitmap> image(GetImage(path, scale, nullptr));
    if (image == nullptr)
        return nullptr;
    auto* mask = new CDIBBitmap(image->GetSize(), 1);
    DrawBitmapIntoBitmap(*image, *mask, Core::C2DPoint(0, 0));
    return mask;
}

ISharedBitmap* CGraphicResourcesManager::LoadAlphaMaskBitmap(const char* path, double scale)
{
    bool transparent = false;
    std::unique_ptr<ISharedBitmap> image(GetImage(path, scale, &transparent));
    return image != nullptr && transparent ? CreateAlphaMaskBitmap(*image) : nullptr;
}

ISharedBitmap* CGraphicResourcesManager::LoadMaskedImage(const char* path, const char* maskPath, bool& maskMissing,
                                                         double scale, bool& transparent)
{
    maskMissing = false;
    transparent = false;
    std::unique_ptr<ISharedBitmap> image(GetImage(path, scale, &transparent));
    if (image == nullptr)
        return nullptr;
    std::unique_ptr<ISharedBitmap> mask(GetImage(maskPath, scale, nullptr));
    if (mask == nullptr) {
        maskMissing = true;
        return image.release();
    }
    transparent = true;
    return ApplyLuminanceMask(*image, *mask);
}

} // namespace Zorvik::Graphics
