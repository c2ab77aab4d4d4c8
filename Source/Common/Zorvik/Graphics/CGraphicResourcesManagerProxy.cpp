#include "Zorvik/Graphics/CGraphicResourcesManagerProxy.h"

#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/Graphics/CSharedBitmapProxy.h"

namespace Zorvik::Graphics {

namespace {

ISharedBitmap* WrapTargetShare(ISharedBitmap* share)
{
    return share != nullptr ? new CSharedBitmapProxy(share) : nullptr;
}

} // namespace

// The proxy's own lock is taken before the target's, the order in which every load through the
// proxy takes them, so a clear on one thread and a load on another cannot wait for each other.
CGraphicResourcesManagerProxy::~CGraphicResourcesManagerProxy()
{
    Core::CAutoLock own(*this);
    Core::CAutoLock lock(m_target);
    ClearCaches(true);
    m_target.Clear(false);
}

void CGraphicResourcesManagerProxy::Clear(bool all)
{
    Core::CAutoLock own(*this);
    Core::CAutoLock lock(m_target);
    ClearCaches(all);
    m_target.Clear(false);
}

void CGraphicResourcesManagerProxy::Collect()
{
    Core::CAutoLock own(*this);
    Core::CAutoLock lock(m_target);
    CGraphicResourcesManagerBase::Collect();
    m_target.Clear(false);
}

ISharedBitmap* CGraphicResourcesManagerProxy::LoadMaskBitmap(const char* path, double scale)
{
    return WrapTargetShare(m_target.GetMaskBitmap(path, scale));
}

ISharedBitmap* CGraphicResourcesManagerProxy::LoadAlphaMaskBitmap(const char* path, double scale)
{
    return m_target.GetAlphaMaskBitmap(path, scale);
}

ISharedBitmap* CGraphicResourcesManagerProxy::LoadImage(const char* path, double scale, bool& transparent)
{
    return WrapTargetShare(m_target.GetImage(path, scale, &transparent));
}

ISharedBitmap* CGraphicResourcesManagerProxy::LoadMaskedImage(const char* path, const char* maskPath,
                                                              bool& maskMissing, double scale, bool& transparent)
{
    maskMissing = false;
    return WrapTargetShare(m_target.GetMaskedImage(path, maskPath, scale, &transparent));
}

} // namespace Zorvik::Graphics
