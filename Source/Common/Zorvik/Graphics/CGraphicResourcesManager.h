#pragma once

#include "Zorvik/Graphics/CGraphicResourcesManagerBase.h"

namespace Zorvik::Graphics {

// Loads images from PNG, SVG and Windows bitmap files. An SVG file is rendered at each scale;
// any other file is scaled from its cached image at scale 1. Files at scale 1 are read through
// the process's decoded pictures (CDecodedImageCache.h).
class CGraphicResourcesManager : public CGraphicResourcesManagerBase {
public:
    CGraphicResourcesManager();
    ~CGraphicResourcesManager() override;

protected:
    ISharedBitmap* LoadMaskBitmap(const char* path, double scale) override;
    ISharedBitmap* LoadAlphaMaskBitmap(const char* path, double scale) override;
    ISharedBitmap* LoadImage(const char* path, double scale, bool& transparent) override;
    ISharedBitmap* LoadMaskedImage(const char* path, const char* maskPath, bool& maskMissing, double scale,
                                   bool& transparent) override;
};

} // namespace Zorvik::Graphics
