#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace Zorvik::CoreUtilities {

// A log kept across sessions that every process running the plug-in appends to, one record at a
// time. A record starts with a line "[2026-12-14 17:30:02] [pid 1234] [PLUG-IN] [SOURCE] [error] "
// and the text's first line; each further line of the text follows indented by two spaces, so a
// line that starts with "[" always starts a record. PLUG-IN names what wrote it (several plug-ins
// of a package share the log), the severity reads "error", "warning" or "info".
//
// Each record is written whole under an exclusive lock of the file, so records of several
// processes never mix. The file stays bounded: a record that would take it past the limit first
// renames it to the path followed by ".old" (replacing the older one) and starts it anew, and a
// text longer than a quarter of the limit is cut. Only a regular file of the writer's own is
// written: no link is followed, and a link, a directory or a device in its place is refused.
inline constexpr std::size_t kSharedLogLimit = 1024 * 1024;

struct CSharedLogRecord {
    std::string plugin; // the plug-in's name, and the skin or script it speaks of
    std::string source; // "editor", "DSP", "module"
    int severity;       // Core::EMessageSeverity
    std::string text;
};

enum class ESharedLogWrite {
    kWritten,
    // Another process held the file's lock longer than the writer waited: nothing was written.
    kBusy,
    // The file cannot be written (no folder, no permission, not a regular file of its own).
    kFailed,
};

// Writes the records together in one piece, waiting at most lockWait for another process's lock.
// A failure says why in problem (when not null).
ESharedLogWrite AppendSharedLogRecords(const char* path, const std::vector<CSharedLogRecord>& records,
                                       std::chrono::milliseconds lockWait, std::size_t limit = kSharedLogLimit,
                                       std::string* problem = nullptr);

} // namespace Zorvik::CoreUtilities
