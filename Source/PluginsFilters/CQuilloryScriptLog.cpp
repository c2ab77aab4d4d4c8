/*
 * Keeps a script's messages in memory for readers that poll, and passes them to a channel
 * registered with CLogWriter. LogMessage feeds both: the thread marked by CWholeMessages waits for
 * the status flag and posts, while other threads give up after a bounded number of tries and push.
 * The status flag guards the last message and the first error. The first failure has a state of
 * its own, is written once and is left alone by Reset. Until OpenNew has registered a channel,
 * messages stay in memory only.
 */
#include "PluginsFilters/CQuilloryScriptLog.h"

#include "Zorvik/Core/IntToText.h"
#include "Zorvik/CoreUtilities/CInstanceLogFile.h"
#include "Zorvik/CoreUtilities/CLogChannel.h"
#include "Zorvik/CoreUtilities/CLogWriter.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/PathFunctions.h"

#include "Platform/System/WaitOnAddress.h"

#include <algorithm>
#include <charconv>
#include <cstring>

using Zorvik::Core::CCharString;
using Zorvik::CoreUtilities::CLogChannel;
using Zorvik::CoreUtilities::CLogWriter;

namespace PluginsFilters {

namespace {

constexpr int kMaxLogNameAttempts = 1000;
// Tries of the status flag before a block's message leaves the status as it was: a reader holds
// it only for a copy.
constexpr int kStatusTries = 64;

// For a clock value of 5230 the first attempt gives "dsplog-5230.txt" and the second
// "dsplog-5230-2.txt".
CCharString MakeLogFilePath(const char* folder, std::clock_t clockValue, int attempt)
{
    char digits[24];
    // One character is held back for the terminator. A 64-bit number takes at most 20 characters,
    // so the conversion cannot run out of room.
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

// Copies at most N - 1 characters and always terminates: with room for 4, "hello" is kept as
// "hel". A null text is kept as an empty one.
template <std::size_t N>
void KeepText(const char* text, char (&kept)[N], bool firstLineOnly)
{
    std::size_t length = 0;
    for (; text != nullptr && text[length] != '\0' && length + 1 < N; ++length)
    {
        if (firstLineOnly && (text[length] == '\n' || text[length] == '\r'))
            break;
        kept[length] = text[length];
    }
    kept[length] = '\0';
}

} // namespace

CQuilloryScriptLog::~CQuilloryScriptLog()
{
    CloseAndRemove();
}

// True only when the log has a file of its own. False can still leave a working channel, one that
// reaches just the plug-in's log.
bool CQuilloryScriptLog::OpenNew(const char* folder, std::clock_t clockValue, const char* keptLogPath,
                                 const char* pluginName)
{
    // The earlier log is closed and forgotten first, so a failure below cannot leave its channel
    // or path in use.
    CloseAndRemove();
    m_channel.reset();
    m_path.Clear();
    m_keptLogPath = keptLogPath;
    // The folder stays; the file, made empty now, goes with the log.
    Zorvik::System::CreateFolders(folder);
    bool made = false;
    CCharString path;
    for (int attempt = 1; attempt <= kMaxLogNameAttempts && !made; ++attempt)
    {
        path = MakeLogFilePath(folder, clockValue, attempt);
        bool nameTaken = false;
        made = Zorvik::CoreUtilities::CInstanceLogFile::MakeEmpty(path.GetString(), nameTaken);
        // Only a taken name is worth another attempt; any other failure ends the search.
        if (!made && !nameTaken)
            break;
    }
    // Without a file of its own, the log still reaches the plug-in's log.
    CLogChannel::CSettings settings;
    settings.filePath = made ? path.GetString() : "";
    settings.keptLogPath = m_keptLogPath.GetString();
    settings.plugin = pluginName != nullptr ? pluginName : "";
    settings.source = "DSP";
    auto channel = std::make_shared<CLogChannel>(std::move(settings));
    if (!CLogWriter::AddChannel(channel))
    {
        // The writer did not take the channel, so the empty file made above is removed and
        // m_channel stays null.
        if (made)
            Zorvik::System::RemoveFile(path.GetString());
        return false;
    }
    m_channel = std::move(channel);
    if (made)
        m_path = path;
    return made;
}

bool CQuilloryScriptLog::TryCopyMadePath(std::string& path) const
{
    return m_channel != nullptr && m_channel->TryCopyFilePath(path);
}

void CQuilloryScriptLog::SetSubject(const char* subject)
{
    if (m_channel != nullptr)
        m_channel->PostSubject(subject != nullptr ? subject : "");
}

void CQuilloryScriptLog::CloseAndRemove()
{
    if (m_channel != nullptr)
        m_channel->Close();
}

// A flag that stays held is tested 65 times with 64 yields between the tests, then the caller goes
// on without it. After true, the caller must call GiveStatus.
bool CQuilloryScriptLog::TryTakeStatus() const
{
    for (int tries = 0; m_status.test_and_set(std::memory_order_acquire); ++tries)
    {
        if (tries == kStatusTries)
            return false;
        Platform::YieldProcessor();
    }
    return true;
}

// Waits without limit, so a holder must do little before GiveStatus. A thread that already holds
// the flag would wait here for ever.
void CQuilloryScriptLog::TakeStatus() const
{
    while (m_status.test_and_set(std::memory_order_acquire))
        Platform::YieldProcessor();
}

void CQuilloryScriptLog::LogMessage(int severity, const char* text, unsigned level)
{
    const bool whole = m_wholeThread.load(std::memory_order_relaxed) == std::this_thread::get_id();
    // The comma expression makes the waiting branch count as true. When the flag is not obtained,
    // only the two texts below are skipped; the failure record, the severity flags and the channel
    // still get the message.
    if (whole ? (TakeStatus(), true) : TryTakeStatus())
    {
        KeepText(text, m_lastMessage, false);
        // m_hasError is set further down, after this test, so later errors do not replace the
        // first one until Reset clears the flag.
        if (severity == Zorvik::Core::kMessageError && !m_hasError)
            KeepText(text, m_firstError, true);
        GiveStatus();
    }
    if (severity == Zorvik::Core::kMessageError)
    {
        // Noted before the flag: a reader that sees the flag finds the message claimed.
        int state = kNoFailure;
        // Only one thread can move the state away from kNoFailure, so the text has a single writer
        // and is never replaced by a later error.
        if (m_firstFailureState.compare_exchange_strong(state, kKeepingFailure, std::memory_order_acquire))
        {
            KeepText(text, m_firstFailure, false);
            // The release store makes the finished text visible to a reader that loads
            // kFailureKept with acquire.
            m_firstFailureState.store(kFailureKept, std::memory_order_release);
        }
        m_hasError = true;
        m_failed.store(true, std::memory_order_release);
    }
    else if (severity == Zorvik::Core::kMessageWarning)
        m_hasWarning = true;
    else if (severity == Zorvik::Core::kMessageInformation)
        m_hasInfo = true;
    if (m_channel == nullptr)
        return;
    if (whole)
        m_channel->Post(severity, level, text);
    else
        m_channel->PushFromBlock(severity, level, text);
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

// False means only that the flag was busy; the caller's text is then unchanged and can be asked
// for again later.
bool CQuilloryScriptLog::TryCopyLastMessage(CCharString& text) const
{
    char copy[kLastMessageRoom];
    if (!TryTakeStatus())
        return false;
    // The flag is held for one copy of fixed size; comparing and assigning, which may allocate,
    // come after it is given back.
    std::memcpy(copy, m_lastMessage, sizeof copy);
    GiveStatus();
    // An unchanged message leaves the caller's string untouched.
    if (std::strcmp(copy, text.GetString()) != 0)
        text.Assign(copy, false);
    return true;
}

bool CQuilloryScriptLog::CopyFirstFailure(char* buffer, std::size_t room) const
{
    if (buffer == nullptr || room == 0)
        return false;
    int state = m_firstFailureState.load(std::memory_order_acquire);
    // Its writer only copies a bounded text.
    for (; state == kKeepingFailure; state = m_firstFailureState.load(std::memory_order_acquire))
        Platform::YieldProcessor();
    if (state != kFailureKept)
        return false;
    // A longer text is cut to fit: with room for 8, the 9 characters of "overflow!" become
    // "overflo" and the terminator. No flag is needed here, since the text does not change once it
    // is kept.
    const std::size_t length = std::min(std::strlen(m_firstFailure), room - 1);
    std::memcpy(buffer, m_firstFailure, length);
    buffer[length] = '\0';
    return true;
}

CCharString CQuilloryScriptLog::GetFirstError() const
{
    TakeStatus();
    CCharString error(m_firstError);
    GiveStatus();
    return error;
}

// Starts the messages and severity flags afresh and posts an emptying to the channel. The first
// failure and m_failed stay, so a failure is still known afterwards.
void CQuilloryScriptLog::Reset()
{
    TakeStatus();
    m_lastMessage[0] = '\0';
    m_firstError[0] = '\0';
    m_hasError = false;
    m_hasWarning = false;
    m_hasInfo = false;
    GiveStatus();
    if (m_channel != nullptr)
        m_channel->PostEmpty();
}

void CQuilloryScriptLog::Flush()
{
    CLogWriter::Wake();
}

bool CQuilloryScriptLog::NeedsFlush() const
{
    return m_channel != nullptr && m_channel->HasNews();
}

// The exchange keeps the thread marked before, which the destructor puts back. Nested use on one
// thread therefore works: the inner object restores the same thread and messages stay whole until
// the outer one ends.
CQuilloryScriptLog::CWholeMessages::CWholeMessages(CQuilloryScriptLog& log)
    : m_log(log), m_before(log.m_wholeThread.exchange(std::this_thread::get_id())), m_channel(log.m_channel)
{
    if (m_channel != nullptr)
        m_channel->BeginWholeCall();
}

CQuilloryScriptLog::CWholeMessages::~CWholeMessages()
{
    // Undone in the reverse order of the constructor: the channel's whole call ends while this
    // thread is still marked.
    if (m_channel != nullptr)
        m_channel->EndWholeCall();
    m_log.m_wholeThread.store(m_before);
}

} // namespace PluginsFilters
