// Four hosts writing one plug-in's log at once, as four renders of a package's plug-ins do: two
// whose scripts print 3,000 lines in initialize() and 3,000 in shutdown(), two whose scripts print
// 2,000 lines in every block. Every line of initialize() and shutdown() reaches plugin.log (or,
// once it rolled over, plugin.log.old), and every record names its plug-in and a source the
// scripting guide lists, the record that tells of block lines left out too.
#include "Product/PlainVstHost.h"
#include "RunTestInNewProcess.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace FourProcessLogTests {

namespace fs = std::filesystem;
namespace Vst2 = Platform::Vst2;

constexpr char kRoleVariable[] = "ZORVIK_TEST_FOUR_ROLE";
constexpr char kHomeVariable[] = "ZORVIK_TEST_FOUR_HOME";
constexpr int kLines = 3000;
constexpr int kBlockLines = 2000;
constexpr int kFrames = 64;

// The roles: A and B talk at their start and end, C and D in their blocks.
bool Talks(char role)
{
    return role == 'A' || role == 'B';
}

std::string Script(char role)
{
    std::ostringstream script;
    if (Talks(role)) {
        script << "void initialize() { for (int i = 0; i < " << kLines << "; ++i) print(\"start " << role
               << " \" + i); }\n"
               << "void processBlock(BlockData& data) {}\n"
               << "void shutdown() { for (int i = 0; i < " << kLines << "; ++i) print(\"end " << role
               << " \" + i); }\n";
    } else {
        script << "void processBlock(BlockData& data) { for (int i = 0; i < " << kBlockLines << "; ++i) print(\"block "
               << role << " \" + i); }\n";
    }
    return script.str();
}

fs::path LogFolder(const fs::path& home)
{
    return home / "Documents" / "Zorvik" / "Zorvik Examples" / "Logs";
}

// One host: the module copy of its role, played, closed and unloaded; it ends once the module is
// gone, its records written.
int RunHost(char role, const fs::path& home)
{
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ZorvikTest::CPlainHost host;
    const std::string module = (home / "modules" / (std::string(1, role) + ".so")).string();
    if (!host.Load(module))
        return 3;
    host.Dispatch(Vst2::effOpen);
    host.Start(44100.0f, kFrames);
    host.Play(Talks(role) ? 5 : 1, kFrames);
    host.Close();
    host.Unload();
    return ZorvikTest::ModuleGoes(module, std::chrono::seconds(120)) ? 0 : 4;
}

pid_t Spawn(char role, const fs::path& home)
{
    return Zorvik::Tests::StartTestInNewProcess(
        "PluginLogFromFourProcesses.*",
        {std::string(kRoleVariable) + "=" + role, std::string(kHomeVariable) + "=" + home.string()},
        (home / (std::string("output-") + role + ".txt")).string());
}

std::string ReadText(const fs::path& path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(PluginLogFromFourProcesses, EveryLineOfInitializeAndShutdownIsKeptAndEveryRecordNamesItsPluginAndSource)
{
    if (const char* role = std::getenv(kRoleVariable)) {
        std::exit(RunHost(role[0], std::getenv(kHomeVariable)));
    }
    Zorvik::Tests::TempFolder folder;
    const fs::path home = folder.GetPath();
    for (char role : {'A', 'B', 'C', 'D'}) {
        const fs::path data = home / "modules" / (std::string(1, role) + " data");
        fs::create_directories(data.parent_path());
        fs::copy_file(ZORVIK_PRODUCT_MODULE, home / "modules" / (std::string(1, role) + ".so"));
        fs::copy(ZORVIK_EXAMPLE_PROJECT, data, fs::copy_options::recursive);
        std::ofstream(data / "Resources" / "dsp-scripts" / "default.cxx", std::ios::trunc) << Script(role);
    }
    std::map<char, pid_t> hosts;
    for (char role : {'A', 'C', 'B', 'D'})
        hosts[role] = Spawn(role, home);
    for (const auto& [role, process] : hosts) {
        int status = 0;
        ASSERT_GT(process, 0);
        ASSERT_EQ(::waitpid(process, &status, 0), process);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "host " << role << " (status " << status << "):\n"
            << ReadText(home / (std::string("output-") + role + ".txt")).substr(0, 4000);
    }
    const std::string log = ReadText(LogFolder(home) / "plugin.log.old") + ReadText(LogFolder(home) / "plugin.log");
    ASSERT_FALSE(log.empty());
    std::map<std::string, int> lines;
    int records = 0;
    const std::regex record(R"(^\[[0-9: -]+\] \[pid [0-9]+\] \[([^\]]*)\] \[([^\]]*)\] \[(error|warning|info)\] (.*)$)");
    std::istringstream text(log);
    for (std::string line; std::getline(text, line);) {
        if (line.rfind("  ", 0) == 0)
            continue;
        std::smatch parts;
        if (!std::regex_match(line, parts, record)) {
            ADD_FAILURE() << "not a record: " << line;
            continue;
        }
        ++records;
        EXPECT_FALSE(parts[1].str().empty()) << "a record names its plug-in: " << line;
        EXPECT_TRUE(parts[2] == "DSP" || parts[2] == "editor" || parts[2] == "module")
            << "a record's source is one the guide lists: " << line;
        const std::string message = parts[4];
        for (const char* kind : {"start A ", "start B ", "end A ", "end B "})
            if (message.rfind(kind, 0) == 0)
                ++lines[kind];
    }
    for (const char* kind : {"start A ", "start B ", "end A ", "end B "})
        EXPECT_EQ(lines[kind], kLines) << "the lines \"" << kind << "N\" kept, of " << records << " records";
}

} // namespace FourProcessLogTests
