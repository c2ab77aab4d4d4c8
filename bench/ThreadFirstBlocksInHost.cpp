// Preloaded into a real host (LD_PRELOAD), counts what the product's module makes inside each
// host thread's first block and its later ones: allocations and system calls, as
// ThreadFirstBlocks.h counts them, around the module's processReplacing and its dispatcher's
// effProcessEvents. Written to standard error, a line per thread after its first block and every
// 2,000 blocks. The module is known by "Quillory" in its file's path.
//
//     LD_PRELOAD=.../libThreadFirstBlocksInHost.so ardour7-lua session.lua

#include "Product/ThreadFirstBlocks.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

using namespace ThreadFirstBlocks;

Vst2::AEffect* (*g_entry)(Vst2::audioMasterCallback) = nullptr;
void (*g_process)(Vst2::AEffect*, float**, float**, Vst2::VstInt32) = nullptr;
Vst2::VstIntPtr (*g_dispatch)(Vst2::AEffect*, Vst2::VstInt32, Vst2::VstInt32, Vst2::VstIntPtr, void*, float) = nullptr;

thread_local long t_blocks = 0;
thread_local CCounts t_first;
thread_local CCounts t_later;
thread_local bool t_watched = false;

void Add(CCounts& into, const CCounts& counts)
{
    into.allocations += counts.allocations;
    into.syscalls += counts.syscalls;
    if (into.firstSyscall < 0)
        into.firstSyscall = counts.firstSyscall;
}

void Report()
{
    char line[256];
    const int length = std::snprintf(line, sizeof line,
                                     "thread %d: first block %ld allocations, %ld system calls (the first %ld); "
                                     "%ld later blocks: %ld allocations, %ld system calls (the first %ld)\n",
                                     static_cast<int>(::gettid()), t_first.allocations, t_first.syscalls,
                                     t_first.firstSyscall, t_blocks - 1, t_later.allocations, t_later.syscalls,
                                     t_later.firstSyscall);
    if (length > 0)
        static_cast<void>(::write(STDERR_FILENO, line, static_cast<std::size_t>(length)));
}

void CountedProcess(Vst2::AEffect* effect, float** inputs, float** outputs, Vst2::VstInt32 frames)
{
    if (!t_watched)
        t_watched = WatchSyscalls();
    const bool first = t_blocks++ == 0;
    StartCount();
    g_process(effect, inputs, outputs, frames);
    Add(first ? t_first : t_later, StopCount());
    if (first || t_blocks % 2000 == 0)
        Report();
}

Vst2::VstIntPtr CountedDispatch(Vst2::AEffect* effect, Vst2::VstInt32 opcode, Vst2::VstInt32 index,
                                Vst2::VstIntPtr value, void* pointer, float option)
{
    if (opcode != Vst2::effProcessEvents)
        return g_dispatch(effect, opcode, index, value, pointer, option);
    if (!t_watched)
        t_watched = WatchSyscalls();
    StartCount();
    const Vst2::VstIntPtr result = g_dispatch(effect, opcode, index, value, pointer, option);
    Add(t_blocks == 0 ? t_first : t_later, StopCount());
    return result;
}

Vst2::AEffect* CountedEntry(Vst2::audioMasterCallback callback)
{
    Vst2::AEffect* effect = g_entry(callback);
    if (effect != nullptr) {
        g_process = effect->processReplacing;
        g_dispatch = effect->dispatcher;
        effect->processReplacing = &CountedProcess;
        effect->dispatcher = &CountedDispatch;
    }
    return effect;
}

const bool g_prepared = PrepareSyscallCounting();

} // namespace

// The host finds the module's entry through here; exported past the build's hidden visibility.
extern "C" __attribute__((visibility("default"))) void* dlsym(void* handle, const char* name)
{
    static const auto real = reinterpret_cast<void* (*)(void*, const char*)>(dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.34"));
    void* found = real(handle, name);
    if (found == nullptr || (std::strcmp(name, "VSTPluginMain") != 0 && std::strcmp(name, "main") != 0))
        return found;
    Dl_info info {};
    if (dladdr(found, &info) == 0 || info.dli_fname == nullptr || std::strstr(info.dli_fname, "Quillory") == nullptr)
        return found;
    g_entry = reinterpret_cast<Vst2::AEffect* (*)(Vst2::audioMasterCallback)>(found);
    return reinterpret_cast<void*>(&CountedEntry);
}
