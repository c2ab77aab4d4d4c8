#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Graphics/IGraphicResourcesManager.h"
#include "Zorvik/System/CCriticalSection.h"

#include <boost/unordered_map.hpp>

namespace Zorvik::Graphics {

// A path and a scale: equal when the paths are equal byte for byte and the scales as numbers.
struct CGraphicResourceKey {
    Core::CCharString path;
    double scale = 1.0;

    bool operator==(const CGraphicResourceKey& other) const;
};

struct CGraphicResourceKeyHash {
    std::size_t operator()(const CGraphicResourceKey& key) const;
};

// The two caches and their byte counts; loading is left to the derived managers. A key that
// loaded nothing is cached too, so a missing file is not looked for again until a clear with
// all. Loaders may ask the manager again (the lock is re-entrant).
class CGraphicResourcesManagerBase : public virtual IGraphicResourcesManager {
public:
    CGraphicResourcesManagerBase() = default;
    ~CGraphicResourcesManagerBase() override;
    CGraphicResourcesManagerBase(const CGraphicResourcesManagerBase&) = delete;
    CGraphicResourcesManagerBase& operator=(const CGraphicResourcesManagerBase&) = delete;

    void Lock() override { m_lock.Lock(); }
    void Unlock() override { m_lock.Unlock(); }

    ISharedBitmap* GetMaskBitmap(const char* path, double scale) override;
    ISharedBitmap* GetAlphaMaskBitmap(const char* path, double scale) override;
    ISharedBitmap* GetImage(const char* path, double scale, bool* transparent) override;
    ISharedBitmap* GetMaskedImage(const char* path, const char* maskPath, double scale, bool* transparent) override;
    void Clear(bool all) override;
    void Collect() override;
    void SetMemoryLimit(std::uint64_t bytes) override;

    std::uint64_t GetImageBytes() const { return m_imageBytes; }
    std::uint64_t GetMaskBytes() const { return m_maskBytes; }

protected:
    // New holders owned by the caller, or null.
    virtual ISharedBitmap* LoadMaskBitmap(const char* path, double scale) = 0;
    virtual ISharedBitmap* LoadAlphaMaskBitmap(const char* path, double scale) = 0;
    virtual ISharedBitmap* LoadImage(const char* path, double scale, bool& transparent) = 0;
    // maskMissing: the image loaded but the mask did not; nothing is cached then.
    virtual ISharedBitmap* LoadMaskedImage(const char* path, const char* maskPath, bool& maskMissing, double scale,
                                           bool& transparent) = 0;

    void ClearCaches(bool all);

private:
    struct CImageEntry {
        ISharedBitmap* bitmap;
        bool transparent;
    };
    using CMaskCache = boost::unordered_map<CGraphicResourceKey, ISharedBitmap*, CGraphicResourceKeyHash>;
    using CImageCache = boost::unordered_map<CGraphicResourceKey, CImageEntry, CGraphicResourceKeyHash>;

    ISharedBitmap* GetMask(const char* path, const char* suffix, double scale, bool alpha);
    ISharedBitmap* FindOrLoadImage(CGraphicResourceKey key, const char* path, const char* maskPath, double scale,
                                   bool* transparent);

    CMaskCache m_masks;
    CImageCache m_images;
    std::uint64_t m_imageBytes = 0;
    std::uint64_t m_maskBytes = 0;
    std::uint64_t m_memoryLimit = 0;
    System::CCriticalSection m_lock;
};

} // namespace Zorvik::Graphics
