#pragma once

#include "Platform/Gdi/CBitmapRows.h"
#include "Platform/Gdi/GdiTypes.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <memory>
#include <unordered_map>

namespace Zorvik::Graphics {

// Pictures decoded from files, kept so that loading an unchanged file again (a skin reloaded,
// an editor opened again) does not decode it again. An entry is found by the file's path and
// keeps the bytes the file held when it was decoded: it serves a load only while the file still
// holds those bytes, so a changed file is decoded again, and a file that can no longer be read
// is left to the decoder, which fails as it always did. Only 32-bit top-down pictures are kept
// (what the PNG and SVG decoders give and most bitmap files become); others pass through.
// The pixels are kept once: an entry shares the rows of the bitmap it was decoded into, and
// hands them to the next load when no bitmap holds them any more; a load while a bitmap still
// holds them gets a copy of its own. A digest taken when the picture was decoded tells whether
// a holder drew into the rows since; such an entry is dropped and the file decoded again. What
// is kept (pixels, file bytes and paths) stays within a byte limit, the least recently used
// entries going first. Loads may come from any thread.
class CDecodedImageCache {
public:
    // Decodes a file into a new bitmap owned by the caller, or null; has-alpha as ImageFiles.h.
    using TDecoder = Platform::HBITMAP (*)(const char* path, bool* hasAlpha);

    CDecodedImageCache(TDecoder decoder, std::uint64_t byteLimit);
    CDecodedImageCache(const CDecodedImageCache&) = delete;
    CDecodedImageCache& operator=(const CDecodedImageCache&) = delete;

    // A new bitmap owned by the caller, with the pixels the decoder gives for the file as it is
    // now; null where the decoder gives none. has-alpha (may be null) is written only with a
    // bitmap. Pixels drawn into the bitmap are seen by no other load.
    Platform::HBITMAP LoadBitmapFile(const char* path, bool* hasAlpha);

    std::uint64_t GetBytes() const;
    std::size_t GetCount() const;

private:
    struct CEntry {
        std::string path;
        std::string fileBytes;
        int width = 0;
        int height = 0;
        // Shared with the bitmap decoded into them, or the last one made over them.
        std::shared_ptr<Platform::CBitmapRows> pixels;
        std::uint64_t digest = 0;
        bool hasAlpha = false;

        std::uint64_t CountBytes() const { return path.size() + fileBytes.size() + pixels->GetBytes(); }
    };
    using CEntries = std::list<CEntry>;

    Platform::HBITMAP MakeFromCached(const char* path, const std::string& fileBytes, bool* hasAlpha);
    void Keep(CEntry entry);
    void Forget(const std::string& path);
    void ForgetLocked(const std::string& path);

    const TDecoder m_decoder;
    const std::uint64_t m_byteLimit;
    mutable std::mutex m_lock;
    // Most recently used first.
    CEntries m_entries;
    std::unordered_map<std::string, CEntries::iterator> m_byPath;
    std::uint64_t m_bytes = 0;
};

// The process's cache in front of LoadBitmapFile (ImageFiles.h), up to 64 MB.
CDecodedImageCache& GetDecodedImageCache();

} // namespace Zorvik::Graphics
