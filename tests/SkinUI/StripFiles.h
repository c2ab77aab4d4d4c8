#pragma once

#include "BmpFile.h"
#include "TempFolder.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// A 24-bit picture written into the folder: frames of width x frameHeight stacked top to
// bottom, each filled with its colour (0xRRGGBB); one colour makes a plain picture.
inline std::string WriteStripFile(const Zorvik::Tests::TempFolder& folder, const std::string& name, int width,
                                  int frameHeight, const std::vector<std::uint32_t>& colours)
{
    const int height = frameHeight * static_cast<int>(colours.size());
    const int padding = (4 - (width * 3) % 4) % 4;
    std::vector<std::uint8_t> rows; // bottom up
    for (int y = height - 1; y >= 0; --y) {
        const std::uint32_t colour = colours[static_cast<std::size_t>(y / frameHeight)];
        for (int x = 0; x < width; ++x)
            rows.insert(rows.end(), {std::uint8_t(colour), std::uint8_t(colour >> 8), std::uint8_t(colour >> 16)});
        rows.insert(rows.end(), static_cast<std::size_t>(padding), 0);
    }
    const std::string path = (folder.GetPath() / name).string();
    std::ofstream(path, std::ios::binary) << Zorvik::Tests::MakeBmpFile(width, height, 24, rows);
    return path;
}
