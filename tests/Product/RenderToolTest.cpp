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
    const char* script;     // null: the example's own
    const char* module;     // as given to the tool, run in the folder of the module's copy "Quill.so"
    const char* assignment;
    int status;
    const char* told;       // on standard error
    bool writes;            // the output file
};

// A script author renders through the product with the tool: what went wrong reaches standard
// error, since the tool's home (and the DSP log in it) goes when it ends, and the exit status
// says it went wrong. A bare module name is the file in the current folder, not a library the
// loader searches for; a module that does not load says the loader's reason; a misspelt
// parameter renders nothing and lists the names there are.
TEST(RenderTool, FailuresAreToldOnStandardErrorWithTheirReason)
{
    const CRenderCase cases[] = {
        {"a bare module name", nullptr, "Quill.so", "Gain=0.5", 0, "", true},
        {"a script that does not compile", "void processSample(array<double>& s) { s[0] = ; }", "./Quill.so",
         "Gain=0.5", 2, "default.cxx(1:", false},
        {"a script that does not compile, no parameter set", "void processSample(array<double>& s) { s[0] = ; }",
         "./Quill.so", "", 2, "default.cxx(1:", true},
        {"a name of no parameter", nullptr, "Quill.so", "Volume=0.5", 2,
         "no parameter for Volume=0.5\nthe plug-in's parameters are: \"Bypass\", \"Gain\", \"OUT:Peak\"\n", false},
        {"a value that is not normalised", nullptr, "Quill.so", "Gain=6", 2, "normalised value from 0 to 1", false},
        {"a missing module", nullptr, "Drive.so", "Gain=0.5", 1,
         "cannot load Drive.so: ./Drive.so: cannot open shared object file: No such file or directory\n", false},
        {"a file that is no library", nullptr, "notes.so", "Gain=0.5", 1, "cannot load notes.so: ./notes.so: ", false},
        {"a library without entry point", nullptr, ZORVIK_NATIVE_BIQUAD, "Gain=0.5", 1,
         ": it has no entry point VSTPluginMain: it is no VST 2 plug-in\n", false},
    };
    for (const CRenderCase& row : cases) {
        Zorvik::Tests::TempFolder folder;
        std::filesystem::copy_file(ZORVIK_PRODUCT_MODULE, folder.PathOf("Quill.so"));
        std::filesystem::copy(ZORVIK_EXAMPLE_PROJECT, folder.PathOf("Quill data"),
                              std::filesystem::copy_options::recursive);
        folder.WriteFile("notes.so", "not a library");
        if (row.script != nullptr)
            std::ofstream(folder.PathOf("Quill data/Resources/dsp-scripts/default.cxx"), std::ios::trunc) << row.script;
        // The tool is a demo program: a leak report at its exit would only change its status.
        const std::string command = "cd '" + folder.GetPath().string() + "' && ASAN_OPTIONS=detect_leaks=0 '" +
                                    ZORVIK_RENDER + "' '" + row.module + "' in.wav out.wav " + row.assignment +
                                    " > /dev/null 2> errors.txt";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << row.what;
        EXPECT_EQ(row.status, WEXITSTATUS(status)) << row.what;
        const std::string errors = Zorvik::Tests::ReadFile(folder.PathOf("errors.txt"));
        EXPECT_NE(std::string::npos, errors.find(row.told)) << row.what << ":\n" << errors;
        EXPECT_EQ(row.writes, std::filesystem::exists(folder.PathOf("out.wav"))) << row.what;
        if (row.script != nullptr) {
            EXPECT_NE(std::string::npos, errors.find("  Error: failed to initialize script\n"))
                << "every message of the log, the last one too:\n" << errors;
        }
    }
}

} // namespace
