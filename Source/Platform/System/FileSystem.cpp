/*
 * Thin layer over the POSIX file calls that makes, copies, lists, identifies and replaces files
 * and folders. Nothing is kept between calls, and a null path is answered as a failure. Creating
 * folders answers with a Win32 error code, built from errno in one place; the other functions
 * answer true or false. Replacing a file is handed on to WriteNamedFile.
 */
#include "Platform/System/FileSystem.h"
#include "Platform/System/FileWriting.h"

#include "Platform/Win32/Constants.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// Makes one folder. EEXIST does not say what is there, so a second look tells a folder, or a link
// to one, from anything else. Errors without a case of their own, ENOENT among them, become
// ERROR_PATH_NOT_FOUND, which CreateDirectoryTree takes as the sign to make the folders above.
DWORD MakeDirectory(const std::string& path)
{
    if (::mkdir(path.c_str(), 0777) == 0)
        return ERROR_SUCCESS;
    if (errno == EEXIST)
        return IsDirectory(path.c_str()) ? ERROR_ALREADY_EXISTS : ERROR_FILE_EXISTS;
    if (errno == EACCES || errno == EPERM || errno == EROFS)
        return ERROR_ACCESS_DENIED;
    if (errno == ENAMETOOLONG)
        return ERROR_FILENAME_EXCED_RANGE;
    return ERROR_PATH_NOT_FOUND;
}

} // namespace

bool PathExists(const char* path)
{
    return path != nullptr && ::access(path, F_OK) == 0;
}

bool IsDirectory(const char* path)
{
    struct stat info{};
    return path != nullptr && ::stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

DWORD CreateDirectoryTree(const char* path)
{
    if (path == nullptr || path[0] == 0)
        return ERROR_PATH_NOT_FOUND;
    std::string full = path;
    // With "a/b/" left as it is, the loop below would make "a/b" itself and the last call would
    // then report ERROR_ALREADY_EXISTS for a new folder. A lone "/" stays.
    while (full.size() > 1 && full.back() == '/')
        full.pop_back();
    // A path the system cannot take makes no folder above it either.
    if (full.size() >= PATH_MAX)
        return ERROR_FILENAME_EXCED_RANGE;
    DWORD result = MakeDirectory(full);
    if (result != ERROR_PATH_NOT_FOUND)
        return result;
    // Starting at 1 skips a leading slash, whose prefix would be empty: "/a/b/c" makes "/a", then
    // "/a/b", and the last call makes the whole path.
    std::size_t slash = full.find('/', 1);
    for (; slash != std::string::npos; slash = full.find('/', slash + 1)) {
        DWORD above = MakeDirectory(full.substr(0, slash));
        // ERROR_FILE_EXISTS is kept for the last name; a file in the middle of the path means the
        // path cannot exist.
        if (above != ERROR_SUCCESS && above != ERROR_ALREADY_EXISTS)
            return above == ERROR_FILE_EXISTS ? ERROR_PATH_NOT_FOUND : above;
    }
    return MakeDirectory(full);
}

bool CopyFileReplacing(const char* source, const char* destination)
{
    if (source == nullptr || destination == nullptr)
        return false;
    CFileIdentity from;
    CFileIdentity to;
    // Opening with O_TRUNC would empty the source before it is read if both paths lead to one
    // file.
    if (GetFileIdentity(source, from) && GetFileIdentity(destination, to) && from == to)
        return false;
    // Without waiting: a FIFO would wait for a writer before the check below refuses it.
    int in = ::open(source, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat info{};
    bool ok = ::fstat(in, &info) == 0 && S_ISREG(info.st_mode);
    int out = ok ? ::open(destination, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, info.st_mode & 0777) : -1;
    // The mode given to open counts only for a new file and loses the umask's bits, so it is set
    // again here.
    ok = out >= 0 && ::fchmod(out, info.st_mode & 0777) == 0;
    char buffer[65536];
    while (ok) {
        ssize_t count = ::read(in, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            ok = count == 0;
            break;
        }
        // A write may take fewer bytes than asked: after 40000 of 65536, the next one starts at
        // buffer + 40000 with 25536 left.
        for (ssize_t written = 0; ok && written < count;) {
            ssize_t step = ::write(out, buffer + written, static_cast<std::size_t>(count - written));
            if (step < 0 && errno == EINTR)
                continue;
            ok = step > 0;
            written += step > 0 ? step : 0;
        }
    }
    // Closing can report a late write error, so it counts in the result.
    if (out >= 0)
        ok = (::close(out) == 0) && ok;
    ::close(in);
    return ok;
}

bool ListFolder(const char* path, std::vector<CFolderEntry>& entries)
{
    entries.clear();
    DIR* folder = path != nullptr ? ::opendir(path) : nullptr;
    if (folder == nullptr)
        return false;
    std::string base = path;
    if (!base.empty() && base.back() != '/')
        base += '/';
    while (const dirent* entry = ::readdir(folder)) {
        CFolderEntry item{entry->d_name, entry->d_type == DT_DIR};
        // The entry's type does not tell where a link leads, and some file systems give none; a
        // broken link counts as no folder.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN)
            item.isFolder = IsDirectory((base + item.name).c_str());
        entries.push_back(std::move(item));
    }
    ::closedir(folder);
    std::sort(entries.begin(), entries.end(),
              [](const CFolderEntry& a, const CFolderEntry& b) { return a.name < b.name; });
    return true;
}

bool GetFileIdentity(const char* path, CFileIdentity& identity)
{
    struct stat info{};
    if (path == nullptr || ::stat(path, &info) != 0)
        return false;
    // Inode numbers are unique only within one device, so both are needed.
    identity = CFileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    return true;
}

bool GetFileVersion(const char* path, CFileVersion& version)
{
    struct stat info{};
    if (path == nullptr || ::stat(path, &info) != 0)
        return false;
    version = CFileVersion{static_cast<std::int64_t>(info.st_size),
                           static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
    return true;
}

bool CreateTempFile(const char* folder, const char* prefix, std::string& path)
{
    if (folder == nullptr || folder[0] == 0)
        return false;
    std::string pattern = folder;
    if (pattern.back() != '/')
        pattern += '/';
    pattern += prefix != nullptr ? prefix : "";
    pattern += "XXXXXX.tmp";
    // The 4 is the length of ".tmp", which tells mkstemps where the X characters end.
    int file = ::mkstemps(pattern.data(), 4);
    if (file < 0)
        return false;
    ::close(file);
    path = pattern;
    return true;
}

bool ReplaceFileBy(const char* path, const char* prefix, const std::function<bool(const char* temporary)>& write)
{
    return WriteNamedFile(path, prefix, write) == EFileWriting::kWritten;
}

} // namespace Platform
