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

// Reads a regular file whole, at most maxBytes. The file is opened without waiting (opening a
// FIFO waits for a writer) and checked through the descriptor opened, so that nothing can take
// the path's place between the check and the reading. contents holds the bytes when kRead.
EFileReading ReadRegularFile(const char* path, std::size_t maxBytes, std::string& contents);

} // namespace Platform
