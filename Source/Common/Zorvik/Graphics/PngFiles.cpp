#include "Zorvik/Graphics/GdiHelpers.h"
#include "Zorvik/Graphics/ImageFiles.h"
#include "Zorvik/Graphics/PlainPngFiles.h"
#include "Zorvik/Graphics/PngPixels.h"

#include "Platform/Gdi/Gdi.h"
#include "Platform/System/RegularFiles.h"

#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <png.h>
#include <string>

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
    // Whether the file's pixels carry alpha, and whether any of them is not opaque.
    bool carriesAlpha = false;
    bool translucent = false;
};

[[noreturn]] void LeavePngRead(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Warnings are not errors here, and nothing of a plug-in may reach the host's console.
void IgnorePngWarning(png_structp, png_const_charp) {}

// Every pixel arrives as the bytes red, green, blue, alpha: the order of the file's own RGBA
// pixels, which then need no transformation of libpng's (the premultiplication reorders them).
// Tells whether the pixels carry alpha; gives the number of passes over the rows.
int SetPngTransformations(png_structp png, png_infop info, bool& carriesAlpha)
{
    int colorType = png_get_color_type(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    carriesAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0;
    if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) {
        png_set_tRNS_to_alpha(png);
        carriesAlpha = true;
    }
    png_set_strip_16(png);
    png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_expand_gray_1_2_4_to_8(png);
        png_set_gray_to_rgb(png);
    }
    if (!carriesAlpha)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return passes;
}

// The file's pixels arrive in the bitmap's rows as red, green, blue, alpha bytes and leave them
// premultiplied; without alpha in the file only red and blue change places.
void FinishPngPixels(CPngRead& read, std::uint32_t* words, std::size_t count)
{
    if (!read.carriesAlpha)
        SwapRedAndBluePixels(words, count);
    else if (PremultiplyRgbaPixels(reinterpret_cast<const std::uint8_t*>(words), words, count))
        read.translucent = true;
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
    const int passes = SetPngTransformations(read.png, read.info, read.carriesAlpha);
    if (png_get_rowbytes(read.png, read.info) != 4 * static_cast<png_size_t>(width))
        return false;
    read.bitmap = CreateDIBSectionBitmap(Core::C2DSize(static_cast<int>(width), static_cast<int>(height)), 32);
    auto* words = static_cast<std::uint32_t*>(GetHBitmapBits(read.bitmap));
    if (words == nullptr)
        return false;
    // A row is finished while its bytes are fresh in the cache; an interlaced picture is whole
    // only after its last pass.
    if (passes == 1) {
        for (png_uint_32 y = 0; y < height; ++y) {
            std::uint32_t* row = words + static_cast<std::size_t>(y) * width;
            png_read_row(read.png, reinterpret_cast<png_bytep>(row), nullptr);
            FinishPngPixels(read, row, width);
        }
    } else {
        read.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
        if (read.rows == nullptr)
            return false;
        for (png_uint_32 y = 0; y < height; ++y)
            read.rows[y] = reinterpret_cast<png_bytep>(words + static_cast<std::size_t>(y) * width);
        png_read_image(read.png, read.rows);
        FinishPngPixels(read, words, static_cast<std::size_t>(width) * height);
    }
    png_read_end(read.png, nullptr);
    return true;
}

// Any PNG file through libpng, from where the file stands; null when libpng refuses it.
Platform::HBITMAP ReadPngFileWithLibpng(std::FILE* file, bool& translucent)
{
    CPngRead read;
    read.file = file;
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, LeavePngRead, IgnorePngWarning);
    if (read.png != nullptr)
        read.info = png_create_info_struct(read.png);
    bool complete = read.info != nullptr && ReadPngRows(read);
    png_destroy_read_struct(read.png != nullptr ? &read.png : nullptr, read.info != nullptr ? &read.info : nullptr,
                            nullptr);
    std::free(read.rows);
    if (!complete) {
        if (read.bitmap != nullptr)
            Platform::DeleteObject(read.bitmap);
        return nullptr;
    }
    translucent = read.translucent;
    return read.bitmap;
}

} // namespace

Platform::HBITMAP LoadPNGFile(const char* path, bool* hasAlpha)
{
    if (path == nullptr || *path == '\0')
        return nullptr;
    // Read whole first, bounded and never waiting for a writer: a skin's file may be anything.
    std::string bytes;
    if (Platform::ReadRegularFile(path, Platform::kMaxPictureFileBytes, bytes) != Platform::EFileReading::kRead
        || bytes.empty())
        return nullptr;
    std::FILE* file = ::fmemopen(bytes.data(), bytes.size(), "rb");
    if (file == nullptr)
        return nullptr;
    // A plain file, as skins' pictures are, is read without libpng's inflation a row at a time;
    // libpng reads every other file, and decides about every damaged one, from the start.
    bool translucent = false;
    Platform::HBITMAP bitmap = ReadPlainPngFile(file, translucent);
    if (bitmap == nullptr && std::fseek(file, 0, SEEK_SET) == 0)
        bitmap = ReadPngFileWithLibpng(file, translucent);
    std::fclose(file);
    if (bitmap != nullptr && hasAlpha != nullptr)
        *hasAlpha = translucent;
    return bitmap;
}

} // namespace Zorvik::Graphics
