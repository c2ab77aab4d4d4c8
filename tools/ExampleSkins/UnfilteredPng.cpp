/*
 * Writes a cairo ARGB32 image as an 8-bit PNG whose rows carry no filter. The pixels are scanned
 * for transparency first, and that one answer sets both the byte layout and the PNG colour type:
 * three bytes a pixel when the image is opaque, four otherwise. All bytes are converted before
 * libpng starts, so WriteRows, which an error can leave by a jump, handles only plain values and
 * pointers.
 */
#include "UnfilteredPng.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace ExampleSkins {

namespace {

// libpng leaves a failed write by a long jump back into WriteRows; nothing there has a destructor.
[[noreturn]] void LeavePngWrite(png_structp png, png_const_charp)
{
    // libpng requires that an error handler does not return; the jump lands at the setjmp in
    // WriteRows.
    png_longjmp(png, 1);
}

bool IsOpaque(const unsigned char* data, int width, int height, int stride)
{
    for (int y = 0; y < height; ++y) {
        // Rows are found by stride, which may be larger than width times 4. Each pixel is a 32-bit
        // word in native byte order with alpha in its top byte, so shifts work on any machine.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x)
            if ((row[x] >> 24) != 0xFF)
                return false;
    }
    return true;
}

// The bytes of the file: premultiplied pixels made straight again, rounded as cairo's writer does.
std::vector<unsigned char> ToFileBytes(const unsigned char* data, int width, int height, int stride, bool opaque)
{
    const int channels = opaque ? 3 : 4;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(width) * height * channels);
    unsigned char* out = bytes.data();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x, out += channels) {
            const std::uint32_t pixel = row[x];
            const std::uint32_t alpha = pixel >> 24;
            const std::uint32_t colours[3] = {(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF};
            // Adding half of alpha rounds to nearest: colour 64 at alpha 128 gives (16320 + 64) /
            // 128 = 128. A premultiplied colour is at most its alpha, so the result stays within
            // 255. Alpha 0 is handled apart because it would divide by zero.
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<unsigned char>(
                    opaque ? colours[c] : alpha == 0 ? 0 : (colours[c] * 255 + alpha / 2) / alpha);
            if (!opaque)
                out[3] = static_cast<unsigned char>(alpha);
        }
    }
    return bytes;
}

bool WriteRows(png_structp png, png_infop info, std::FILE* file, int width, int height, bool opaque,
               const unsigned char* bytes)
{
    // setjmp returns 0 at first and a non-zero value after an error in the calls below, so it must
    // come before them.
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // This has to be set before the first row is written.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    // The converted rows are packed without padding, so this is not the stride of the cairo image.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * (opaque ? 3 : 4);
    for (int y = 0; y < height; ++y)
        png_write_row(png, bytes + static_cast<std::size_t>(y) * rowBytes);
    png_write_end(png, info);
    return true;
}

} // namespace

bool WriteUnfilteredPng(cairo_surface_t* image, const std::string& path)
{
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32)
        return false;
    // Pending drawing must reach the image before its memory is read directly.
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const bool opaque = IsOpaque(data, width, height, stride);
    const std::vector<unsigned char> bytes = ToFileBytes(data, width, height, stride, opaque);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, LeavePngWrite, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const bool written = info != nullptr && WriteRows(png, info, file, width, height, opaque, bytes.data());
    // Runs after success and failure alike, and passes null for whichever structure was not
    // created.
    png_destroy_write_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr);
    // Closing comes first in the test so that the file is closed even after a failed write. It
    // also flushes the last buffered bytes, so a full disk may show only here. On failure a
    // partial file can remain at the path.
    return std::fclose(file) == 0 && written;
}

} // namespace ExampleSkins
