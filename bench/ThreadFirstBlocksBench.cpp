// What a host's new threads make inside their first blocks and their later ones: allocations and
// system calls, counted in a host process that loads the module with dlopen after making 40
// pthread keys of its own, and plays it from 40 threads in turn (each left alive) and from a
// pool of 4 (ThreadFirstBlocks.h). The product beside LSP Compressor Stereo and ZamComp where
// they are installed, each in fresh processes on one core, quiet and with a busy loop beside the
// run on that core. Goals: no allocation and no system call in any block of any thread.
//
//     ThreadFirstBlocksBench --play MODULE CPU   one run in this process, a line per thread

#include "BusyCore.h"
#include "InstalledProduct.h"
#include "Product/ThreadFirstBlocks.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct CPeer {
    const char* name;
    const char* path;
};

constexpr CPeer kPeers[] = {{"LSP Compressor Stereo", "/usr/lib/vst/lsp-plugins/compressor-stereo.so"},
                            {"ZamComp", "/usr/lib/vst/ZamComp-vst.so"}};

struct CTotals {
    bool measured = false;
    long firstAllocations = 0;
    long firstSyscalls = 0;
    long laterAllocations = 0;
    long laterSyscalls = 0;
    int threadsAllocating = 0;
    int threads = 0;
};

CTotals RunFresh(const char* self, const std::string& module, int cpu)
{
    CTotals totals;
    const std::string command = std::string(self) + " --play '" + module + "' " + std::to_string(cpu);
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return totals;
    long firstAllocations = 0, firstSyscalls = 0, laterAllocations = 0, laterSyscalls = 0, number = 0;
    while (std::fscanf(pipe, "%ld %ld %ld %ld %ld", &firstAllocations, &firstSyscalls, &laterAllocations,
                       &laterSyscalls, &number) == 5) {
        totals.firstAllocations += firstAllocations;
        totals.firstSyscalls += firstSyscalls;
        totals.laterAllocations += laterAllocations;
        totals.laterSyscalls += laterSyscalls;
        totals.threadsAllocating += firstAllocations + laterAllocations > 0 ? 1 : 0;
        ++totals.threads;
    }
    totals.measured = pclose(pipe) == 0 &&
                      totals.threads == ThreadFirstBlocks::kThreadsInTurn + ThreadFirstBlocks::kPoolThreads;
    return totals;
}

void PrintTotals(const char* name, const CTotals& totals)
{
    if (!totals.measured) {
        std::printf("  %-22s not measured\n", name);
        return;
    }
    std::printf("  %-22s first blocks: %4ld allocations %4ld system calls; later blocks: %4ld allocations %4ld system "
                "calls; %d of %d threads allocated\n",
                name, totals.firstAllocations, totals.firstSyscalls, totals.laterAllocations, totals.laterSyscalls,
                totals.threadsAllocating, totals.threads);
}

int Compare(const char* self)
{
    const CInstalledProduct product(ZORVIK_PRODUCT_MODULE, ZORVIK_EXAMPLE_PROJECT);
    ::setenv("HOME", (product.folder / "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (product.folder / "home" / ".config").c_str(), 1);
    const int cpu = BusyCore::ChooseCpu();
    std::printf("ThreadFirstBlocks: %d host keys, then %d threads in turn and a pool of %d, a first block and %d more "
                "of %d samples each; core %d\n",
                ThreadFirstBlocks::kHostKeys, ThreadFirstBlocks::kThreadsInTurn, ThreadFirstBlocks::kPoolThreads,
                ThreadFirstBlocks::kLaterBlocks, ThreadFirstBlocks::kFrames, cpu);
    for (const bool busy : {false, true}) {
        const pid_t loop = busy ? BusyCore::StartBusyLoop(cpu) : 0;
        const CTotals ours = RunFresh(self, product.module.string(), cpu);
        std::vector<CTotals> peers;
        for (const CPeer& peer : kPeers)
            peers.push_back(::access(peer.path, R_OK) == 0 ? RunFresh(self, peer.path, cpu) : CTotals{});
        BusyCore::StopBusyLoop(loop);
        const char* mode = busy ? "busy" : "quiet";
        std::printf(" %s:\n", mode);
        PrintTotals("Quillory (Gain)", ours);
        for (std::size_t i = 0; i < peers.size(); ++i)
            PrintTotals(kPeers[i].name, peers[i]);
        if (!ours.measured) {
            std::printf("ThreadFirstBlocksAllocations %s: not measured (the product made no instance)\n", mode);
            std::printf("ThreadFirstBlocksSystemCalls %s: not measured (the product made no instance)\n", mode);
            continue;
        }
        std::printf("ThreadFirstBlocksAllocations %s: %ld (goal: at most 0; inside the first and later blocks of "
                    "every thread)\n",
                    mode, ours.firstAllocations + ours.laterAllocations);
        std::printf("ThreadFirstBlocksSystemCalls %s: %ld (goal: at most 0; inside the first and later blocks of "
                    "every thread)\n",
                    mode, ours.firstSyscalls + ours.laterSyscalls);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--play") == 0) {
        BusyCore::PinToCpu(std::atoi(argv[3]));
        const ThreadFirstBlocks::CRun run = ThreadFirstBlocks::Run(argv[2]);
        if (!run.played)
            return 1;
        std::fputs(ThreadFirstBlocks::Describe(run).c_str(), stdout);
        return 0;
    }
    return Compare(argv[0]);
}
