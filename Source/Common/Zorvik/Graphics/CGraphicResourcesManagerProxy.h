#pragma once

#include "Zorvik/Graphics/CGraphicResourcesManagerBase.h"

namespace Zorvik::Graphics {

// A cache in front of another manager (the target): each entry stands for one share of the
// target's entry. Clearing and collecting hold both locks (the proxy's first) and then let the
// target drop what no other holder keeps. The memory limit is the proxy's own.
class CGraphicResourcesManagerProxy : public CGraphicResourcesManagerBase {
public:
    explicit CGraphicResourcesManagerProxy(IGraphicResourcesManager& target) : m_target(target) {}
    ~CGraphicResourcesManagerProxy() override;

    void Clear(bool all) override;
    void Collect() override;

protected:
    ISharedBitmap* LoadMaskBitmap(const char* path, double scale) override;
    // The target's mask itself, not wrapped.
    ISharedBitmap* LoadAlphaMaskBitmap(const char* path, double scale) override;
    ISharedBitmap* LoadImage(const char* path, double scale, bool& transparent) override;
    ISharedBitmap* LoadMaskedImage(const char* path, const char* maskPath, bool& maskMissing, double scale,
                                   bool& transparent) override;

private:
    IGraphicResourcesManager& m_target;
};

} // namespace Zorvik::Graphics
