/*
 * Looks up bitmaps by path and scale, loads them through the derived class on a miss, and keeps
 * one share for the cache while the caller gets another to own. Masks and images have separate
 * maps and byte counts. Since the cache's share is counted too, a share count of 1 marks an entry
 * nobody else uses, which is what a partial clear and Collect remove.
 */
#include "Zorvik/Graphics/CGraphicResourcesManagerBase.h"

#include "Zorvik/Core/CAutoLock.h"
#include "Zorvik/CoreUtilities/HashCString.h"
#include "Zorvik/Graphics/IBitmap.h"

#include <boost/container_hash/hash.hpp>
#include <cstring>

namespace Zorvik::Graphics {

namespace {

std::uint64_t CountBitmapBytes(const ISharedBitmap* bitmap)
{
    if (bitmap == nullptr)
        return 0;
    // The factors are widened before multiplying so that a large picture cannot overflow a 32-bit
    // product. 100 by 50 at 32 bits gives 160000 / 8 = 20000 bytes; row padding is not counted.
    Core::C2DSize size = bitmap->GetSize();
    return static_cast<std::uint64_t>(size.width) * static_cast<std::uint64_t>(size.height)
        * static_cast<std::uint64_t>(bitmap->GetBitsPerPixel()) / 8;
}

bool IsEmptyPath(const char* path)
{
    return path == nullptr || *path == '\0';
}

// Removes the entries whose bitmap only the cache holds (all entries with all), counting their
// bytes off.
template <typename TCache, typename TBitmapOf>
void DropCachedEntries(TCache& cache, std::uint64_t& bytes, bool all, TBitmapOf bitmapOf)
{
    for (auto entry = cache.begin(); entry != cache.end();) {
        ISharedBitmap* bitmap = bitmapOf(entry->second);
        // Entries that loaded nothing have no bitmap and survive a partial clear, as do bitmaps
        // with a holder outside the cache.
        if (!all && (bitmap == nullptr || bitmap->GetShareCount() != 1)) {
            ++entry;
            continue;
        }
        // Must come before the delete, as the size is read from the bitmap; it is the same sum
        // that was added on loading.
        bytes -= CountBitmapBytes(bitmap);
        delete bitmap;
        entry = cache.erase(entry);
    }
    if (all)
        bytes = 0;
}

} // namespace

bool CGraphicResourceKey::operator==(const CGraphicResourceKey& other) const
{
    return scale == other.scale && CoreUtilities::CCharEquals()(path.GetString(), other.path.GetString());
}

std::size_t CGraphicResourceKeyHash::operator()(const CGraphicResourceKey& key) const
{
    std::size_t hash = static_cast<std::size_t>(CoreUtilities::HashText(key.path.GetString()));
    boost::hash_combine(hash, key.scale);
    return hash;
}

CGraphicResourcesManagerBase::~CGraphicResourcesManagerBase()
{
    ClearCaches(true);
}

ISharedBitmap* CGraphicResourcesManagerBase::GetMask(const char* path, const char* suffix, double scale, bool alpha)
{
    if (IsEmptyPath(path))
        return nullptr;
    Core::CAutoLock lock(m_lock);
    CGraphicResourceKey key{Core::CCharString(path), scale};
    // The suffix keeps both kinds of mask for one file apart in m_masks: a.png is stored as
    // "a.png" and "a.png:alpha". The loader still gets the bare path.
    key.path.Append(suffix);
    if (auto found = m_masks.find(key); found != m_masks.end())
        return found->second != nullptr ? found->second->Share() : nullptr;
    ISharedBitmap* loaded = alpha ? LoadAlphaMaskBitmap(path, scale) : LoadMaskBitmap(path, scale);
    m_maskBytes += CountBitmapBytes(loaded);
    m_masks.emplace(std::move(key), loaded != nullptr ? loaded->Share() : nullptr);
    return loaded;
}

ISharedBitmap* CGraphicResourcesManagerBase::GetMaskBitmap(const char* path, double scale)
{
    return GetMask(path, "", scale, false);
}

ISharedBitmap* CGraphicResourcesManagerBase::GetAlphaMaskBitmap(const char* path, double scale)
{
    return GetMask(path, ":alpha", scale, true);
}

ISharedBitmap* CGraphicResourcesManagerBase::FindOrLoadImage(CGraphicResourceKey key, const char* path,
                                                              const char* maskPath, double scale, bool* transparent)
{
    Core::CAutoLock lock(m_lock);
    if (auto found = m_images.find(key); found != m_images.end()) {
        if (transparent != nullptr)
            *transparent = found->second.transparent;
        return found->second.bitmap != nullptr ? found->second.bitmap->Share() : nullptr;
    }
    bool loadedTransparent = false;
    bool maskMissing = false;
    // A loader may call GetImage on this manager and so insert into m_images, which can rehash it;
    // the entry is therefore added afterwards by key, and no iterator is used across the load.
    ISharedBitmap* loaded = maskPath == nullptr ? LoadImage(path, scale, loadedTransparent)
                                                : LoadMaskedImage(path, maskPath, maskMissing, scale, loadedTransparent);
    if (transparent != nullptr)
        *transparent = loadedTransparent;
    // Leaving this result uncached makes the next request try the mask file again.
    if (maskMissing)
        return loaded;
    m_imageBytes += CountBitmapBytes(loaded);
    m_images.emplace(std::move(key), CImageEntry{loaded != nullptr ? loaded->Share() : nullptr, loadedTransparent});
    return loaded;
}

ISharedBitmap* CGraphicResourcesManagerBase::GetImage(const char* path, double scale, bool* transparent)
{
    if (IsEmptyPath(path))
        return nullptr;
    return FindOrLoadImage(CGraphicResourceKey{Core::CCharString(path), scale}, path, nullptr, scale, transparent);
}

ISharedBitmap* CGraphicResourcesManagerBase::GetMaskedImage(const char* path, const char* maskPath, double scale,
                                                            bool* transparent)
{
    // Without a mask path the request shares the plain image's entry; with one, the key joins both
    // paths, as in "a.png<+>m.png".
    if (IsEmptyPath(maskPath))
        return GetImage(path, scale, transparent);
    if (IsEmptyPath(path))
        return nullptr;
    CGraphicResourceKey key{Core::CCharString(path), scale};
    key.path.Append("<+>");
    key.path.Append(maskPath);
    return FindOrLoadImage(std::move(key), path, maskPath, scale, transparent);
}

void CGraphicResourcesManagerBase::ClearCaches(bool all)
{
    Core::CAutoLock lock(m_lock);
    DropCachedEntries(m_images, m_imageBytes, all, [](const CImageEntry& entry) { return entry.bitmap; });
    DropCachedEntries(m_masks, m_maskBytes, all, [](ISharedBitmap* bitmap) { return bitmap; });
}

void CGraphicResourcesManagerBase::Clear(bool all)
{
    ClearCaches(all);
}

void CGraphicResourcesManagerBase::Collect()
{
    Core::CAutoLock lock(m_lock);
    // The limit covers both caches together: at 1000, 700 + 300 bytes stay and 700 + 301 start a
    // clear. That clear drops every unshared bitmap, not just enough to get below the limit, and
    // held ones can keep the total above it.
    if (m_memoryLimit < m_imageBytes + m_maskBytes)
        ClearCaches(false);
}

void CGraphicResourcesManagerBase::SetMemoryLimit(std::uint64_t bytes)
{
    Core::CAutoLock lock(m_lock);
    m_memoryLimit = bytes;
}

} // namespace Zorvik::Graphics
