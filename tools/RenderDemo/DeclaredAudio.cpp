#include "RenderDemo/DeclaredAudio.h"

#include <cstring>
#include <fstream>

namespace ZorvikRender {

namespace {

// What a writer that cannot go back to its header (a recorder writing to a pipe) leaves as a
// length, meaning "to the end of the file": sox's, arecord's, and the stream's all-ones, in 32
// and 64 bits.
bool IsOpenLength(std::uint64_t length)
{
    return length == 0x7FFFF000u || length == 0x7FFFFFFFu || length == 0xFFFFFFFFu || length == ~std::uint64_t{0};
}

// sox writes an AIFF stream's sound as the whole frames of 0x7F000000 bytes.
bool IsSoxStreamSound(std::uint64_t audioBytes, std::uint64_t frameBytes)
{
    constexpr std::uint64_t kStreamBytes = 0x7F000000u;
    return frameBytes > 0 && audioBytes == kStreamBytes / frameBytes * frameBytes;
}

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
    // An AIFF file's bytes per frame, from its COMM chunk (before its sound as writers put it).
    std::uint64_t frameBytes = 0;
    for (std::uint64_t at = sizeof header; at + 8 <= fileSize;) {
        unsigned char chunk[8];
        if (!file.seekg(static_cast<std::streamoff>(at)).read(reinterpret_cast<char*>(chunk), sizeof chunk))
            return false;
        const std::uint64_t size = ReadNumber(chunk + 4, 4, bigEndian);
        if (is(chunk, dataId)) {
            const std::uint64_t length = !aiff && size == 0xFFFFFFFFu && hasDs64 ? ds64Length : size;
            // An AIFF sound chunk's audio follows its offset and block size.
            const std::uint64_t skip = aiff ? 8 : 0;
            const std::uint64_t declared = length > skip ? length - skip : 0;
            if (IsOpenLength(length) || (aiff && IsSoxStreamSound(declared, frameBytes)))
                return false;
            const std::uint64_t start = at + 8 + skip;
            audio.declaredBytes = declared;
            audio.presentBytes = fileSize > start ? fileSize - start : 0;
            return true;
        }
        if (is(chunk, "ds64") && size >= 16) {
            unsigned char lengths[16];
            if (!file.read(reinterpret_cast<char*>(lengths), sizeof lengths))
                return false;
            ds64Length = ReadNumber(lengths + 8, 8, false);
            hasDs64 = true;
        }
        if (aiff && is(chunk, "COMM") && size >= 8) {
            unsigned char common[8];
            if (!file.read(reinterpret_cast<char*>(common), sizeof common))
                return false;
            frameBytes = ReadNumber(common, 2, true) * ((ReadNumber(common + 6, 2, true) + 7) / 8);
        }
        // Chunks are padded to an even length.
        at += 8 + size + (size & 1);
    }
    return false;
}

} // namespace ZorvikRender
