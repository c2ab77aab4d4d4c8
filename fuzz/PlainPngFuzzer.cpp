// PNG files whose chunks' checksums are mended before the read, so that changed bytes reach the
// inflation and the row filters. A file the plain reader takes is one libpng reads too, to the
// same pixels: libpng's rows, premultiplied and rounded, translucent exactly when a pixel is not
// opaque.
#include "FuzzSupport.h"

#include "Platform/Gdi/Gdi.h"
#include "Zorvik/Graphics/PlainPngFiles.h"

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24 as an int
// would reach the sign bit. The bytes 00 00 00 0D give 13.
std::uint32_t ReadBigEndian(const unsigned char* bytes)
{
    return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) | (std::uint32_t(bytes[2]) << 8) |
           bytes[3];
}

// Every whole chunk after the signature gets the checksum of its type and data.
std::string MendChecksums(const std::uint8_t* data, std::size_t size)
{
    std::string file(reinterpret_cast<const char*>(data), size);
    auto* bytes = reinterpret_cast<unsigned char*>(file.data());
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so 12 bytes is
    // the smallest one. The condition also keeps the subtraction in the loop from wrapping below
    // zero.
    for (std::size_t at = 8; at + 12 <= size;) {
        const std::size_t length = ReadBigEndian(bytes + at);
        // A length that runs past the end stops the walk, and the bytes from there on stay as they
        // came. In a 30-byte file the chunk at 8 may hold at most 10 bytes of data.
        if (length > size - at - 12)
            break;
        // The checksum covers type and data but not the length field, hence the start at 4 and the
        // 4 added bytes.
        const uLong crc = crc32(0, bytes + at + 4, static_cast<uInt>(length + 4));
        // Stored highest byte first, as PNG keeps its numbers.
        for (int i = 0; i < 4; ++i)
            bytes[at + 8 + length + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
        // A header chunk of 13 bytes at 8 puts the next chunk at 33.
        at += 12 + length;
    }
    return file;
}

// libpng requires that its error handler does not return; the jump lands at the setjmp in
// ReadWithLibpng, which then skips to its clean-up.
[[noreturn]] void LeaveRead(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// The -1 values match no PNG type, while 0 would already mean grey or not interlaced.
struct CLibpngPicture {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int colorType = -1;
    int depth = 0;
    int interlace = -1;
    std::vector<png_byte> pixels;
};

// The file's rows as libpng gives them, four bytes a pixel, with the checks the product asks
// libpng for; false when libpng refuses the file.
bool ReadWithLibpng(std::FILE* file, CLibpngPicture& picture, std::vector<png_bytep>& rows)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, LeaveRead, IgnoreWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool read = false;
    // A jump back here runs no destructors, so the vectors that grow during the read belong to the
    // caller. The result turns true only after the last reading call, so a jump always finds it
    // false.
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_set_user_limits(png, 32767, 32767);
#ifdef PNG_IGNORE_ADLER32
        // MendChecksums mends only the chunks' checksums; the one inside the compressed stream may
        // still be wrong, and must not make libpng refuse the file.
        png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
        png_init_io(png, file);
        png_read_info(png, info);
        picture.width = png_get_image_width(png, info);
        picture.height = png_get_image_height(png, info);
        picture.colorType = png_get_color_type(png, info);
        picture.depth = png_get_bit_depth(png, info);
        picture.interlace = png_get_interlace_type(png, info);
        // Plain RGB gets an opaque fourth byte, so both colour types compare as four bytes a
        // pixel.
        if (picture.colorType == PNG_COLOR_TYPE_RGB && picture.depth == 8 && picture.interlace == PNG_INTERLACE_NONE)
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        // Has to follow the filler request, so that the row size asked for next includes it: 10
        // RGB pixels count 40 bytes, not 30.
        png_read_update_info(png, info);
        if (png_get_rowbytes(png, info) == 4 * static_cast<png_size_t>(picture.width)) {
            picture.pixels.resize(4 * static_cast<std::size_t>(picture.width) * picture.height);
            rows.resize(picture.height);
            // The row pointers point into the pixel buffer, which must not be resized after this.
            for (png_uint_32 y = 0; y < picture.height; ++y)
                rows[y] = picture.pixels.data() + 4 * static_cast<std::size_t>(picture.width) * y;
            png_read_image(png, rows.data());
            // Reads on to the end chunk, so an error behind the picture data fails the read as
            // well.
            png_read_end(png, nullptr);
            read = true;
        }
    }
    png_destroy_read_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr, nullptr);
    return read;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20)
        return 0;
    const std::string bytes = MendChecksums(data, size);
    const std::string path = ZorvikFuzz::WriteInput("plain.png", reinterpret_cast<const unsigned char*>(bytes.data()),
                                                    bytes.size());
    std::FILE* file = std::fopen(path.c_str(), "rb");
    FUZZ_CHECK(file != nullptr, "the input file opens");
    bool translucent = false;
    Platform::HBITMAP bitmap = Zorvik::Graphics::ReadPlainPngFile(file, translucent);
    std::fclose(file);
    // The comparison goes one way: a file the plain reader refuses is not held against libpng.
    if (bitmap == nullptr)
        return 0;

    Platform::BITMAP shape;
    FUZZ_CHECK(Platform::GetObject(bitmap, sizeof shape, &shape) == sizeof shape && shape.bmBits != nullptr,
               "the plain picture is a bitmap with rows");
    file = std::fopen(path.c_str(), "rb");
    CLibpngPicture picture;
    std::vector<png_bytep> rows;
    const bool read = file != nullptr && ReadWithLibpng(file, picture, rows);
    if (file != nullptr)
        std::fclose(file);
    FUZZ_CHECK(read, "libpng reads a picture read as plain");
    FUZZ_CHECK((picture.colorType == PNG_COLOR_TYPE_RGB || picture.colorType == PNG_COLOR_TYPE_RGB_ALPHA) &&
                   picture.depth == 8 && picture.interlace == PNG_INTERLACE_NONE,
               "a plain picture is 8-bit RGB or RGBA, not interlaced: type " + std::to_string(picture.colorType) +
                   ", depth " + std::to_string(picture.depth));
    FUZZ_CHECK(static_cast<png_uint_32>(shape.bmWidth) == picture.width &&
                   static_cast<png_uint_32>(shape.bmHeight) == picture.height && shape.bmBitsPixel == 32,
               "the sizes agree: " + std::to_string(shape.bmWidth) + " x " + std::to_string(shape.bmHeight));
    const auto* words = static_cast<const std::uint32_t*>(shape.bmBits);
    bool anyTranslucent = false;
    for (std::size_t i = 0; i < static_cast<std::size_t>(picture.width) * picture.height; ++i) {
        const png_byte* p = picture.pixels.data() + 4 * i;
        const std::uint32_t a = p[3];
        anyTranslucent = anyTranslucent || a != 255;
        // Adding 127 rounds to the nearest value: 201 at alpha 100 is 78.8 and gives 79. At alpha
        // 255 the colour stays unchanged.
        const auto times = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        // libpng's bytes come as red, green, blue, alpha; the bitmap's word has alpha on top and
        // blue lowest.
        const std::uint32_t expected = (a << 24) | (times(p[0]) << 16) | (times(p[1]) << 8) | times(p[2]);
        FUZZ_CHECK(words[i] == expected, "pixel " + std::to_string(i) + ": " + std::to_string(words[i]) +
                                             " where libpng gives " + std::to_string(expected));
    }
    // An RGBA file whose alphas are all 255 must therefore be reported as not translucent.
    FUZZ_CHECK(translucent == anyTranslucent, "translucent tells whether a pixel is not opaque");
    FUZZ_CHECK(Platform::DeleteObject(bitmap), "the bitmap is deleted");
    return 0;
}
