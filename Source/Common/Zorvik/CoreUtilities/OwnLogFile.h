#pragma once

#include <string>

namespace Zorvik::CoreUtilities {

// Opens a log file for writing only when it is a regular file of the caller's own: a link in its
// place (symbolic, dangling, or a second name of a file elsewhere), a directory, a device or a
// pipe, or a file of another user is refused, so that the log never writes or creates a file
// outside its folder. flags adds to O_WRONLY (O_APPEND, O_CREAT, O_EXCL). Returns the descriptor,
// or -1 with what is wrong in problem (when not null).
int OpenOwnLogFile(const char* path, int flags, std::string* problem);

} // namespace Zorvik::CoreUtilities
