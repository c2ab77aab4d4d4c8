// Instruction counts, which a busy machine cannot move: each measure runs the load probe in a
// fresh process under callgrind and reads the instructions of the probe's counted parts. The
// product's load (dlopen to resume, goal: at most 30 million, and beside the third-party
// modules where they are installed); the native biquad module's 64-sample stereo block against
// the biquad's own processBlock (goal: at most 2); and a block of a script that only marks one
// sample (goal: at most 6,000); and the editor's first size request, which reads the skin (goal:
// at most 100 million). `make bench-count` runs it; it needs valgrind and xvfb-run.

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kCountedBlocks = 1000;

const char kMarkingScript[] = "void processBlock(BlockData& data) { data.samples[0][0] = 0.5; }";

// A folder of its own for the modules and the counts, removed at exit.
struct CCountFolder {
    CCountFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "zorvik-count-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            path = pattern;
    }
    ~CCountFolder()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

// The instructions of each dump the probe made, in order; empty when it failed.
std::vector<double> CountProgram(const fs::path& folder, const std::string& launcher, const std::string& program,
                                 const std::string& arguments)
{
    static int run = 0;
    const fs::path out = folder / ("callgrind." + std::to_string(++run));
    const std::string command = launcher + "valgrind --tool=callgrind --callgrind-out-file=" + out.string() + " " +
                                program + " " + arguments + " > /dev/null 2>&1";
    std::vector<double> counts;
    if (std::system(command.c_str()) != 0)
        return counts;
    for (int dump = 1;; ++dump) {
        std::ifstream file(out.string() + "." + std::to_string(dump));
        if (!file)
            break;
        // Every thread's instructions of the part: the summary, not the totals of its cost lines.
        std::string line;
        double total = -1.0;
        while (std::getline(file, line))
            if (line.rfind("summary:", 0) == 0)
                total = std::atof(line.substr(line.find(':') + 1).c_str());
        counts.push_back(total);
    }
    return counts;
}

std::vector<double> CountProbe(const fs::path& folder, const std::string& arguments)
{
    return CountProgram(folder, "", ZORVIK_LOAD_PROBE, arguments);
}

// The editor's first size request, which reads the skin, on a display server of its own.
void PrintFirstSkinRead(const fs::path& folder)
{
    const std::vector<double> counts = CountProgram(folder, "xvfb-run -a ", ZORVIK_EDITOR_PROBE, "--first-frame");
    if (counts.empty() || counts[0] < 0.0)
        std::printf("QuilloryEditorFirstSkinRead instructions: not counted, the editor showed no frame\n");
    else
        std::printf("QuilloryEditorFirstSkinRead instructions (millions): %.1f (goal: at most 100)\n", counts[0] / 1e6);
}

// The product module beside a copy of the example project whose script is the text given.
std::string InstallProduct(const fs::path& folder, const char* name, const char* script)
{
    const fs::path data = folder / (std::string(name) + " data");
    fs::copy(ZORVIK_EXAMPLE_PROJECT, data, fs::copy_options::recursive);
    std::ofstream(data / "Resources" / "dsp-scripts" / "default.cxx", std::ios::trunc) << script;
    const fs::path module = folder / (std::string(name) + ".so");
    fs::copy_file(ZORVIK_PRODUCT_MODULE, module);
    return module.string();
}

void PrintLoads(const fs::path& folder)
{
    const std::vector<double> product = CountProbe(folder, ZORVIK_PRODUCT_MODULE);
    if (product.empty()) {
        std::printf("ModuleLoad instructions: not counted, the probe failed\n");
        return;
    }
    std::printf("ModuleLoad instructions (millions): %.1f (goal: at most 30)\n", product[0] / 1e6);
    const struct {
        const char* name;
        const char* path;
    } others[] = {
        {"LSP Compressor Stereo", "/usr/lib/vst/lsp-plugins/compressor-stereo.so"},
        {"ZamComp", "/usr/lib/vst/ZamComp-vst.so"},
    };
    for (const auto& other : others) {
        std::error_code error;
        if (!fs::exists(other.path, error)) {
            std::printf("ModuleLoad instructions, product / %s: skipped, not installed\n", other.name);
            continue;
        }
        const std::vector<double> counts = CountProbe(folder, other.path);
        if (!counts.empty() && counts[0] > 0.0)
            std::printf("ModuleLoad instructions, product / %s: %.2f (%.1f M / %.1f M)\n", other.name,
                        product[0] / counts[0], product[0] / 1e6, counts[0] / 1e6);
    }
}

void PrintBlocks(const fs::path& folder)
{
    const std::string blocks = std::string(" ").append(std::to_string(kCountedBlocks));
    const std::vector<double> road = CountProbe(folder, std::string(ZORVIK_NATIVE_EXAMPLE_MODULE) + blocks);
    const std::vector<double> own = CountProbe(folder, std::string("--native-block ") + ZORVIK_NATIVE_BIQUAD_MODULE + blocks);
    if (road.size() >= 2 && !own.empty() && own[0] > 0.0)
        std::printf("AudioRoadNative64 instructions / the biquad's own processBlock: %.2f (goal: at most 2; %.0f / %.0f "
                    "a block)\n",
                    road[1] / own[0], road[1] / kCountedBlocks, own[0] / kCountedBlocks);
    else
        std::printf("AudioRoadNative64 instructions: not counted, the probe failed\n");

    const std::string empty = InstallProduct(folder, "Empty", kMarkingScript);
    const std::vector<double> script = CountProbe(folder, empty + blocks);
    if (script.size() >= 2)
        std::printf("AudioRoadEmptyScript64 instructions a block: %.0f (goal: at most 6000)\n", script[1] / kCountedBlocks);
    else
        std::printf("AudioRoadEmptyScript64 instructions: not counted, the probe failed\n");
}

} // namespace

int main()
{
    if (std::system("valgrind --version > /dev/null 2>&1") != 0) {
        std::printf("Instruction counts: not counted, valgrind is not installed\n");
        return 1;
    }
    CCountFolder folder;
    PrintLoads(folder.path);
    PrintBlocks(folder.path);
    PrintFirstSkinRead(folder.path);
    return 0;
}
