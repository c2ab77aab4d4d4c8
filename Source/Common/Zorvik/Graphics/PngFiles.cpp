#include "Zorvik/Graphics/GdiHelpers.h"
#include "Zorvik/Graphics/ImageFiles.h"

#include "Platform/Gdi/Gdi.h"

#include <cstdio>
#include <cstdlib>
#include <png.h>

namespace Zorvik::Graphics {

namespace {

constexpr png_uint_32 largestPngSide = 32767;

// libpng leaves a failed read by a long jump back into ReadPngRows. Everything that must be
// released lives in this record, outside the frames the jump skips, and none of those frames
// holds an object with a destructor.
struct CPngRead {
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    Platform::HBITMAP bitmap = nullptr;
    png_bytep* rows = nullptr;
};

[[noreturn]] void LeavePngRead(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Warnings are not errors here, and nothing of a plug-in may reach the host's console.
void IgnorePngWarning(png_structp, png_const_charp) {}

// Every pixel arrives as the bytes red, green, blue, alpha: the order of the file's own RGBA
// pixels, which then need no transformation of libpng's (the premultiplication reorders them).
void SetPngTransformations(png_structp png, png_infop info)
{
    int colorType = png_get_color_type(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    bool hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0;
    if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) {
        png_set_tRNS_to_alpha(png);
        hasAlpha = true;
    }
    png_set_strip_16(png);
    png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_expand_gray_1_2_4_to_8(png);
        png_set_gray_to_rgb(png);
    }
    if (!hasAlpha)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

bool ReadPngRows(CPngRead& read)
{
    if (setjmp(png_jmpbuf(read.png)) != 0)
        return false;
    png_set_user_limits(read.png, largestPngSide, largestPngSide);
#ifdef PNG_IGNORE_ADLER32
    // The chunks' own checksums still catch a damaged file: the compressed stream's second one
    // costs as much as a tenth of the read.
    png_set_option(read.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_init_io(read.png, read.file);
    png_read_info(read.png, read.info);
    png_uint_32 width = png_get_image_width(read.png, read.info);
    png_uint_32 height = png_get_image_height(read.png, read.info);
    if (width == 0 || height == 0 || width > largestPngSide || height > largestPngSide)
        return false;
    SetPngTransformations(read.png, read.info);
    if (png_get_rowbytes(read.png, read.info) != 4 * static_cast<png_size_t>(width))
        return false;
    read.bitmap = CreateDIBSectionBitmap(Core::C2DSize(static_cast<int>(width), static_cast<int>(height)), 32);
    auto* pixels = static_cast<png_bytep>(GetHBitmapBits(read.bitmap));
    read.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (pixels == nullptr || read.rows == nullptr)
        return false;
    for (png_uint_32 y = 0; y < height; ++y)
        read.rows[y] = pixels + static_cast<std::size_t>(y) * width * 4;
    png_read_image(read.png, read.rows);
    png_read_end(read.png, nullptr);
    return true;
}

// Bytes red, green, blue, alpha become the premultiplied word, rounded to the nearest value;
// tells whether any pixel is not opaque.
bool PremultiplyPngPixels(Platform::HBITMAP bitmap)
{
    Core::C2DSize size = GetHBitmapSize(bitmap);
    auto* pixels = static_cast<std::uint8_t*>(GetHBitmapBits(bitmap));
    std::size_t count = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
    unsigned opaque = 255;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* p = pixels + 4 * i;
        unsigned r = p[0];
        unsigned g = p[1];
        unsigned b = p[2];
        unsigned a = p[3];
        opaque &= a;
        std::uint32_t word = (a << 24) | (((r * a + 127) / 255) << 16) | (((g * a + 127) / 255) << 8)
            | ((b * a + 127) / 255);
        p[0] = static_cast<std::uint8_t>(word);
        p[1] = static_cast<std::uint8_t>(word >> 8);
        p[2] = static_cast<std::uint8_t>(word >> 16);
        p[3] = static_cast<std::uint8_t>(word >> 24);
    }
    return opaque != 255;
}

} // namespace

Platform::HBITMAP LoadPNGFile(const char* path, bool* hasAlpha)
{
    if (path == nullptr || *path == '\0')
        return nullptr;
    CPngRead read;
    read.file = std::fopen(path, "rb");
    if (read.file == nullptr)
        return nullptr;
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, LeavePngRead, IgnorePngWarning);
    if (read.png != nullptr)
        read.info = png_create_info_struct(read.png);
    bool complete = read.info != nullptr && ReadPngRows(read);
    png_destroy_read_struct(read.png != nullptr ? &read.png : nullptr, read.info != nullptr ? &read.info : nullptr,
                            nullptr);
    std::free(read.rows);
    std::fclose(read.file);
    if (!complete) {
        if (read.bitmap != nullptr)
            Platform::DeleteObject(read.bitmap);
        return nullptr;
    }
    bool anyAlpha = PremultiplyPngPixels(read.bitmap);
    if (hasAlpha != nullptr)
        *hasAlpha = anyAlpha;
    return read.bitmap;
}

} // namespace Zorvik::Graphics
