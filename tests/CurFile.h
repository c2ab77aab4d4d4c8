/*
 * Builds a cursor file in memory for tests that need one as input. The image part (header,
 * palette, colour rows, mask rows) is put together first, because the directory in front of it has
 * to state its size. Row data is taken as given: neither its length nor its padding is checked
 * against the width and height.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Zorvik::Tests {

// The bytes of a cursor file with one image: colour rows and AND-mask rows as the file stores
// them (bottom row first, each padded to 4 bytes).
inline std::string MakeCurFile(int width, int height, int bitsPerPixel, const std::vector<std::uint8_t>& colorRows,
                               const std::vector<std::uint8_t>& maskRows, const std::vector<std::uint32_t>& palette,
                               int hotX, int hotY)
{
    std::string image;
    // Writes the lowest byte first: 0x0102 in 2 bytes becomes 02 01.
    auto put = [](std::string& to, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            to.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    put(image, 40, 4);
    put(image, static_cast<std::uint32_t>(width), 4);
    // The header counts colour and mask rows together, so a 32-pixel-high image states 64.
    put(image, static_cast<std::uint32_t>(2 * height), 4);
    put(image, 1, 2);
    put(image, static_cast<std::uint32_t>(bitsPerPixel), 2);
    for (int i = 0; i < 4; ++i)
        put(image, 0, 4);
    put(image, static_cast<std::uint32_t>(palette.size()), 4);
    put(image, 0, 4);
    for (std::uint32_t color : palette)
        put(image, color, 4);
    image.append(colorRows.begin(), colorRows.end());
    image.append(maskRows.begin(), maskRows.end());
    std::string file;
    put(file, 0, 2);
    put(file, 2, 2);
    put(file, 1, 2);
    // One byte holds each size, so 256 is stored as 0, which the format reads as 256.
    file.push_back(static_cast<char>(width));
    file.push_back(static_cast<char>(height));
    put(file, 0, 2);
    put(file, static_cast<std::uint32_t>(hotX), 2);
    put(file, static_cast<std::uint32_t>(hotY), 2);
    put(file, static_cast<std::uint32_t>(image.size()), 4);
    // The image starts behind the 6-byte file header and the single 16-byte directory entry: 6 +
    // 16 = 22.
    put(file, 22, 4);
    return file + image;
}

} // namespace Zorvik::Tests
