// A real host's plug-in scanner, where one is installed, run on the product module as built.
#include <gtest/gtest.h>

#include "TempFolder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/wait.h>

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
    // AddressSanitizer brings the runtime in only when loaded, after the program started; the
    // undefined-behaviour checks read the tests' suppressions and stop at the first report.
    std::string command = "env HOME='" + home.string() + "' LD_LIBRARY_PATH='" + scanner.parent_path().string() + "'";
#if defined(__SANITIZE_ADDRESS__)
    command += " ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0";
#endif
    command += " UBSAN_OPTIONS=halt_on_error=1:suppressions='" ZORVIK_UBSAN_SUPPRESSIONS "'";
    command += " timeout 120 '" + scanner.string() + "' -f '" + std::string(ZORVIK_PRODUCT_MODULE) + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        output += buffer;
    const int status = pclose(pipe);
    std::cout << scanner.string() << " -f " << fs::path(ZORVIK_PRODUCT_MODULE).filename().string() << ":\n" << output;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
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
