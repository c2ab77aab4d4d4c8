/*
 * Opens the log first and then checks what was opened through the descriptor, so the checks and
 * the later writes concern the same file even if the path is renamed meanwhile. Each refusal goes
 * through Refuse, which closes the descriptor, if there is one, and hands back -1.
 */
#include "Zorvik/CoreUtilities/OwnLogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Zorvik::CoreUtilities {

namespace {

int Refuse(int descriptor, std::string* problem, const char* why)
{
    if (descriptor >= 0)
        ::close(descriptor);
    if (problem != nullptr)
        *problem = why;
    return -1;
}

} // namespace

int OpenOwnLogFile(const char* path, int flags, std::string* problem)
{
    // Without O_NONBLOCK a pipe in the log's place would hold the opening until a reader came.
    const int descriptor = ::open(path, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | flags, 0644);
    if (descriptor < 0) {
        const int error = errno;
        return Refuse(-1, problem, error == ELOOP ? "a link stands in its place" : std::strerror(error));
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return Refuse(descriptor, problem, std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        return Refuse(descriptor, problem, "it is not a regular file");
    if (status.st_nlink > 1)
        return Refuse(descriptor, problem, "it is a link to a file elsewhere");
    if (status.st_uid != ::geteuid())
        return Refuse(descriptor, problem, "it belongs to another user");
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    // The caller owns the descriptor and closes it. Only O_NONBLOCK was taken off, so a flag such
    // as O_APPEND stays in force.
    return descriptor;
}

} // namespace Zorvik::CoreUtilities
