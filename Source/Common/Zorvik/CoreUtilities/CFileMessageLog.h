#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/IMessageLog.h"

#include <cstdio>

namespace Zorvik::CoreUtilities {

// Writes each message as one line of a text file. The file stays open between
// messages, so lines reach the disk when the stream's buffer is flushed.
// A log without a file (no path, or a file that could not be opened) still keeps
// the last message and which severities were logged.
class CFileMessageLog : public virtual Core::IMessageLog
{
public:
    // With a path, the file is created, or emptied when it exists.
    explicit CFileMessageLog(const char* path = nullptr);
    CFileMessageLog(const CFileMessageLog&) = delete;
    CFileMessageLog& operator=(const CFileMessageLog&) = delete;

    // Every level is written; a null text is written as an empty line.
    void LogMessage(int severity, const char* text, unsigned level) override;
    ~CFileMessageLog() override;

    // Whether a message of that severity was logged since the last reset.
    bool HasMessages(int severity) const;
    const char* GetFilePath() const { return m_path.GetString(); }
    const char* GetLastMessage() const { return m_lastMessage.GetString(); }

    // Closes the open file; with a path, opens that file emptied. Null leaves the
    // log without a file, and Reset will not bring the old one back.
    void SetFile(const char* path);
    // Empties the file when something was written since it was opened, and forgets
    // the severities logged so far.
    void Reset();
    void Flush();

private:
    void CloseFile();

    Core::CCharString m_lastMessage;
    Core::CCharString m_path;
    bool m_logged = false;
    std::FILE* m_file = nullptr;
    bool m_hasError = false;
    bool m_hasWarning = false;
    bool m_hasInfo = false;
};

} // namespace Zorvik::CoreUtilities
