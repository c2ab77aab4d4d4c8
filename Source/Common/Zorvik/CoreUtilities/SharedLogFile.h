#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Zorvik::CoreUtilities {

// A log kept across sessions that every process running the plug-in appends to, one record at a
// time. A record starts with a line "[2026-12-14 17:30:02] [pid 1234] [SOURCE] [error] " and the
// text's first line; each further line of the text follows indented by two spaces, so a line
// that starts with "[" always starts a record. The severity reads "error", "warning" or "info".
//
// Each record is written whole under an exclusive lock of the file, so records of several
// processes never mix. The file stays bounded: a record that would take it past the limit first
// renames it to the path followed by ".old" (replacing the older one) and starts it anew, and a
// text longer than a quarter of the limit is cut.
inline constexpr std::size_t kSharedLogLimit = 1024 * 1024;

struct CSharedLogRecord {
    int severity; // Core::EMessageSeverity
    std::string text;
};

// False when the record could not be written (no folder, no permission).
bool AppendSharedLogRecord(const char* path, const char* source, int severity, const char* text,
                           std::size_t limit = kSharedLogLimit);
// Several records of one source, written together in one piece.
bool AppendSharedLogRecords(const char* path, const char* source, const std::vector<CSharedLogRecord>& records,
                            std::size_t limit = kSharedLogLimit);

} // namespace Zorvik::CoreUtilities
