#pragma once

#include <cstdint>
#include <png.h>
#include <string>
#include <vector>

namespace Zorvik::Graphics::Tests {

// What a test PNG file holds: rows of samples as libpng stores them for the colour type and
// depth (16-bit samples high byte first), and an optional palette and transparency chunk.
struct PngFixture {
    int width = 1;
    int height = 1;
    int colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<std::vector<std::uint8_t>> rows;
    std::vector<png_color> palette;
    std::vector<std::uint8_t> transparency;
    // The row filters libpng may choose from (PNG_FILTER_NONE ... PNG_ALL_FILTERS); 0 leaves
    // libpng's own choice.
    int filters = 0;
};

// Writes the fixture as a PNG file; false when libpng refused it.
inline bool WritePngFixture(const std::string& path, const PngFixture& fixture)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows;
    for (const auto& row : fixture.rows)
        rows.push_back(const_cast<png_bytep>(row.data()));
    bool written = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        if (fixture.filters != 0)
            png_set_filter(png, PNG_FILTER_TYPE_BASE, fixture.filters);
        png_set_IHDR(png, info, static_cast<png_uint_32>(fixture.width), static_cast<png_uint_32>(fixture.height),
                     fixture.bitDepth, fixture.colorType,
                     fixture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        if (!fixture.palette.empty())
            png_set_PLTE(png, info, fixture.palette.data(), static_cast<int>(fixture.palette.size()));
        if (!fixture.transparency.empty())
            png_set_tRNS(png, info, fixture.transparency.data(), static_cast<int>(fixture.transparency.size()),
                         nullptr);
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return written;
}

} // namespace Zorvik::Graphics::Tests
