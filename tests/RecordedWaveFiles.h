#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Zorvik::Tests {

// The file formats a recorder writes a take in.
enum class ERecordedFormat { kWav, kRf64, kAiff };

// A take of silence in stereo 16-bit PCM at 44.1 kHz, its header declaring the lengths given:
// the real ones unless given, or what a writer that cannot go back to its header leaves there.
struct CRecordedTake {
    ERecordedFormat format = ERecordedFormat::kWav;
    std::uint32_t frames = 4410;
    // The size of the RIFF or FORM container (of an RF64 file, the one in its ds64 chunk).
    std::optional<std::uint64_t> containerSize;
    // The size of the audio's chunk ("data", an RF64 file's in its ds64 chunk, "SSND" with its
    // 8 bytes of offset and block size); an AIFF file's COMM chunk counts its frames from it.
    std::optional<std::uint64_t> dataSize;
};

inline constexpr std::uint32_t kRecordedFrameBytes = 4;

// The file's bytes.
inline std::string RecordedTakeBytes(const CRecordedTake& take)
{
    const bool aiff = take.format == ERecordedFormat::kAiff;
    const auto put = [aiff](std::string& to, std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i)
            to += static_cast<char>((value >> (8 * (aiff ? size - 1 - i : i))) & 0xFF);
    };
    const std::uint64_t audio = std::uint64_t{take.frames} * kRecordedFrameBytes;
    std::string body;
    if (aiff) {
        const std::uint64_t sound = take.dataSize.value_or(8 + audio);
        body += "AIFFCOMM";
        put(body, 18, 4);
        put(body, 2, 2);
        put(body, sound > 8 ? (sound - 8) / kRecordedFrameBytes : 0, 4);
        put(body, 16, 2);
        body += std::string("\x40\x0E\xAC\x44\0\0\0\0\0\0", 10); // 44100 as an 80-bit float
        body += "SSND";
        put(body, sound, 4);
        put(body, 0, 8);
    } else {
        const bool rf64 = take.format == ERecordedFormat::kRf64;
        body += "WAVE";
        if (rf64) {
            body += "ds64";
            put(body, 28, 4);
            put(body, take.containerSize.value_or(36 + 36 + audio), 8);
            put(body, take.dataSize.value_or(audio), 8);
            put(body, take.frames, 8);
            put(body, 0, 4);
        }
        body += "fmt ";
        put(body, 16, 4);
        put(body, 1, 2);
        put(body, 2, 2);
        put(body, 44100, 4);
        put(body, 44100 * kRecordedFrameBytes, 4);
        put(body, kRecordedFrameBytes, 2);
        put(body, 16, 2);
        body += "data";
        put(body, rf64 ? 0xFFFFFFFFu : take.dataSize.value_or(audio), 4);
    }
    body += std::string(audio, '\0');
    std::string file = aiff ? "FORM" : take.format == ERecordedFormat::kRf64 ? "RF64" : "RIFF";
    put(file, take.format == ERecordedFormat::kRf64 ? 0xFFFFFFFFu : take.containerSize.value_or(body.size()), 4);
    return file + body;
}

} // namespace Zorvik::Tests
