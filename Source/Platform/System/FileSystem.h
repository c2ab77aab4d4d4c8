#pragma once

#include "Platform/Win32/Constants.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Files and folders.
namespace Platform {

// Something (file or folder) exists at the path.
bool PathExists(const char* path);
bool IsDirectory(const char* path);

// Creates the folder with every missing folder above it. ERROR_SUCCESS when it made the
// folder, ERROR_ALREADY_EXISTS when a folder was there, ERROR_FILE_EXISTS when something
// else is in the way, ERROR_PATH_NOT_FOUND or ERROR_ACCESS_DENIED when it cannot, and
// ERROR_FILENAME_EXCED_RANGE, making nothing, when the path or one of its names is longer than
// the system takes.
DWORD CreateDirectoryTree(const char* path);

// Copies the file's bytes and permissions, replacing the destination.
bool CopyFileReplacing(const char* source, const char* destination);

struct CFolderEntry {
    std::string name;
    bool isFolder = false;
};

// Every entry of the folder, "." and ".." included, sorted by name byte by byte. Links are
// followed to tell folders. False when the folder cannot be read.
bool ListFolder(const char* path, std::vector<CFolderEntry>& entries);

// Identifies a file or folder whatever the path that leads to it (for walks that must not
// visit a folder twice through links).
struct CFileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const CFileIdentity&) const = default;
};
bool GetFileIdentity(const char* path, CFileIdentity& identity);

// A file's size and last change (nanoseconds since the epoch): a file written again gets another
// version, for what is read once per file and kept.
struct CFileVersion {
    std::int64_t size = 0;
    std::int64_t modified = 0;
    bool operator==(const CFileVersion&) const = default;
};
bool GetFileVersion(const char* path, CFileVersion& version);

// Creates a new empty file "<folder>/<prefix><unique>.tmp" and gives its path.
bool CreateTempFile(const char* folder, const char* prefix, std::string& path);

// Writes the file at path where it points (FileWriting.h): a regular file through a new file in
// its folder, renamed over it once written, a device or a FIFO in place. write gets the path to
// write and answers whether all of it was written. On any failure the new file goes and whatever
// was at path is left as it was.
bool ReplaceFileBy(const char* path, const char* prefix, const std::function<bool(const char* temporary)>& write);

} // namespace Platform
