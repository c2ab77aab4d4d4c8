#include "Zorvik/CoreUtilities/CLogWriter.h"

#include "Zorvik/Core/IMessageLog.h"
#include "Zorvik/CoreUtilities/CInstanceLogFile.h"
#include "Zorvik/CoreUtilities/CLogChannel.h"
#include "Zorvik/System/CEndingThreads.h"

#include "Platform/System/Clock.h"
#include "Platform/System/ModuleHold.h"
#include "Platform/System/ProcessFork.h"
#include "Platform/System/WaitOnAddress.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <thread>
#include <vector>

namespace Zorvik::CoreUtilities {

namespace {

using namespace std::chrono_literals;

// How long a pass waits for another process's lock on a kept log; the last pass, at the process's
// exit, only tries.
constexpr std::chrono::milliseconds kLockWait = 200ms;
constexpr std::chrono::milliseconds kLastLockWait = 0ms;
// A kept log locked by another process is tried again after this.
constexpr std::int64_t kRetryMilliseconds = 50;
// The process's exit gives the thread's last pass this long (an unload finds the thread gone): it
// writes what was printed until then, and tries a kept log another process holds only once. The
// sanitizers run it many times slower.
constexpr std::int64_t kExitWaitMilliseconds = System::kThreadsRunSanitized ? 500 : 50;
// A last pass held this long in one log's writing waits for a stalled disk: what it has not
// written by then it would not write within the exit's wait either, so the exit goes on.
constexpr std::int64_t kStalledWriteMilliseconds = System::kThreadsRunSanitized ? 100 : 10;
// Said in a channel's logs where its messages end when the exit came in the middle of a call whose
// messages come whole (a script's shutdown that still ran).
constexpr char kCutShort[] = "The process ended while the script still ran: what it printed after this is not in the log";
// Records of blocks kept for a log another process holds, at most; later ones are left out and
// counted. Every other record is kept whole.
constexpr std::size_t kMaxWaitingBlockRecords = 4096;
// A kept log takes records in batches of about this many bytes at most: it rolls over before a
// batch that would not fit, so small batches fill its older file nearly to the limit.
constexpr std::size_t kBatchBytes = kSharedLogLimit / 16;

// One channel as the thread writes it.
struct CChannelState {
    std::shared_ptr<CLogChannel> channel;
    std::unique_ptr<CInstanceLogFile> file;
    std::string subject;
    // Records of a detail level above 0 since the last of level 0, and whether each came from a
    // block: the kept log takes them only before one of level 0, as its context.
    std::vector<std::pair<CSharedLogRecord, bool>> heldBack;
};

// What a waiting record is: a block's, or one that tells of the block records left out while
// another process held the log, standing where they would have been, with their count.
struct CWaitingMark {
    bool fromBlock;
    std::size_t leftOut;
};

// Records for one kept log while it waits, with their marks.
struct CKeptWaiting {
    std::vector<CSharedLogRecord> records;
    std::vector<CWaitingMark> marks;
    std::size_t blockRecords = 0;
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
    std::thread thread;
    // Moved by every wake; the thread sleeps on it.
    std::atomic<std::uint32_t> news{0};
    std::atomic<bool> sleeping{false};
    std::atomic<bool> ending{false};
    std::atomic<std::uint32_t> ended{0};
    std::atomic<std::uint32_t> writtenRequests{0};
    std::atomic<std::uint32_t> writtenPasses{0};
    // When the thread began writing the log it writes now (the performance counter), 0 between
    // logs: the exit reads it to tell a stalled disk.
    std::atomic<std::int64_t> writingSince{0};
    // The thread's own (or the last pass's, once it ended).
    std::map<std::string, CKeptWaiting> waiting;
    std::vector<std::string> madeFolders;
    std::set<std::string> told;
    // What a fork's child keeps of its parent's and never uses: freeing it could run code that
    // belongs to the parent's thread.
    std::vector<std::unique_ptr<CChannelState>> inherited;
};

CState& State();

// Around a fork the lock and every channel's are held, so that the child finds them free; the
// child has none of the parent's threads and forgets the writer, its channels (whose instances
// there take nothing more) and what waited, and starts a writer of its own for channels of its
// own.
void HoldForFork()
{
    CState& state = State();
    state.lock.lock();
    for (const auto& each : state.channels)
        each->channel->HoldForFork();
}

void LetGoAfterFork(bool child)
{
    CState& state = State();
    for (const auto& each : state.channels)
        each->channel->LetGoAfterFork(child);
    if (child) {
        for (auto& each : state.channels)
            state.inherited.push_back(std::move(each));
        state.channels.clear();
        state.posted.clear();
        state.waiting.clear();
        state.madeFolders.clear();
        new (&state.thread) std::thread();
        state.process = 0;
        state.running = false;
        state.sleeping.store(false);
        state.ending.store(false);
        state.ended.store(0);
        state.writtenPasses.store(state.writtenRequests.load());
    }
    state.lock.unlock();
}

// Never destroyed: the module's going may come after its other objects went, and a thread that
// runs on through the process's exit still finds it.
CState& State()
{
    alignas(CState) static unsigned char storage[sizeof(CState)];
    static CState* const state = [] {
        auto* made = new (storage) CState;
        Platform::RunAroundFork(&HoldForFork, [] { LetGoAfterFork(false); }, [] { LetGoAfterFork(true); });
        return made;
    }();
    return *state;
}

std::int64_t CounterNow()
{
    std::int64_t now = 0;
    Platform::QueryPerformanceCounter(&now);
    return now;
}

std::int64_t CounterTicks(std::int64_t milliseconds)
{
    std::int64_t frequency = 1;
    Platform::QueryPerformanceFrequency(&frequency);
    return frequency * milliseconds / 1000;
}

std::int64_t DeadlineIn(std::int64_t milliseconds)
{
    return CounterNow() + CounterTicks(milliseconds);
}

void MarkWriting(CState& state)
{
    state.writingSince.store(CounterNow());
}

// Whether the thread has been writing one log for kStalledWriteMilliseconds or more.
bool IsWritingStalled(CState& state)
{
    const std::int64_t since = state.writingSince.load();
    return since != 0 && CounterNow() - since >= CounterTicks(kStalledWriteMilliseconds);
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

// Makes the missing folders above the file, remembering those it made. A path longer than the
// system takes makes none: its file cannot be written, and the folders would only be made and
// removed again at every write.
void MakeFolderOf(CState& state, const std::string& path)
{
    if (path.size() >= PATH_MAX)
        return;
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0755) == 0)
            state.madeFolders.push_back(folder);
        else if (errno == ENAMETOOLONG)
            return;
    }
}

// Writes what the attempt writes, making the file's folders when it failed for want of them:
// another process may remove such a folder it made, left empty, between the making and the
// writing, so a failure with the folder gone is tried again. A file whose folder is there is
// written without making any: making a folder locks the one above it, which other programs' files
// share, and a busy disk holds that lock long enough to cut the exit's last pass short.
template <typename TAttempt>
bool WriteWithFolder(CState& state, const std::string& path, TAttempt&& attempt)
{
    constexpr int kAttempts = 3;
    const std::string folder = path.substr(0, path.rfind('/'));
    bool written = attempt();
    for (int tries = 0; tries < kAttempts && !written; ++tries) {
        struct stat status {};
        if (::stat(folder.c_str(), &status) == 0)
            break;
        MakeFolderOf(state, path);
        written = attempt();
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

void Keep(CState& state, const std::string& path, CSharedLogRecord record, bool fromBlock)
{
    if (path.empty())
        return;
    CKeptWaiting& waiting = state.waiting[path];
    if (fromBlock && waiting.blockRecords >= kMaxWaitingBlockRecords) {
        // Told where they would have been, naming the plug-in and the source they came from.
        if (!waiting.marks.empty() && waiting.marks.back().leftOut > 0 &&
            waiting.records.back().plugin == record.plugin && waiting.records.back().source == record.source) {
            ++waiting.marks.back().leftOut;
            return;
        }
        waiting.records.push_back(
            CSharedLogRecord{std::move(record.plugin), std::move(record.source), Core::kMessageWarning, {}});
        waiting.marks.push_back(CWaitingMark{false, 1});
        return;
    }
    waiting.records.push_back(std::move(record));
    waiting.marks.push_back(CWaitingMark{fromBlock, 0});
    if (fromBlock)
        ++waiting.blockRecords;
}

// Writes the channel's entries; true when its file is gone for good (closed, or the last pass).
bool WriteChannel(CState& state, CChannelState& each, bool last)
{
    const CLogChannel::CSettings& settings = each.channel->GetSettings();
    if (each.file == nullptr && !settings.filePath.empty())
        each.file = std::make_unique<CInstanceLogFile>(settings.filePath, settings.fileLimit);
    std::vector<CLogChannel::CEntry> entries;
    // Read before the entries are taken: a call that ends meanwhile has its messages among them.
    const bool cut = last && each.channel->IsInWholeCall();
    each.channel->TakeEntries(entries);
    if (cut && std::none_of(entries.begin(), entries.end(),
                            [](const CLogChannel::CEntry& entry) { return entry.kind == CLogChannel::EKind::kClose; }))
        entries.push_back(CLogChannel::CEntry{CLogChannel::EKind::kMessage, Core::kMessageWarning, 0, kCutShort, 0, false});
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
                each.heldBack.emplace_back(
                    CSharedLogRecord{PluginField(each), settings.source, entry.severity, std::move(entry.text)},
                    entry.fromBlock);
                break;
            }
            for (auto& [held, fromBlock] : each.heldBack)
                Keep(state, settings.keptLogPath, std::move(held), fromBlock);
            each.heldBack.clear();
            Keep(state, settings.keptLogPath,
                 CSharedLogRecord{PluginField(each), settings.source, entry.severity, std::move(entry.text)},
                 entry.fromBlock);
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

// The end of the batch that starts at the record: about kBatchBytes of records, one at least.
std::size_t BatchEnd(const std::vector<CSharedLogRecord>& records, std::size_t begin)
{
    // A record's line holds its time, process, names and severity besides its text.
    constexpr std::size_t kRecordFrame = 64;
    std::size_t bytes = 0;
    std::size_t end = begin;
    for (; end < records.size(); ++end) {
        bytes += kRecordFrame + records[end].plugin.size() + records[end].text.size();
        if (end > begin && bytes > kBatchBytes)
            break;
    }
    return end;
}

// Writes a kept log's waiting records, batch by batch, and forgets those written: the rest when
// another process holds it. The result of the last batch tried.
ESharedLogWrite WriteWaiting(CState& state, const std::string& path, CKeptWaiting& waiting, bool last)
{
    for (std::size_t i = 0; i < waiting.records.size(); ++i)
        if (waiting.marks[i].leftOut > 0)
            waiting.records[i].text =
                std::to_string(waiting.marks[i].leftOut) + " messages of blocks are left out here: another process held the log";
    ESharedLogWrite result = ESharedLogWrite::kWritten;
    std::size_t written = 0;
    while (written < waiting.records.size() && result == ESharedLogWrite::kWritten) {
        const std::size_t end = BatchEnd(waiting.records, written);
        const std::vector<CSharedLogRecord> batch(waiting.records.begin() + static_cast<std::ptrdiff_t>(written),
                                                  waiting.records.begin() + static_cast<std::ptrdiff_t>(end));
        std::string problem;
        WriteWithFolder(state, path, [&] {
            result = AppendSharedLogRecords(path.c_str(), batch, last ? kLastLockWait : kLockWait, kSharedLogLimit,
                                            &problem);
            return result != ESharedLogWrite::kFailed;
        });
        if (result == ESharedLogWrite::kFailed)
            TellOnce(state, path, problem);
        if (result == ESharedLogWrite::kWritten)
            written = end;
    }
    for (std::size_t i = 0; i < written; ++i)
        waiting.blockRecords -= waiting.marks[i].fromBlock ? 1 : 0;
    waiting.records.erase(waiting.records.begin(), waiting.records.begin() + static_cast<std::ptrdiff_t>(written));
    waiting.marks.erase(waiting.marks.begin(), waiting.marks.begin() + static_cast<std::ptrdiff_t>(written));
    return result;
}

// True when a kept log was locked by another process and waits for a next try.
bool WriteKept(CState& state, bool last)
{
    bool busy = false;
    for (auto it = state.waiting.begin(); it != state.waiting.end();) {
        MarkWriting(state);
        if (WriteWaiting(state, it->first, it->second, last) == ESharedLogWrite::kBusy && !last) {
            busy = true;
            ++it;
            continue;
        }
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
        Keep(state, path, std::move(record), false);
    std::vector<CChannelState*> gone;
    for (CChannelState* each : channels) {
        MarkWriting(state);
        if (WriteChannel(state, *each, last))
            gone.push_back(each);
    }
    const bool busy = WriteKept(state, last);
    state.writingSince.store(0);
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

// Whether a thread was ever started: a module that never wrote has nothing to end.
std::atomic<bool> g_started{false};

// The module goes. At its unload the thread has left already: it holds the module while it runs,
// so only its return is left to reap. At the process's exit a thread still running is told to
// end and given a moment for its last pass (which only tries a kept log another process holds),
// and the exit goes on without it.
//
// A finalisation function of the module's: at the exit it runs after the whole exit list, so a
// host that closes its instances from a static object's destructor or from an exit function of
// its own, registered before it loaded the module, has what they printed written.
__attribute__((destructor)) void End()
{
    if (!g_started.load())
        return;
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
        const std::int64_t deadline = DeadlineIn(kExitWaitMilliseconds);
        // Looked at every kStalledWriteMilliseconds, so that a stalled disk holds the exit no longer.
        while (state.ended.load() == 0 && !IsWritingStalled(state)) {
            const std::int64_t look = std::min(deadline, DeadlineIn(kStalledWriteMilliseconds));
            if (!Platform::WaitOnAddress(state.ended, 0, look) && look == deadline)
                break;
        }
        if (state.ended.load() == 0)
            return;
    }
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
    // It holds the module until it leaves: a host may unload it while records wait for a disk or
    // for another process's lock, and they are written all the same.
    state.thread = Platform::StartThreadHoldingModule(&Run);
    if (!state.thread.joinable())
        return false;
    state.process = ::getpid();
    state.running = true;
    g_started.store(true);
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

bool CLogWriter::AwaitEnd(std::chrono::milliseconds limit)
{
    CState& state = State();
    {
        const std::lock_guard<std::mutex> guard(state.lock);
        if (state.process != ::getpid())
            return true;
        // A channel closed a moment ago is still listed until the thread has removed its file.
        if (state.running && std::any_of(state.channels.begin(), state.channels.end(),
                                         [](const auto& each) { return !each->channel->IsClosed(); }))
            return false;
    }
    Wake();
    const std::int64_t deadline = DeadlineIn(limit.count());
    while (state.ended.load() == 0 && Platform::WaitOnAddress(state.ended, 0, deadline)) {
    }
    // A thread that ended only has its return left: reaped here, it no longer holds the module
    // when the host unloads it.
    const std::lock_guard<std::mutex> guard(state.lock);
    if (state.running)
        return false;
    if (state.thread.joinable())
        state.thread.join();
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
