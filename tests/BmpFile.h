#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Zorvik::Tests {

// The bytes of a BMP file with a 40-byte header and no compression. rows holds the pixel
// rows as the file stores them (bottom row first unless topDown), each padded to 4 bytes.
inline std::string MakeBmpFile(int width, int height, int bitsPerPixel, const std::vector<std::uint8_t>& rows,
                               const std::vector<std::uint32_t>& palette = {}, bool topDown = false)
{
    std::string file;
    auto put32 = [&file](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&file](std::uint16_t v) {
        file.push_back(static_cast<char>(v & 0xFF));
        file.push_back(static_cast<char>(v >> 8));
    };
    std::uint32_t offset = 14 + 40 + 4 * static_cast<std::uint32_t>(palette.size());
    file += "BM";
    put32(offset + static_cast<std::uint32_t>(rows.size()));
    put32(0);
    put32(offset);
    put32(40);
    put32(static_cast<std::uint32_t>(width));
    put32(static_cast<std::uint32_t>(topDown ? -height : height));
    put16(1);
    put16(static_cast<std::uint16_t>(bitsPerPixel));
    put32(0);
    put32(static_cast<std::uint32_t>(rows.size()));
    put32(2835);
    put32(2835);
    put32(static_cast<std::uint32_t>(palette.size()));
    put32(0);
    for (std::uint32_t entry : palette)
        put32(entry);
    file.append(rows.begin(), rows.end());
    return file;
}

} // namespace Zorvik::Tests
