#pragma once

#include <cstddef>
#include <string>

namespace Zorvik::CoreUtilities {

// One plug-in instance's own log file, one message per line. The file its owner made for it, empty,
// when the instance began (MakeEmpty) is taken over at its first line; without one, the file is
// made then, under the name asked or, when another process took that name meanwhile, the first
// free one with "-2", "-3", ... before its extension. It stays
// bounded: a line that would take it past the limit empties it first, and the emptied file's
// first line says how many messages went. Used by one thread at a time.
class CInstanceLogFile {
public:
    CInstanceLogFile(std::string path, std::size_t limit);
    CInstanceLogFile(const CInstanceLogFile&) = delete;
    CInstanceLogFile& operator=(const CInstanceLogFile&) = delete;
    ~CInstanceLogFile();

    // Adds a line; it reaches the file at the next Flush.
    void Append(const char* text, std::size_t length);
    // Writes out what was appended; false when the file cannot be made or written (problem says
    // why, when not null). What could not be written stays until written or dropped.
    bool Flush(std::string* problem);
    void DropWaiting() { m_waiting.clear(); }
    // Empties the file, when there is one.
    void Empty();
    // Closes the file and removes it from the disk, the one its owner made too when nothing was
    // written to it.
    void Remove();
    // Makes an empty file of the caller's own at the path for a log to take over; false when it
    // cannot be made, nameTaken telling whether something is there already.
    static bool MakeEmpty(const std::string& path, bool& nameTaken);
    bool IsMade() const { return m_file >= 0; }
    bool HasWaiting() const { return !m_waiting.empty(); }
    const std::string& GetPath() const { return m_path; }

private:
    bool Make(std::string* problem);
    // Opens the empty file its owner made at the path asked; false when there is none.
    bool TakeOverMadeFile();
    // Empties the file and says how many messages went before.
    void Roll();

    std::string m_path;
    const std::size_t m_limit;
    int m_file = -1;
    std::size_t m_size = 0;
    std::string m_waiting;
    // Messages in the file and in waiting, and those the rolls dropped since the last Empty.
    std::size_t m_messages = 0;
    std::size_t m_dropped = 0;
};

} // namespace Zorvik::CoreUtilities
