#include "PluginsFilters/CQuilloryScriptLog.h"

#include "Zorvik/Core/IntToText.h"
#include "Zorvik/CoreUtilities/SharedLogFile.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/PathFunctions.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using Zorvik::Core::CCharString;

namespace PluginsFilters {

namespace {

constexpr int kMaxLogNameAttempts = 1000;

// Creates the file only when no file of that name exists.
bool CreateNewFile(const char* path)
{
    std::FILE* file = std::fopen(path, "wx");
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}

CCharString MakeLogFilePath(const char* folder, std::clock_t clockValue, int attempt)
{
    char digits[24];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits - 1, static_cast<long long>(clockValue));
    *end.ptr = '\0';
    CCharString name("dsplog-");
    name.Append(digits);
    if (attempt > 1)
    {
        CCharString number;
        Zorvik::Core::IntToText(attempt, number);
        name.Append("-");
        name.Append(number);
    }
    name.Append(".txt");
    CCharString path(folder);
    Zorvik::System::AppendPathComponent(path, name.GetString());
    return path;
}

template <std::size_t N>
void KeepFirstLine(const char* text, char (&kept)[N])
{
    std::size_t length = 0;
    for (; text != nullptr && text[length] != '\0' && text[length] != '\n' && text[length] != '\r' && length + 1 < N;
         ++length)
        kept[length] = text[length];
    kept[length] = '\0';
}

} // namespace

CQuilloryScriptLog::~CQuilloryScriptLog()
{
    CloseAndRemove();
}

bool CQuilloryScriptLog::OpenNew(const char* folder, std::clock_t clockValue)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    m_log.SetFile(nullptr);
    m_path.Clear();
    for (int attempt = 1; attempt <= kMaxLogNameAttempts; ++attempt)
    {
        CCharString path = MakeLogFilePath(folder, clockValue, attempt);
        if (CreateNewFile(path.GetString()))
        {
            m_path = path;
            m_log.SetFile(m_path.GetString());
            return true;
        }
        if (!Zorvik::System::FileExists(path.GetString()))
            return false;
    }
    return false;
}

void CQuilloryScriptLog::SetKeptLogPath(const char* path)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    m_keptLogPath = path;
}

void CQuilloryScriptLog::CloseAndRemove()
{
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_log.SetFile(nullptr);
        if (m_path.GetLength() > 0)
            Zorvik::System::RemoveFile(m_path.GetString());
        m_path.Clear();
    }
    WriteWaiting();
}

void CQuilloryScriptLog::KeepWaiting(int severity, const char* text)
{
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    if (m_waitingLength + length + 2 > sizeof m_waiting)
    {
        m_waitingLeftOut = true;
        return;
    }
    m_waiting[m_waitingLength++] = static_cast<char>('0' + severity);
    if (length > 0)
        std::memcpy(m_waiting + m_waitingLength, text, length);
    m_waitingLength += length;
    m_waiting[m_waitingLength++] = '\0';
}

// The messages are copied out in one piece, so the lock that the audio thread may wait for is
// held only for that copy.
void CQuilloryScriptLog::WriteWaiting()
{
    const std::lock_guard<std::mutex> writing(m_writing);
    std::string waiting;
    bool leftOut = false;
    CCharString path;
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        waiting.assign(m_waiting, m_waitingLength);
        leftOut = m_waitingLeftOut;
        m_waitingLength = 0;
        m_waitingLeftOut = false;
        path = m_keptLogPath;
    }
    std::vector<Zorvik::CoreUtilities::CSharedLogRecord> records;
    for (std::size_t at = 0; at < waiting.size(); at = waiting.find('\0', at) + 1)
        records.push_back({waiting[at] - '0', waiting.c_str() + at + 1});
    if (leftOut)
        records.push_back({Zorvik::Core::kMessageWarning,
                           "Some messages of the script are left out here: they came faster than this log takes them"});
    if (!records.empty() && path.GetLength() > 0)
        Zorvik::CoreUtilities::AppendSharedLogRecords(path.GetString(), "DSP", records);
}

void CQuilloryScriptLog::LogMessage(int severity, const char* text, unsigned level)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    m_log.LogMessage(severity, text, level);
    KeepWaiting(severity, text);
    m_unflushed = true;
    if (severity == Zorvik::Core::kMessageError)
    {
        if (!m_hasError)
            KeepFirstLine(text, m_firstError);
        m_hasError = true;
    }
    else if (severity == Zorvik::Core::kMessageWarning)
        m_hasWarning = true;
    else if (severity == Zorvik::Core::kMessageInformation)
        m_hasInfo = true;
}

bool CQuilloryScriptLog::HasMessages(int severity) const
{
    switch (severity)
    {
    case Zorvik::Core::kMessageError: return m_hasError;
    case Zorvik::Core::kMessageWarning: return m_hasWarning;
    case Zorvik::Core::kMessageInformation: return m_hasInfo;
    default: return false;
    }
}

bool CQuilloryScriptLog::TryCopyLastMessage(CCharString& text) const
{
    const std::unique_lock<std::mutex> guard(m_lock, std::try_to_lock);
    if (!guard.owns_lock())
        return false;
    text.Assign(m_log.GetLastMessage(), false);
    return true;
}

CCharString CQuilloryScriptLog::GetFirstError() const
{
    const std::lock_guard<std::mutex> guard(m_lock);
    return CCharString(m_firstError);
}

void CQuilloryScriptLog::Reset()
{
    const std::lock_guard<std::mutex> guard(m_lock);
    m_log.Reset();
    m_firstError[0] = '\0';
    m_hasError = false;
    m_hasWarning = false;
    m_hasInfo = false;
}

void CQuilloryScriptLog::Flush()
{
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_unflushed = false;
        m_log.Flush();
    }
    WriteWaiting();
}

} // namespace PluginsFilters
