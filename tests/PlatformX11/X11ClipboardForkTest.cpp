// The process's X11 clipboard, connected (its thread answers other programs on a connection of
// its own), and a fork whose child (no exec) calls exit(): the thread and the connection stayed
// with the parent, and the child's exit neither waits for that thread nor talks on the parent's
// connection. In a process of its own, whose clipboard nothing else uses; a child that has not
// exited by a generous bound hangs.
#include <gtest/gtest.h>

#include "RunTestInNewProcess.h"

#include "Platform/Backends/X11/CX11Clipboard.h"
#include "Platform/DragDrop/Clipboard.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr char kInProcessVariable[] = "ZORVIK_TEST_CLIPBOARD_FORK";

// Whether the process ended by itself with 0 within the limit; one that did not (it hangs, fails
// or dies) is killed.
bool ExitsByItselfWithin(pid_t process, std::chrono::seconds limit)
{
    int status = 0;
    pid_t ended = 0;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while ((ended = ::waitpid(process, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0) {
        ::kill(process, SIGKILL);
        ::waitpid(process, &status, 0);
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

TEST(X11ClipboardFork, AChildThatCallsExitLeavesTheParentsClipboardAlone)
{
    if (std::getenv(kInProcessVariable) == nullptr) {
        std::vector<std::string> variables{std::string(kInProcessVariable) + "=1"};
        // What only the parent's threads held is lost to the child, which never joins them.
        for (const auto& [name, option] : {std::pair{"ASAN_OPTIONS", "detect_leaks=0"},
                                           std::pair{"TSAN_OPTIONS", "report_thread_leaks=0"}}) {
            const char* given = std::getenv(name);
            variables.push_back(std::string(name) + "=" + (given != nullptr ? std::string(given) + ":" : "") + option);
        }
        const pid_t process = Zorvik::Tests::StartTestInNewProcess(
            "X11ClipboardFork.AChildThatCallsExitLeavesTheParentsClipboardAlone", std::move(variables));
        ASSERT_GT(process, 0);
        EXPECT_TRUE(ExitsByItselfWithin(process, std::chrono::seconds(60))) << "the process hangs or failed";
        return;
    }
    Platform::X11::CX11Clipboard& clipboard = Platform::X11::CX11Clipboard::GetInstance();
    const char text[] = "ours";
    ASSERT_TRUE(clipboard.Open(nullptr));
    ASSERT_TRUE(clipboard.Empty());
    ASSERT_TRUE(clipboard.SetData(Platform::CF_TEXT, text, sizeof text));
    ASSERT_TRUE(clipboard.Close());
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0)
        std::exit(0);
    EXPECT_TRUE(ExitsByItselfWithin(child, std::chrono::seconds(60))) << "the child that calls exit() hangs";
    // The parent's clipboard still answers.
    EXPECT_TRUE(clipboard.IsFormatAvailable(Platform::CF_TEXT));
}
