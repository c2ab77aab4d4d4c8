#include "RenderDemo/DeclaredAudio.h"

#include <cstring>
#include <fstream>

namespace ZorvikRender {

namespace {

constexpr std::uint32_t kLengthOpen = 0xFFFFFFFFu;

std::uint64_t ReadNumber(const unsigned char* bytes, int size, bool bigEndian)
{
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= static_cast<std::uint64_t>(bytes[bigEndian ? size - 1 - i : i]) << (8 * i);
    return value;
}

} // namespace

bool ReadDeclaredAudio(const char* path, CDeclaredAudio& audio)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return false;
    const auto fileSize = static_cast<std::uint64_t>(file.tellg());
    unsigned char header[12];
    if (!file.seekg(0).read(reinterpret_cast<char*>(header), sizeof header))
        return false;
    const auto is = [](const unsigned char* bytes, const char* id) { return std::memcmp(bytes, id, 4) == 0; };
    const bool wave = (is(header, "RIFF") || is(header, "RIFX") || is(header, "RF64") || is(header, "BW64")) &&
                      is(header + 8, "WAVE");
    const bool aiff = is(header, "FORM") && (is(header + 8, "AIFF") || is(header + 8, "AIFC"));
    if (!wave && !aiff)
        return false;
    const bool bigEndian = aiff || is(header, "RIFX");
    const char* dataId = aiff ? "SSND" : "data";
    // RF64 keeps the data's length in its ds64 chunk, before the data chunk.
    std::uint64_t ds64Length = 0;
    bool hasDs64 = false;
    for (std::uint64_t at = sizeof header; at + 8 <= fileSize;) {
        unsigned char chunk[8];
        if (!file.seekg(static_cast<std::streamoff>(at)).read(reinterpret_cast<char*>(chunk), sizeof chunk))
            return false;
        const std::uint64_t size = ReadNumber(chunk + 4, 4, bigEndian);
        if (is(chunk, dataId)) {
            if (size == kLengthOpen && !hasDs64)
                return false;
            audio.declaredBytes = size == kLengthOpen ? ds64Length : size;
            audio.presentBytes = fileSize - (at + 8);
            return true;
        }
        if (is(chunk, "ds64") && size >= 16) {
            unsigned char lengths[16];
            if (!file.read(reinterpret_cast<char*>(lengths), sizeof lengths))
                return false;
            ds64Length = ReadNumber(lengths + 8, 8, false);
            hasDs64 = true;
        }
        // Chunks are padded to an even length.
        at += 8 + size + (size & 1);
    }
    return false;
}

} // namespace ZorvikRender
