#pragma once

#include <functional>

// Writing the files a user names (a tool's output, a preset, the settings): the name may be a
// link, a device, a FIFO or a terminal as well as a file, and what is written goes where it
// points, never in place of it.
namespace Platform {

enum class EFileWriting {
    kWritten,
    // The name is a folder.
    kFolder,
    // A socket: nothing takes bytes by its name.
    kNotWritable,
    // The folder the file goes in is missing, or a name above it is no folder.
    kNoFolder,
    // The file, or the folder a new one goes in, may not be written.
    kDenied,
    // The writing itself failed (a full disk, the writer's own failure).
    kFailed,
};

// What writing the file would meet, from the status of the path and of its folder alone:
// kWritten when nothing stands in the way. For refusing a name before the work that makes what
// goes into it.
EFileWriting ProbeNamedFile(const char* path);

// Writes the file the path names where the path points: write gets the path of the file to
// write and answers whether all of it was written.
// - A regular file, or a new one, is written through a new file in the folder it lies in (a
//   link's target's folder: the link stays a link), given the old file's permissions and renamed
//   over it once written. On any failure the new file goes and the old one stays as it was.
// - A device, a FIFO or a terminal is written in place: write gets the path itself (opening a
//   FIFO for writing waits for its reader).
// - A folder or a socket is refused, and so is a file the user may not write.
EFileWriting WriteNamedFile(const char* path, const char* prefix, const std::function<bool(const char* file)>& write);

// Why a file was not written, to follow "cannot write PATH: ".
const char* DescribeFileWriting(EFileWriting result);

} // namespace Platform
