// A real host's plug-in scanner, where one is installed, run on the product module as built.
#include <gtest/gtest.h>

#include "TempFolder.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The VST 2 scanner of a host installed in /usr/lib*/ardour*; empty when there is none.
fs::path FindHostScanner()
{
    std::error_code error;
    for (const fs::directory_entry& lib : fs::directory_iterator("/usr", error)) {
        if (lib.path().filename().string().rfind("lib", 0) != 0)
            continue;
        for (const fs::directory_entry& host : fs::directory_iterator(lib.path(), error)) {
            if (host.path().filename().string().rfind("ardour", 0) != 0 || !host.is_directory(error))
                continue;
            for (fs::recursive_directory_iterator it(host.path(), error), end; it != end; it.increment(error))
                if (it->path().filename() == "ardour-vst-scanner")
                    return it->path();
        }
    }
    return {};
}

std::string ReadText(const fs::path& path)
{
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

struct CScan {
    std::string output;
    int status = -1;
};

// Runs a shell command line and collects what it prints. Given an ending line, the command is
// ended once it has printed that line, whatever it does after it.
CScan RunCommand(const std::string& command, const char* endingLine)
{
    CScan scan;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return scan;
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    char buffer[512];
    ssize_t count = 0;
    while (child > 0 && (count = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        scan.output.append(buffer, static_cast<size_t>(count));
        const size_t ending = endingLine != nullptr ? scan.output.find(endingLine) : std::string::npos;
        if (ending != std::string::npos && scan.output.find('\n', ending) != std::string::npos) {
            kill(-child, SIGKILL);
            break;
        }
    }
    close(pipeEnds[0]);
    if (child > 0)
        waitpid(child, &scan.status, 0);
    return scan;
}

// The host's scanner loads the module in a process of its own, asks it for its plug-in and
// writes what it learnt into its cache in the user's home: the product has an editor.
TEST(HostScanner, TheHostsScannerFindsThePluginWithItsEditor)
{
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a module built with ThreadSanitizer loads only into a program built with it";
#endif
    const fs::path scanner = FindHostScanner();
    if (scanner.empty())
        GTEST_SKIP() << "no host scanner (ardour-vst-scanner) under /usr/lib*/ardour*";

    // The scanner's cache goes into a home of the test's own.
    Zorvik::Tests::TempFolder folder;
    const fs::path home = folder.GetPath();

    // The scanner's libraries lie beside it, as its host's launcher says. A module built with
    // gcc's AddressSanitizer brings the runtime in only when loaded, after the program started;
    // clang's must be preloaded. The undefined-behaviour checks read the tests' suppressions and
    // stop at the first report.
    std::string command = "env HOME='" + home.string() + "' LD_LIBRARY_PATH='" + scanner.parent_path().string() + "'";
#if defined(__SANITIZE_ADDRESS__) || defined(ZORVIK_ASAN_RUNTIME)
    command += " ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0";
#endif
#if defined(ZORVIK_ASAN_RUNTIME)
    command += " LD_PRELOAD='" ZORVIK_ASAN_RUNTIME "'";
#endif
    command += " UBSAN_OPTIONS=halt_on_error=1:suppressions='" ZORVIK_UBSAN_SUPPRESSIONS "'";
    command += " timeout --foreground 120 '" + scanner.string() + "' -f '" + std::string(ZORVIK_PRODUCT_MODULE) + "' 2>&1";
#if defined(ZORVIK_ASAN_RUNTIME)
    // With any address runtime preloaded the scanner never ends after its scan (with any
    // plug-in: its own libraries' exit handlers wait for a lock forever), so it is ended once it
    // has saved what it learnt (with its time-out, which stays in the group that is ended); a
    // crash before that still shows as a missing line or cache.
    const CScan scan = RunCommand(command, "Saved VST2 plugin cache");
    const std::string& output = scan.output;
    EXPECT_NE(output.find("Saved VST2 plugin cache"), std::string::npos) << output;
#else
    const CScan scan = RunCommand(command, nullptr);
    const std::string& output = scan.output;
    EXPECT_TRUE(WIFEXITED(scan.status) && WEXITSTATUS(scan.status) == 0) << output;
#endif
    std::cout << scanner.string() << " -f " << fs::path(ZORVIK_PRODUCT_MODULE).filename().string() << ":\n" << output;
    EXPECT_EQ(output.find("[ERROR]"), std::string::npos) << output;
    EXPECT_EQ(output.find("[WARNING]"), std::string::npos) << output;

    std::string cache;
    std::error_code error;
    for (fs::recursive_directory_iterator it(home, error), end; it != end; it.increment(error))
        if (it->path().extension() == ".v2i")
            cache += ReadText(it->path());
    std::cout << cache;
    EXPECT_NE(cache.find("has_editor=\"1\""), std::string::npos) << output << cache;
    EXPECT_NE(cache.find("can_process_replace=\"1\""), std::string::npos) << cache;
}

} // namespace
