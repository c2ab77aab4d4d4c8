#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct CRenderCase {
    const char* what;
    const char* script;   // null: the example's own
    const char* assignment;
    const char* told;     // on standard error
};

// A script author renders through the product with the tool: what went wrong reaches standard
// error, since the tool's home (and the DSP log in it) goes when it ends, and the exit status
// says it went wrong.
TEST(RenderTool, FailuresAreToldOnStandardErrorAndExitWithTwo)
{
    const CRenderCase cases[] = {
        {"a script that does not compile", "void processSample(array<double>& s) { s[0] = ; }", "Gain=0.5",
         "default.cxx(1:"},
        {"a name of no parameter", nullptr, "Volume=0.5", "no parameter for Volume=0.5"},
        {"a value that is not normalised", nullptr, "Gain=6", "normalised value from 0 to 1"},
    };
    for (const CRenderCase& row : cases) {
        Zorvik::Tests::TempFolder folder;
        const std::string module = folder.PathOf("Quill.so");
        std::filesystem::copy_file(ZORVIK_PRODUCT_MODULE, module);
        std::filesystem::copy(ZORVIK_EXAMPLE_PROJECT, folder.PathOf("Quill data"),
                              std::filesystem::copy_options::recursive);
        if (row.script != nullptr)
            std::ofstream(folder.PathOf("Quill data/Resources/dsp-scripts/default.cxx"), std::ios::trunc) << row.script;
        // The tool is a demo program: a leak report at its exit would only change its status.
        const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + ZORVIK_RENDER + "' '" + module + "' '" + folder.PathOf("in.wav") +
                                    "' '" + folder.PathOf("out.wav") + "' " + row.assignment + " > /dev/null 2> '" +
                                    folder.PathOf("errors.txt") + "'";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << row.what;
        EXPECT_EQ(2, WEXITSTATUS(status)) << row.what;
        const std::string errors = Zorvik::Tests::ReadFile(folder.PathOf("errors.txt"));
        EXPECT_NE(std::string::npos, errors.find(row.told)) << row.what << ":\n" << errors;
        if (row.script != nullptr)
            EXPECT_NE(std::string::npos, errors.find("  Error: failed to initialize script\n"))
                << "every message of the log, the last one too:\n" << errors;
    }
}

} // namespace
