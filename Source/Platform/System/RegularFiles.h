#pragma once

#include <cstddef>
#include <string>

// Reading the files a project names, which may be anything a path can lead to.
namespace Platform {

enum class EFileReading {
    kRead,
    // No file there, or one that cannot be opened.
    kNotOpened,
    // A folder, FIFO, device or socket: reading it could wait for ever or never end.
    kNotRegular,
    // More bytes than the bound.
    kTooLarge,
    kFailed,
};

// The bound of a picture, drawing, cursor or font file: far beyond any a skin needs, and what a
// bitmap of the largest size a picture may have (32767 pixels a side) seldom compresses to.
constexpr std::size_t kMaxPictureFileBytes = std::size_t{64} << 20;

// Reads a regular file whole, at most maxBytes. The file is opened without waiting (opening a
// FIFO waits for a writer) and checked through the descriptor opened, so that nothing can take
// the path's place between the check and the reading. contents holds the bytes when kRead.
EFileReading ReadRegularFile(const char* path, std::size_t maxBytes, std::string& contents);

// What reading the file would meet, from the path's status alone (never opened): for telling
// why a reading by ReadRegularFile failed. kRead when nothing stands in the way.
EFileReading ProbeRegularFile(const char* path, std::size_t maxBytes);

} // namespace Platform
