/*
 * Runs a program in a child process and collects its answer over a pipe, under two successive time
 * limits. One loop polls the pipe and the process descriptor together, gathers text and moves the
 * deadline once the first text arrives. After the loop a child that is still running is killed,
 * the rest of the pipe is drained, and the child is reaped for its status. Small owner classes
 * release the descriptors and spawn actions on every return path.
 */
#include "Zorvik/Audio/PluginHost/PluginCheckProcess.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Zorvik::Audio::PluginHost {

namespace {

constexpr int kAnswerDescriptor = 3;
// An answer is a line of text; a child that writes more is not read further.
constexpr std::size_t kMaxAnswer = 4096;

// Owns one file descriptor, with -1 for none. Close resets it, so that the destructor does not
// close the same number again after the system gave it to another file.
class CDescriptor {
public:
    explicit CDescriptor(int descriptor = -1) : m_descriptor(descriptor) {}
    ~CDescriptor() { Close(); }
    CDescriptor(const CDescriptor&) = delete;
    CDescriptor& operator=(const CDescriptor&) = delete;
    int Get() const { return m_descriptor; }
    void Close()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = -1;
    }

private:
    int m_descriptor;
};

class CSpawnActions {
public:
    CSpawnActions() { ::posix_spawn_file_actions_init(&m_actions); }
    ~CSpawnActions() { ::posix_spawn_file_actions_destroy(&m_actions); }
    CSpawnActions(const CSpawnActions&) = delete;
    CSpawnActions& operator=(const CSpawnActions&) = delete;
    posix_spawn_file_actions_t* Get() { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

enum class ERead { Data, Nothing, End };

// Reads what is there without waiting; End once the writer closed its end (or on an error).
ERead ReadAnswer(int descriptor, std::string& answer)
{
    char buffer[512];
    const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
    // The pipe is non-blocking, so an empty one answers EAGAIN: that means nothing for now, not
    // the end.
    if (count < 0)
        return errno == EINTR || errno == EAGAIN ? ERead::Nothing : ERead::End;
    if (count == 0)
        return ERead::End;
    // The size is tested before the append, so the answer can pass the limit by part of one read:
    // 4095 bytes held plus 512 read makes 4607. Later data is still read but dropped, which keeps
    // the pipe from filling up and blocking the child.
    if (answer.size() < kMaxAnswer)
        answer.append(buffer, static_cast<std::size_t>(count));
    return ERead::Data;
}

void TakeStatus(pid_t child, int options, CPluginCheckOutcome& outcome)
{
    int status = 0;
    pid_t waited = -1;
    do {
        waited = ::waitpid(child, &status, options);
    } while (waited < 0 && errno == EINTR);
    // When there is no status to take, the outcome keeps what the caller put there beforehand.
    if (waited != child)
        return;
    if (WIFSIGNALED(status)) {
        outcome.end = CPluginCheckOutcome::EEnd::Signalled;
        outcome.code = WTERMSIG(status);
    } else if (WIFEXITED(status)) {
        outcome.end = CPluginCheckOutcome::EEnd::Exited;
        outcome.code = WEXITSTATUS(status);
    }
}

} // namespace

CPluginCheckOutcome RunPluginCheckProcess(const std::string& program, const std::vector<std::string>& arguments,
                                          std::chrono::milliseconds startLimit, std::chrono::milliseconds timeLimit)
{
    CPluginCheckOutcome outcome;
    int ends[2] = {-1, -1};
    // Close-on-exec keeps both ends out of programs that other threads start meanwhile; the child
    // gets its end through the dup2 action below.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return outcome;
    CDescriptor reader(ends[0]);
    CDescriptor writer(ends[1]);
    ::fcntl(reader.Get(), F_SETFL, O_NONBLOCK);

    CSpawnActions actions;
    ::posix_spawn_file_actions_adddup2(actions.Get(), writer.Get(), kAnswerDescriptor);
    // Nothing else of the host's reaches the child.
    ::posix_spawn_file_actions_addclosefrom_np(actions.Get(), kAnswerDescriptor + 1);
    // The pointers lead into program and arguments, which outlive the spawn call. The const_cast
    // is there for the signature of posix_spawn, and the null entry ends the list.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    // posix_spawn answers an error number instead of setting errno, and takes the path as given
    // without searching PATH. On failure the outcome is still NotStarted.
    if (::posix_spawn(&child, program.c_str(), actions.Get(), nullptr, argv.data(), environ) != 0)
        return outcome;
    // Our copy of the writing end must go, or the pipe would never report its end while we hold
    // it.
    writer.Close();
    // From here a child exists; these values stand if TakeStatus finds no status.
    outcome.end = CPluginCheckOutcome::EEnd::Exited;
    outcome.code = CPluginCheckOutcome::UnknownStatus;

    // The child's end is watched through a descriptor of its own, so that a child that closed
    // its answer and went on is still waited for within the limit.
    CDescriptor process(static_cast<int>(::syscall(SYS_pidfd_open, child, 0)));
    auto deadline = std::chrono::steady_clock::now() + startLimit;
    bool started = false;
    bool reading = true;
    bool ended = false;
    while (!ended) {
        // The cast cuts off fractions, so 0.6 ms left counts as 0 and ends the wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        // Built anew for each poll: a closed reader or a missing process descriptor is -1, which
        // poll skips, and the zeroed revents keep an interrupted poll from looking like an event.
        pollfd watched[2] = {{reader.Get(), POLLIN, 0}, {process.Get(), POLLIN, 0}};
        const int ready = ::poll(watched, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR)
            break;
        // A writer that closes without more data may raise just POLLHUP; the read then finds the
        // end. The reader is closed at that point because a hung-up pipe would make each further
        // poll return at once.
        if (reading && (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            reading = ReadAnswer(reader.Get(), outcome.answer) != ERead::End;
            if (!reading)
                reader.Close();
        }
        // The first text switches the deadline from the start limit to the time limit, counted
        // from now. With limits of 5000 and 2000 ms and a first word at 1200 ms, the child has
        // until about 3200 ms.
        if (!started && !outcome.answer.empty()) {
            started = true;
            deadline = std::chrono::steady_clock::now() + timeLimit;
        }
        // Without a process descriptor, the end of the pipe stands for the end of the child.
        ended = (watched[1].revents & POLLIN) != 0 || (process.Get() < 0 && !reading);
    }
    // The kill comes before TakeStatus, whose waitpid blocks until the child is gone.
    if (!ended)
        ::kill(child, SIGKILL);
    // What it wrote just before it ended; a process it left behind may hold the pipe open.
    while (reading && ReadAnswer(reader.Get(), outcome.answer) == ERead::Data) {
    }
    TakeStatus(child, 0, outcome);
    // Set after TakeStatus, which would otherwise leave a killed child reported as Signalled; the
    // code it found is kept.
    if (!ended)
        outcome.end = CPluginCheckOutcome::EEnd::TimedOut;
    return outcome;
}

} // namespace Zorvik::Audio::PluginHost
