#include "Zorvik/Graphics/CDecodedImageCache.h"

#include "Zorvik/Graphics/GdiHelpers.h"
#include "Zorvik/Graphics/ImageFiles.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace Zorvik::Graphics {

namespace {

constexpr std::uint64_t kProcessCacheBytes = 64u << 20;

enum class EFileRead { read, unreadable, tooLarge };

// The file's bytes, read only up to the limit: a larger file could never be kept.
EFileRead ReadFileBytes(const char* path, std::uint64_t limit, std::string& bytes)
{
    bytes.clear();
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return EFileRead::unreadable;
    char buffer[65536];
    EFileRead result = EFileRead::read;
    for (;;) {
        const std::size_t read = std::fread(buffer, 1, sizeof buffer, file);
        bytes.append(buffer, read);
        if (bytes.size() > limit) {
            result = EFileRead::tooLarge;
            break;
        }
        if (read < sizeof buffer) {
            if (std::ferror(file) != 0)
                result = EFileRead::unreadable;
            break;
        }
    }
    std::fclose(file);
    return result;
}

bool IsKeptFormat(Platform::HBITMAP bitmap)
{
    return GetHBitmapBitsPerPixel(bitmap) == 32 && !IsHBitmapBottomUp(bitmap) && GetHBitmapBits(bitmap) != nullptr;
}

std::size_t CountPixelBytes(int width, int height)
{
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

} // namespace

CDecodedImageCache::CDecodedImageCache(TDecoder decoder, std::uint64_t byteLimit)
    : m_decoder(decoder), m_byteLimit(byteLimit)
{
}

Platform::HBITMAP CDecodedImageCache::LoadBitmapFile(const char* path, bool* hasAlpha)
{
    if (path == nullptr || *path == '\0')
        return m_decoder(path, hasAlpha);
    std::string fileBytes;
    if (ReadFileBytes(path, m_byteLimit, fileBytes) != EFileRead::read) {
        Forget(path);
        return m_decoder(path, hasAlpha);
    }
    if (Platform::HBITMAP copy = CopyCached(path, fileBytes, hasAlpha); copy != nullptr)
        return copy;
    bool decodedAlpha = false;
    Platform::HBITMAP bitmap = m_decoder(path, &decodedAlpha);
    if (bitmap == nullptr)
        return nullptr;
    if (hasAlpha != nullptr)
        *hasAlpha = decodedAlpha;
    // The decoder opened the file on its own: what it decoded is kept only when the file held
    // the same bytes before and after, so that no entry pairs one file's bytes with another's
    // pixels.
    std::string after;
    if (!IsKeptFormat(bitmap) || ReadFileBytes(path, m_byteLimit, after) != EFileRead::read || after != fileBytes)
        return bitmap;
    CEntry entry;
    entry.path = path;
    entry.fileBytes = std::move(fileBytes);
    const Core::C2DSize size = GetHBitmapSize(bitmap);
    entry.width = size.width;
    entry.height = size.height;
    const auto* pixels = static_cast<const std::uint8_t*>(GetHBitmapBits(bitmap));
    entry.pixels.assign(pixels, pixels + CountPixelBytes(size.width, size.height));
    entry.hasAlpha = decodedAlpha;
    Keep(std::move(entry));
    return bitmap;
}

Platform::HBITMAP CDecodedImageCache::CopyCached(const char* path, const std::string& fileBytes, bool* hasAlpha)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    const auto found = m_byPath.find(path);
    if (found == m_byPath.end())
        return nullptr;
    CEntry& entry = *found->second;
    if (entry.fileBytes != fileBytes) {
        ForgetLocked(path);
        return nullptr;
    }
    Platform::HBITMAP copy = CreateDIBSectionBitmap(Core::C2DSize(entry.width, entry.height), 32);
    void* bits = copy != nullptr ? GetHBitmapBits(copy) : nullptr;
    if (bits == nullptr) {
        if (copy != nullptr)
            DeleteGDIObject(copy);
        return nullptr;
    }
    std::memcpy(bits, entry.pixels.data(), entry.pixels.size());
    if (hasAlpha != nullptr)
        *hasAlpha = entry.hasAlpha;
    m_entries.splice(m_entries.begin(), m_entries, found->second);
    return copy;
}

void CDecodedImageCache::Keep(CEntry entry)
{
    const std::uint64_t bytes = entry.CountBytes();
    const std::lock_guard<std::mutex> lock(m_lock);
    ForgetLocked(entry.path);
    if (bytes > m_byteLimit)
        return;
    while (m_bytes + bytes > m_byteLimit)
        ForgetLocked(m_entries.back().path);
    m_entries.push_front(std::move(entry));
    m_byPath.emplace(m_entries.front().path, m_entries.begin());
    m_bytes += bytes;
}

void CDecodedImageCache::Forget(const std::string& path)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    ForgetLocked(path);
}

void CDecodedImageCache::ForgetLocked(const std::string& path)
{
    const auto found = m_byPath.find(path);
    if (found == m_byPath.end())
        return;
    m_bytes -= found->second->CountBytes();
    m_entries.erase(found->second);
    m_byPath.erase(found);
}

std::uint64_t CDecodedImageCache::GetBytes() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_bytes;
}

std::size_t CDecodedImageCache::GetCount() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_entries.size();
}

CDecodedImageCache& GetDecodedImageCache()
{
    static CDecodedImageCache cache(&Graphics::LoadBitmapFile, kProcessCacheBytes);
    return cache;
}

} // namespace Zorvik::Graphics
