#pragma once

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Zorvik::Tests {

// What a tool's OUTPUT may name ("out" in the tool's folder), and what must become of it: the
// file goes where the name points, never in its place.
struct CToolOutputCase {
    const char* what;
    std::function<void(const TempFolder&)> make;
    // A reader of "out" started beside the tool, into "read", bounded so that a tool that never
    // opens the FIFO cannot hold the test.
    const char* reading;
    int status;
    // On standard error, after "cannot write <out>".
    const char* told;
    // The file that holds the output after; empty when refused.
    const char* written;
};

inline std::vector<CToolOutputCase> ToolOutputCases()
{
    return {
        {"a link to a file in another folder",
         [](const TempFolder& folder) {
             std::filesystem::create_directory(folder.PathOf("shared"));
             folder.WriteFile("shared/take", "old");
             std::filesystem::create_symlink(folder.PathOf("shared/take"), folder.PathOf("out"));
         },
         "", 0, "", "shared/take"},
        {"a FIFO with a reader", [](const TempFolder& folder) { ASSERT_EQ(0, ::mkfifo(folder.PathOf("out").c_str(), 0600)); },
         "timeout 120 cat out > read & ", 0, "", "read"},
        {"a folder", [](const TempFolder& folder) { std::filesystem::create_directory(folder.PathOf("out")); }, "", 1,
         ": it is a folder\n", ""},
    };
}

// Runs the command (writing "out", its standard error into "errors.txt") in the folder with the
// row's reader beside it, and checks what became of "out": a link stays a link, a FIFO a FIFO,
// a folder a folder; a refusal names the output and why; no temporary file stays. written
// checks the file that holds the output.
inline void RunToolOutputCase(const TempFolder& folder, const CToolOutputCase& row, const std::string& command,
                              const std::function<void(const std::string& written)>& written)
{
    SCOPED_TRACE(row.what);
    const bool wasLink = std::filesystem::is_symlink(folder.PathOf("out"));
    const bool wasFifo = std::filesystem::is_fifo(folder.PathOf("out"));
    const int status = std::system(("cd '" + folder.GetPath().string() + "' && { " + row.reading + command +
                                    "; status=$?; wait; exit $status; }")
                                       .c_str());
    ASSERT_TRUE(WIFEXITED(status));
    const std::string errors = ReadFile(folder.PathOf("errors.txt"));
    EXPECT_EQ(row.status, WEXITSTATUS(status)) << errors.substr(0, 2000);
    const std::size_t refused = errors.find("cannot write " + folder.PathOf("out") + row.told);
    EXPECT_EQ(row.status == 1, refused != std::string::npos) << errors.substr(0, 2000);
    if (row.written[0] != 0)
        written(folder.PathOf(row.written));
    EXPECT_EQ(wasLink, std::filesystem::is_symlink(folder.PathOf("out")));
    EXPECT_EQ(wasFifo, std::filesystem::is_fifo(folder.PathOf("out")));
    EXPECT_EQ(row.status == 1, std::filesystem::is_directory(folder.PathOf("out")));
    for (const std::string& inFolder : {folder.GetPath().string(), folder.PathOf("shared")}) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(inFolder, error))
            EXPECT_EQ(std::string::npos, entry.path().filename().string().find(".tmp")) << entry.path();
    }
}

} // namespace Zorvik::Tests
