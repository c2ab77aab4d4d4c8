#include "Platform/System/FileWriting.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// Links followed from a missing name before it is taken for a loop (the system's own bound).
constexpr int kMostLinks = 40;

EFileWriting FromError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return EFileWriting::kNoFolder;
    case EACCES:
    case EPERM:
    case EROFS:
        return EFileWriting::kDenied;
    case EISDIR:
        return EFileWriting::kFolder;
    default:
        return EFileWriting::kFailed;
    }
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Where a name leads.
struct CWriteTarget {
    EFileWriting problem = EFileWriting::kWritten;
    // A device, a FIFO or a terminal: written through the name itself.
    bool inPlace = false;
    // The regular file at the end of the links, there or to be made.
    std::string file;
    bool exists = false;
    struct stat info {};
};

// A name that leads nowhere yet: the new file goes at the end of its links (a link to a file
// still to be made), or at the name itself.
void FollowToNewFile(const char* path, CWriteTarget& target)
{
    std::string name = path;
    for (int hop = 0; hop < kMostLinks; ++hop) {
        struct stat link {};
        if (::lstat(name.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            target.file = name;
            return;
        }
        char to[PATH_MAX];
        const ssize_t length = ::readlink(name.c_str(), to, sizeof to);
        if (length <= 0 || static_cast<std::size_t>(length) >= sizeof to) {
            target.problem = EFileWriting::kFailed;
            return;
        }
        const std::string next(to, static_cast<std::size_t>(length));
        name = next[0] == '/' ? next : FolderOf(name) + "/" + next;
    }
    target.problem = EFileWriting::kFailed;
}

CWriteTarget FindTarget(const char* path)
{
    CWriteTarget target;
    if (path == nullptr || path[0] == 0) {
        target.problem = EFileWriting::kNoFolder;
        return target;
    }
    if (::stat(path, &target.info) != 0) {
        if (errno != ENOENT)
            target.problem = FromError(errno);
        else
            FollowToNewFile(path, target);
        return target;
    }
    if (S_ISDIR(target.info.st_mode)) {
        target.problem = EFileWriting::kFolder;
    } else if (S_ISSOCK(target.info.st_mode)) {
        target.problem = EFileWriting::kNotWritable;
    } else if (!S_ISREG(target.info.st_mode)) {
        target.inPlace = true;
        target.file = path;
    } else if (char* resolved = ::realpath(path, nullptr)) {
        target.file = resolved;
        target.exists = true;
        std::free(resolved);
    } else {
        target.problem = FromError(errno);
    }
    // Renaming over a read-only file would replace it all the same.
    if (target.problem == EFileWriting::kWritten && (target.exists || target.inPlace) &&
        ::access(target.file.c_str(), W_OK) != 0)
        target.problem = FromError(errno);
    return target;
}

// Creates a new file in the folder that no one else uses, readable as the process makes its
// files (the mode the system's mask leaves of 0666), and opens it.
int CreateSiblingFile(const std::string& folder, const char* prefix, std::string& path)
{
    static std::atomic<unsigned> counter{static_cast<unsigned>(::getpid()) * 2654435761u ^
                                         static_cast<unsigned>(std::time(nullptr))};
    const std::string base = (folder == "/" ? std::string() : folder) + "/" + (prefix != nullptr ? prefix : "");
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = base + std::to_string(counter.fetch_add(1)) + ".tmp";
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file >= 0 || errno != EEXIST)
            return file;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

EFileWriting ProbeNamedFile(const char* path)
{
    const CWriteTarget target = FindTarget(path);
    if (target.problem != EFileWriting::kWritten || target.inPlace)
        return target.problem;
    // The new file is made in the folder: it must be a folder this process may add to.
    const std::string folder = FolderOf(target.file);
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0)
        return FromError(errno);
    if (!S_ISDIR(info.st_mode))
        return EFileWriting::kNoFolder;
    return ::access(folder.c_str(), W_OK | X_OK) == 0 ? EFileWriting::kWritten : FromError(errno);
}

EFileWriting WriteNamedFile(const char* path, const char* prefix, const std::function<bool(const char* file)>& write)
{
    const CWriteTarget target = FindTarget(path);
    if (target.problem != EFileWriting::kWritten)
        return target.problem;
    if (target.inPlace)
        return write(path) ? EFileWriting::kWritten : EFileWriting::kFailed;
    std::string temporary;
    const int file = CreateSiblingFile(FolderOf(target.file), prefix, temporary);
    if (file < 0)
        return FromError(errno);
    if (target.exists) {
        // The file stays the user's where the system lets the writer give it back (a privileged
        // writer), else it becomes the writer's, with the permissions it had.
        if (target.info.st_uid != ::geteuid() || target.info.st_gid != ::getegid())
            (void)!::fchown(file, target.info.st_uid, target.info.st_gid);
        ::fchmod(file, target.info.st_mode & 0777);
    }
    ::close(file);
    if (write(temporary.c_str()) && ::rename(temporary.c_str(), target.file.c_str()) == 0)
        return EFileWriting::kWritten;
    ::unlink(temporary.c_str());
    return EFileWriting::kFailed;
}

const char* DescribeFileWriting(EFileWriting result)
{
    switch (result) {
    case EFileWriting::kWritten:
        return "written";
    case EFileWriting::kFolder:
        return "it is a folder";
    case EFileWriting::kNotWritable:
        return "it is a socket, not a file, a device or a FIFO";
    case EFileWriting::kNoFolder:
        return "its folder does not exist";
    case EFileWriting::kDenied:
        return "permission denied";
    case EFileWriting::kFailed:
        break;
    }
    return "the writing failed";
}

} // namespace Platform
