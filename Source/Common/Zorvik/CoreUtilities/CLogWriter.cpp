#include "Zorvik/CoreUtilities/CLogWriter.h"

#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/CoreUtilities/CInstanceLogFile.h"
#include "Zorvik/CoreUtilities/CLogChannel.h"

#include "Platform/System/Clock.h"
#include "Platform/System/ModuleExit.h"
#include "Platform/System/ModuleHold.h"
#include "Platform/System/WaitOnAddress.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

namespace Zorvik::CoreUtilities {

namespace {

using namespace std::chrono_literals;

// How long a pass waits for another process's lock on a kept log, and how long the last pass does.
constexpr std::chrono::milliseconds kLockWait = 200ms;
constexpr std::chrono::milliseconds kLastLockWait = 10ms;
// A kept log locked by another process is tried again after this.
constexpr std::int64_t kRetryMilliseconds = 50;
// The module's going waits this long for the thread's last pass.
constexpr std::int64_t kEndWaitMilliseconds = 500;
// Records kept for a log another process holds, at most; older ones are left out and counted.
constexpr std::size_t kMaxWaitingRecords = 4096;

// One channel as the thread writes it.
struct CChannelState {
    std::shared_ptr<CLogChannel> channel;
    std::unique_ptr<CInstanceLogFile> file;
    std::string subject;
    // Records of a detail level above 0 since the last of level 0: the kept log takes them only
    // before one of level 0, as its context.
    std::vector<CSharedLogRecord> heldBack;
};

// Records for one kept log, and those left out while another process held it.
struct CKeptWaiting {
    std::vector<CSharedLogRecord> records;
    std::size_t leftOut = 0;
};

struct CState {
    std::mutex lock;
    // Under the lock.
    std::vector<std::unique_ptr<CChannelState>> channels;
    std::vector<std::pair<std::string, CSharedLogRecord>> posted;
    // The process that started a thread (0: none yet); a forked child is not it.
    pid_t process = 0;
    // Whether a thread runs: one that finds nothing to do and no channel ends, and the next
    // record starts another.
    bool running = false;
    // Set when the module goes: nothing starts any more.
    bool gone = false;
    bool registered = false;
    std::thread thread;
    // Moved by every wake; the thread sleeps on it.
    std::atomic<std::uint32_t> news{0};
    std::atomic<bool> sleeping{false};
    std::atomic<bool> ending{false};
    std::atomic<std::uint32_t> ended{0};
    std::atomic<std::uint32_t> writtenRequests{0};
    std::atomic<std::uint32_t> writtenPasses{0};
    // The thread's own (or the last pass's, once it ended).
    std::map<std::string, CKeptWaiting> waiting;
    std::vector<std::string> madeFolders;
    std::set<std::string> told;
};

// Never destroyed: the module's going may come after its other objects went, and a thread that
// outlives the wait for it still finds it.
CState& State()
{
    alignas(CState) static unsigned char storage[sizeof(CState)];
    static CState* const state = new (storage) CState;
    return *state;
}

std::int64_t DeadlineIn(std::int64_t milliseconds)
{
    std::int64_t now = 0;
    std::int64_t frequency = 1;
    Platform::QueryPerformanceCounter(&now);
    Platform::QueryPerformanceFrequency(&frequency);
    return now + frequency * milliseconds / 1000;
}

// Once per log and process, in one piece: the log itself cannot take it.
void TellOnce(CState& state, const std::string& path, const std::string& problem)
{
    if (!state.told.insert(path).second)
        return;
    const std::string line = "The plug-in's log " + path + " cannot be written (" + problem +
                             "): its records are left out.\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
}

// Makes the missing folders above the file, remembering those it made.
void MakeFolderOf(CState& state, const std::string& path)
{
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0755) == 0)
            state.madeFolders.push_back(folder);
    }
}

// Writes what the attempt writes, making the file's folders first: another process may remove
// such a folder it made, left empty, between the making and the writing, so a failure with the
// folder gone is tried again.
template <typename TAttempt>
bool WriteWithFolder(CState& state, const std::string& path, TAttempt&& attempt)
{
    constexpr int kAttempts = 3;
    const std::string folder = path.substr(0, path.rfind('/'));
    bool written = false;
    for (int tries = 0; tries < kAttempts && !written; ++tries) {
        MakeFolderOf(state, path);
        written = attempt();
        struct stat status {};
        if (!written && ::stat(folder.c_str(), &status) == 0)
            break;
    }
    return written;
}

// Folders made here that nothing else went into since; a folder that is not empty stays.
void RemoveEmptyMadeFolders(CState& state)
{
    for (auto it = state.madeFolders.rbegin(); it != state.madeFolders.rend();) {
        if (::rmdir(it->c_str()) == 0)
            it = decltype(it)(state.madeFolders.erase(std::next(it).base()));
        else
            ++it;
    }
}

std::string PluginField(const CChannelState& each)
{
    const std::string& plugin = each.channel->GetSettings().plugin;
    return each.subject.empty() ? plugin : plugin + ": " + each.subject;
}

void Keep(CState& state, const std::string& path, CSharedLogRecord record)
{
    if (path.empty())
        return;
    CKeptWaiting& waiting = state.waiting[path];
    if (waiting.records.size() >= kMaxWaitingRecords) {
        waiting.records.erase(waiting.records.begin());
        ++waiting.leftOut;
    }
    waiting.records.push_back(std::move(record));
}

// Writes the channel's entries; true when its file is gone for good (closed, or the last pass).
bool WriteChannel(CState& state, CChannelState& each, bool last)
{
    const CLogChannel::CSettings& settings = each.channel->GetSettings();
    if (each.file == nullptr && !settings.filePath.empty())
        each.file = std::make_unique<CInstanceLogFile>(settings.filePath, settings.fileLimit);
    std::vector<CLogChannel::CEntry> entries;
    each.channel->TakeEntries(entries);
    bool closed = last;
    for (CLogChannel::CEntry& entry : entries) {
        switch (entry.kind) {
        case CLogChannel::EKind::kLeftOut:
            entry.severity = Core::kMessageWarning;
            entry.level = 0;
            entry.text = std::to_string(entry.count) +
                         " messages are left out here: they came faster than the log takes them";
            [[fallthrough]];
        case CLogChannel::EKind::kMessage:
            if (each.file != nullptr)
                each.file->Append(entry.text.data(), entry.text.size());
            if (entry.level > 0) {
                each.heldBack.push_back(CSharedLogRecord{PluginField(each), settings.source, entry.severity,
                                                         std::move(entry.text)});
                break;
            }
            for (CSharedLogRecord& held : each.heldBack)
                Keep(state, settings.keptLogPath, std::move(held));
            each.heldBack.clear();
            Keep(state, settings.keptLogPath,
                 CSharedLogRecord{PluginField(each), settings.source, entry.severity, std::move(entry.text)});
            break;
        case CLogChannel::EKind::kEmpty:
            each.heldBack.clear();
            if (each.file != nullptr)
                each.file->Empty();
            break;
        case CLogChannel::EKind::kSubject: each.subject = std::move(entry.text); break;
        case CLogChannel::EKind::kClose: closed = true; break;
        }
    }
    if (each.file == nullptr)
        return closed;
    if (closed) {
        each.file->Remove();
        return true;
    }
    if (!each.file->HasWaiting())
        return false;
    std::string problem;
    if (!WriteWithFolder(state, each.file->GetPath(), [&] { return each.file->Flush(&problem); })) {
        TellOnce(state, each.file->GetPath(), problem);
        each.file->DropWaiting();
    }
    each.channel->SetFilePath(each.file->GetPath());
    return false;
}

// True when a kept log was locked by another process and waits for a next try.
bool WriteKept(CState& state, bool last)
{
    bool busy = false;
    for (auto it = state.waiting.begin(); it != state.waiting.end();) {
        CKeptWaiting& waiting = it->second;
        if (waiting.leftOut > 0)
            waiting.records.insert(waiting.records.begin(),
                                   CSharedLogRecord{"", "log", Core::kMessageWarning,
                                                    std::to_string(waiting.leftOut) +
                                                        " records are left out here: another process held the log"});
        std::string problem;
        ESharedLogWrite result = ESharedLogWrite::kFailed;
        WriteWithFolder(state, it->first, [&] {
            result = AppendSharedLogRecords(it->first.c_str(), waiting.records, last ? kLastLockWait : kLockWait,
                                            kSharedLogLimit, &problem);
            return result != ESharedLogWrite::kFailed;
        });
        if (result == ESharedLogWrite::kBusy && !last) {
            if (waiting.leftOut > 0)
                waiting.records.erase(waiting.records.begin());
            busy = true;
            ++it;
            continue;
        }
        if (result == ESharedLogWrite::kFailed)
            TellOnce(state, it->first, problem);
        it = state.waiting.erase(it);
    }
    return busy;
}

// One pass over everything handed over; true when something waits for a next try.
bool Pass(CState& state, bool last)
{
    std::vector<CChannelState*> channels;
    std::vector<std::pair<std::string, CSharedLogRecord>> posted;
    {
        const std::lock_guard<std::mutex> guard(state.lock);
        for (const auto& each : state.channels)
            channels.push_back(each.get());
        posted.swap(state.posted);
    }
    for (auto& [path, record] : posted)
        Keep(state, path, std::move(record));
    std::vector<CChannelState*> gone;
    for (CChannelState* each : channels)
        if (WriteChannel(state, *each, last))
            gone.push_back(each);
    const bool busy = WriteKept(state, last);
    if (!gone.empty()) {
        const std::lock_guard<std::mutex> guard(state.lock);
        std::erase_if(state.channels, [&gone](const std::unique_ptr<CChannelState>& each) {
            return std::find(gone.begin(), gone.end(), each.get()) != gone.end();
        });
    }
    if (!gone.empty() || last)
        RemoveEmptyMadeFolders(state);
    return busy;
}

// Whether the thread may end: nothing waits, no channel may bring more, and nobody waits for a
// pass it has not made. The lock is held.
bool IsIdleLocked(CState& state, std::uint32_t requested)
{
    return state.channels.empty() && state.posted.empty() && state.waiting.empty() &&
           state.writtenRequests.load() == requested;
}

void Run()
{
    CState& state = State();
    for (;;) {
        const std::uint32_t seen = state.news.load();
        const std::uint32_t requested = state.writtenRequests.load();
        const bool ending = state.ending.load();
        const bool busy = Pass(state, ending);
        state.writtenPasses.store(requested);
        Platform::WakeByAddressAll(state.writtenPasses);
        if (ending)
            break;
        {
            // Nothing keeps a thread of the module running while no instance is open.
            const std::lock_guard<std::mutex> guard(state.lock);
            if (IsIdleLocked(state, requested)) {
                state.running = false;
                break;
            }
        }
        state.sleeping.store(true);
        if (state.news.load() == seen)
            Platform::WaitOnAddress(state.news, seen, busy ? DeadlineIn(kRetryMilliseconds) : -1);
        state.sleeping.store(false);
    }
    state.ended.store(1);
    Platform::WakeByAddressAll(state.ended);
}

// The module goes: a running thread's last pass, waited for briefly.
void End(void*)
{
    CState& state = State();
    bool running = false;
    {
        const std::lock_guard<std::mutex> guard(state.lock);
        if (state.process != ::getpid())
            return;
        state.gone = true;
        running = state.running;
    }
    if (running) {
        state.ending.store(true);
        state.news.fetch_add(1);
        Platform::WakeByAddressAll(state.news);
        const std::int64_t deadline = DeadlineIn(kEndWaitMilliseconds);
        while (state.ended.load() == 0 && Platform::WaitOnAddress(state.ended, 0, deadline)) {
        }
        if (state.ended.load() == 0) {
            // A last pass held by the disk: its code stays loaded under it.
            Platform::KeepModuleLoaded();
            state.thread.detach();
            return;
        }
    }
    // Only its return is left: the module's code may go once it has returned.
    if (state.thread.joinable())
        state.thread.join();
    // Everything goes with the module: nothing is left allocated by an unloaded one.
    const std::lock_guard<std::mutex> guard(state.lock);
    std::vector<std::unique_ptr<CChannelState>>().swap(state.channels);
    std::vector<std::pair<std::string, CSharedLogRecord>>().swap(state.posted);
    std::map<std::string, CKeptWaiting>().swap(state.waiting);
    std::vector<std::string>().swap(state.madeFolders);
    std::set<std::string>().swap(state.told);
}

// Starts a thread when none runs. The lock is held. False when nothing may be written from this
// process (the module went, or a forked child).
bool StartLocked(CState& state)
{
    if (state.gone || (state.process != 0 && state.process != ::getpid()))
        return false;
    if (state.running)
        return true;
    // A thread that found nothing to do has returned, or is about to.
    if (state.thread.joinable())
        state.thread.join();
    state.ended.store(0);
    try {
        state.thread = std::thread(&Run);
    } catch (const std::system_error&) {
        return false;
    }
    state.process = ::getpid();
    state.running = true;
    if (!state.registered)
        // Without it a thread would run on after its module went.
        state.registered = Platform::RunWhenModuleGoes(&End, nullptr);
    return true;
}

} // namespace

bool CLogWriter::AddChannel(const std::shared_ptr<CLogChannel>& channel)
{
    CState& state = State();
    {
        const std::lock_guard<std::mutex> guard(state.lock);
        const std::string& path = channel->GetSettings().filePath;
        for (const auto& each : state.channels) {
            std::string made;
            if (!path.empty() && (each->channel->GetSettings().filePath == path ||
                                  (each->channel->TryCopyFilePath(made) && made == path)))
                return false;
        }
        if (!StartLocked(state))
            return true;
        state.channels.push_back(std::make_unique<CChannelState>(CChannelState{channel, nullptr, {}, {}}));
    }
    Wake();
    return true;
}

void CLogWriter::PostKept(const std::string& path, CSharedLogRecord record)
{
    CState& state = State();
    {
        const std::lock_guard<std::mutex> guard(state.lock);
        if (!StartLocked(state))
            return;
        state.posted.emplace_back(path, std::move(record));
    }
    Wake();
}

void CLogWriter::Wake()
{
    CState& state = State();
    state.news.fetch_add(1);
    if (state.sleeping.load())
        Platform::WakeByAddressSingle(state.news);
}

bool CLogWriter::WaitUntilWritten()
{
    CState& state = State();
    std::uint32_t request = 0;
    {
        const std::lock_guard<std::mutex> guard(state.lock);
        if (state.gone || (state.process != 0 && state.process != ::getpid()))
            return false;
        // A thread ends only once everything was written.
        if (!state.running)
            return true;
        request = state.writtenRequests.fetch_add(1) + 1;
    }
    Wake();
    for (std::uint32_t done = state.writtenPasses.load(); static_cast<std::int32_t>(done - request) < 0;
         done = state.writtenPasses.load())
        Platform::WaitOnAddress(state.writtenPasses, done, -1);
    return true;
}

} // namespace Zorvik::CoreUtilities
