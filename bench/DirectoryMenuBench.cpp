// A file selection menu over 2,000 files in 100 folders (10 folders of 10 sub-folders, 20
// files each): Refresh lists the tree and builds the menu anew, against the sorted walker
// listing the same tree alone. The program ends with the ratio (goal: at most 3).

#include "RatioReporter.h"

#include "Zorvik/Containers/CNamedAttributes.h"
#include "Zorvik/GUI/CPopupMenu.h"
#include "Zorvik/SkinEngine/UI/CDirectoryMenuBuilder.h"
#include "Zorvik/System/CSortedDirectoryWalker.h"
#include "Zorvik/System/PathFunctions.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace Zorvik;

// The tree, made once below a new temporary folder and removed at exit.
class CTree {
public:
    // When mkdtemp fails, m_root stays empty, which is how the destructor knows there is nothing
    // to remove.
    CTree()
    {
        // mkdtemp replaces the six X's in place, so the pattern has to be a writable string;
        // afterwards it holds the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "zorvik-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        m_root = pattern;
        // 10 banks x 10 kits x 20 files make the 2,000 entries that MenuRefresh checks for; change
        // a bound here and that check must change too.
        for (int top = 0; top < 10; ++top)
            for (int sub = 0; sub < 10; ++sub) {
                const std::filesystem::path folder =
                    m_root / ("Bank " + std::to_string(top)) / ("Kit " + std::to_string(sub));
                std::filesystem::create_directories(folder);
                // Each stream is a temporary, so the file is created empty and closed within the
                // one statement.
                for (int file = 0; file < 20; ++file)
                    std::ofstream(folder / ("Sample " + std::to_string(file) + ".wav")) << "";
            }
    }
    ~CTree()
    {
        // The overload taking an error code reports a failure instead of throwing, since an
        // exception leaving a destructor would end the program.
        std::error_code ignored;
        if (!m_root.empty())
            std::filesystem::remove_all(m_root, ignored);
    }
    std::string GetRoot() const { return m_root.string(); }

private:
    std::filesystem::path m_root;
};

const CTree& Tree()
{
    // Built at the first call and shared by both benchmarks, which call it before their timed
    // loops, so making the files is not measured.
    static const CTree tree;
    return tree;
}

// Returns the number of files below the folder by recursion: a kit gives 20, a bank 10 x 20 = 200,
// the root 2,000.
int Walk(const Core::CCharString& folder)
{
    int files = 0;
    System::CSortedDirectoryWalker walker(folder.GetString(), 1);
    for (walker.MoveToBegin(); !walker.IsAtEnd(); walker.MoveNext()) {
        const char* name = walker.GetValue();
        if (!walker.IsFolder()) {
            // The entries for the folder itself and its parent are passed over; following them
            // would make the recursion endless.
            ++files;
        } else if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) {
            // The name is appended to a copy, so the folder stays unchanged for its next entries.
            Core::CCharString inner(folder);
            System::AppendPathComponent(inner, name);
            files += Walk(inner);
        }
    }
    return files;
}

void WalkerListing(benchmark::State& state)
{
    const Core::CCharString root(Tree().GetRoot().c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(Walk(root));
}

void MenuRefresh(benchmark::State& state)
{
    // Declared first, so it is destroyed last and outlives the menu and the builder.
    Platform::Headless::CHeadlessDriver driver;
    GUI::CPopupMenu menu;
    AppEngine::CDirectoryMenuBuilder builder(menu);
    Containers::CNamedAttributes attributes;
    attributes.SetAttribute("directories", Tree().GetRoot().c_str());
    attributes.SetAttribute("root_path", Tree().GetRoot().c_str());
    attributes.SetAttribute("file_types", "*.wav");
    // The attributes are read once, ahead of the loop, which leaves Refresh alone in the measured
    // time.
    builder.ReadAttributes(attributes);
    for (auto _ : state)
        builder.Refresh();
    // A menu short of entries would make Refresh look cheap, so a wrong count marks the run as
    // failed. The check stands after the loop and costs the measurement nothing.
    if (builder.GetEntries().size() != 2000)
        state.SkipWithError("the menu does not list the tree");
    menu.Clear(true);
}

} // namespace

BENCHMARK(MenuRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(WalkerListing)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return ZorvikBench::RunBenchmarks(argc, argv, {.processorTime = true}, [&](const auto& reporter) {
        // The two names must match the functions registered above.
        reporter.PrintRatio("Refresh of a FILE_SELECT_MENU over 2,000 files in 100 folders / CSortedDirectoryWalker "
                            "listing the same tree",
                            "MenuRefresh", "WalkerListing", 3.0);
    });
}
