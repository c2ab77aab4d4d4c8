#include "Zorvik/Graphics/CDecodedImageCache.h"

#include "Platform/Gdi/Gdi.h"
#include "Platform/System/RegularFiles.h"
#include "Zorvik/Graphics/GdiHelpers.h"
#include "Zorvik/Graphics/ImageFiles.h"

#include <cstring>
#include <utility>

namespace Zorvik::Graphics {

namespace {

constexpr std::uint64_t kProcessCacheBytes = 64u << 20;

// The file's bytes, read only up to the limit (a larger file could never be kept), never from
// anything but a regular file.
bool ReadFileBytes(const char* path, std::uint64_t limit, std::string& bytes)
{
    return Platform::ReadRegularFile(path, static_cast<std::size_t>(limit), bytes) == Platform::EFileReading::kRead;
}

bool IsKeptFormat(Platform::HBITMAP bitmap)
{
    return GetHBitmapBitsPerPixel(bitmap) == 32 && !IsHBitmapBottomUp(bitmap) && GetHBitmapBits(bitmap) != nullptr;
}

// Two 64-bit lanes in one vector register, on every compiler the project builds with.
using CWordPair = std::uint64_t __attribute__((vector_size(16)));

// A 64-bit digest of pixel rows (whole 32-bit words) that tells whether anything was drawn into
// them: four lanes of running sums of 64-bit words and of those sums (Fletcher's checksum
// without its modulus). A changed word changes its lane's sum, values moved between words change
// the second sums, and the mix leaves a chance of one in 2^64 that a change goes unseen. The
// lanes are independent and run in vector registers, at a few instructions for 32 bytes.
std::uint64_t DigestPixels(const Platform::CBitmapRows& rows)
{
    const auto* bytes = static_cast<const unsigned char*>(rows.GetData());
    const std::size_t count = rows.GetBytes();
    // Locals, not arrays: the loop keeps them in registers.
    CWordPair sumsLow = {count, 0};
    CWordPair sumsHigh = {0, 0};
    CWordPair sumsOfSumsLow = {0, 0};
    CWordPair sumsOfSumsHigh = {0, 0};
    std::size_t at = 0;
    for (; at + 32 <= count; at += 32) {
        CWordPair low;
        CWordPair high;
        std::memcpy(&low, bytes + at, sizeof low);
        std::memcpy(&high, bytes + at + sizeof low, sizeof high);
        sumsLow += low;
        sumsHigh += high;
        sumsOfSumsLow += sumsLow;
        sumsOfSumsHigh += sumsHigh;
    }
    std::uint64_t tailSum = 0;
    std::uint64_t tailSumOfSums = 0;
    for (; at + 4 <= count; at += 4) {
        std::uint32_t word;
        std::memcpy(&word, bytes + at, sizeof word);
        tailSum += word;
        tailSumOfSums += tailSum;
    }
    std::uint64_t lanes[10];
    std::memcpy(lanes, &sumsLow, 16);
    std::memcpy(lanes + 2, &sumsHigh, 16);
    std::memcpy(lanes + 4, &sumsOfSumsLow, 16);
    std::memcpy(lanes + 6, &sumsOfSumsHigh, 16);
    lanes[8] = tailSum;
    lanes[9] = tailSumOfSums;
    // Mixed so that the lanes' places count: a sum moved to another lane changes the digest.
    constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ull;
    std::uint64_t digest = 0;
    for (const std::uint64_t lane : lanes)
        digest = (digest ^ lane) * kOdd;
    return digest;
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
    if (!ReadFileBytes(path, m_byteLimit, fileBytes)) {
        Forget(path);
        return m_decoder(path, hasAlpha);
    }
    if (Platform::HBITMAP cached = MakeFromCached(path, fileBytes, hasAlpha); cached != nullptr)
        return cached;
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
    if (!IsKeptFormat(bitmap) || !ReadFileBytes(path, m_byteLimit, after) || after != fileBytes)
        return bitmap;
    CEntry entry;
    entry.path = path;
    entry.fileBytes = std::move(fileBytes);
    const Core::C2DSize size = GetHBitmapSize(bitmap);
    entry.width = size.width;
    entry.height = size.height;
    entry.pixels = Platform::ShareBitmapRows(bitmap);
    if (entry.pixels == nullptr)
        return bitmap;
    entry.digest = DigestPixels(*entry.pixels);
    entry.hasAlpha = decodedAlpha;
    Keep(std::move(entry));
    return bitmap;
}

Platform::HBITMAP CDecodedImageCache::MakeFromCached(const char* path, const std::string& fileBytes, bool* hasAlpha)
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
    // Rows a holder drew into since they were decoded: the entry goes and the file is decoded
    // again. A bitmap that cannot be made leaves the entry as it is.
    bool drawnInto = false;
    Platform::HBITMAP made = nullptr;
    if (!entry.pixels->IsInABitmap()) {
        // No bitmap holds the rows any more, nor can one take them but through this lock: the
        // new bitmap takes them over once they are seen to be as decoded, with everything the
        // last one drew.
        drawnInto = DigestPixels(*entry.pixels) != entry.digest;
        if (!drawnInto)
            made = Platform::CreateDIBSectionOverRows(entry.width, entry.height, entry.pixels);
    } else {
        // A bitmap still holds the rows: the digest checks the copy, so that nothing its holder
        // draws meanwhile reaches the new bitmap unseen.
        made = CreateDIBSectionBitmap(Core::C2DSize(entry.width, entry.height), 32);
        const std::shared_ptr<Platform::CBitmapRows> copy = Platform::ShareBitmapRows(made);
        const bool copied = copy != nullptr && copy->GetBytes() == entry.pixels->GetBytes();
        if (copied) {
            std::memcpy(copy->GetData(), entry.pixels->GetData(), copy->GetBytes());
            drawnInto = DigestPixels(*copy) != entry.digest;
        }
        if (!copied || drawnInto) {
            if (made != nullptr)
                DeleteGDIObject(made);
            made = nullptr;
        }
    }
    if (drawnInto)
        ForgetLocked(path);
    if (made == nullptr)
        return nullptr;
    if (hasAlpha != nullptr)
        *hasAlpha = entry.hasAlpha;
    m_entries.splice(m_entries.begin(), m_entries, found->second);
    return made;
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
