// Picture and cursor files as a skin brings them. The first byte picks the reader (PNG, SVG,
// Windows bitmap, cursor), the rest is the file. What loads is a bitmap of a sane size; one of
// 32 bits (all but Windows bitmaps of fewer than 24 bits) has premultiplied pixels (no colour
// above its alpha), fully opaque when the reader says it has no transparency; a cursor's hot
// spot lies on its image.
#include "FuzzSupport.h"

#include "Platform/Gdi/Cursors.h"
#include "Platform/Gdi/Gdi.h"
#include "Zorvik/Graphics/ImageFiles.h"

#include <cstdint>
#include <cstring>
#include <string>

using ZorvikFuzz::Shown;

namespace {

const char* const kImageExtensions[] = {".png", ".svg", ".bmp", ".cur"};

void CheckImageBitmap(Platform::HBITMAP bitmap, bool hasAlpha, const char* kind)
{
    Platform::BITMAP info;
    FUZZ_CHECK(Platform::GetObject(bitmap, sizeof info, &info) == sizeof info, std::string(kind) + ": a bitmap was returned");
    const std::string shape = std::string(kind) + ": " + std::to_string(info.bmWidth) + " x " + std::to_string(info.bmHeight) +
                              ", " + std::to_string(info.bmBitsPixel) + " bits";
    FUZZ_CHECK(info.bmWidth > 0 && info.bmHeight > 0 && info.bmWidth <= 32767 && info.bmHeight <= 32767 && info.bmBits != nullptr, shape);
    // Windows bitmap files of fewer than 24 bits keep their depth.
    if (std::strcmp(kind, ".bmp") == 0 && info.bmBitsPixel < 24)
        return;
    FUZZ_CHECK(info.bmBitsPixel == 32 && info.bmWidthBytes == 4 * info.bmWidth, shape);
    const auto* pixels = static_cast<const std::uint8_t*>(info.bmBits);
    const std::size_t count = static_cast<std::size_t>(info.bmWidth) * static_cast<std::size_t>(info.bmHeight);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t word = 0;
        std::memcpy(&word, pixels + 4 * i, 4);
        const std::uint32_t alpha = word >> 24;
        FUZZ_CHECK(((word >> 16) & 0xFF) <= alpha && ((word >> 8) & 0xFF) <= alpha && (word & 0xFF) <= alpha,
                   std::string(kind) + ": pixel " + std::to_string(i) + " is not premultiplied: " + std::to_string(word));
        FUZZ_CHECK(hasAlpha || alpha == 0xFF, std::string(kind) + ": a transparent pixel in a bitmap said to have none");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 1 << 20)
        return 0;
    const int kind = data[0] % 4;
    const std::string path = ZorvikFuzz::WriteInput((std::string("image") + kImageExtensions[kind]).c_str(), data + 1, size - 1);
    if (kind == 3) {
        Platform::HCURSOR cursor = Platform::LoadCursorFromFile(path.c_str());
        if (cursor == nullptr)
            return 0;
        Platform::ICONINFO info;
        FUZZ_CHECK(Platform::GetIconInfo(cursor, &info) && info.hbmColor != nullptr, "a loaded cursor has an image");
        CheckImageBitmap(info.hbmColor, true, "cursor");
        Platform::BITMAP image;
        Platform::GetObject(info.hbmColor, sizeof image, &image);
        FUZZ_CHECK(info.xHotspot < static_cast<Platform::DWORD>(image.bmWidth) && info.yHotspot < static_cast<Platform::DWORD>(image.bmHeight),
                   "the hot spot " + std::to_string(info.xHotspot) + ", " + std::to_string(info.yHotspot) + " lies on the image");
        Platform::DeleteObject(info.hbmColor);
        FUZZ_CHECK(Platform::DestroyCursor(cursor), "a file cursor is destroyed");
        return 0;
    }
    bool hasAlpha = false;
    Platform::HBITMAP bitmap = Zorvik::Graphics::LoadBitmapFile(path.c_str(), &hasAlpha);
    if (bitmap == nullptr)
        return 0;
    CheckImageBitmap(bitmap, hasAlpha, kImageExtensions[kind]);
    FUZZ_CHECK(Platform::DeleteObject(bitmap), "the bitmap is deleted");
    return 0;
}
