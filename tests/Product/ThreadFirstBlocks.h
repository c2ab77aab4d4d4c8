#pragma once

// A host that loads a VST 2 module as hosts do (dlopen) after making 40 pthread keys of its own,
// and plays it (events, a parameter and the audio) from 40 new threads in turn, each left alive,
// then from a pool of 4 more, or from new threads that each end before the next: for each
// thread, the allocations (malloc, calloc, realloc, free, posix_memalign and the rest) and the
// system calls made inside its first block and inside its later blocks. Included by one source
// file of a program: in a program built without a sanitizer it defines the C library's
// allocation functions itself; with one, it counts through the sanitizer's hooks.
//
// System calls are counted by the kernel's syscall user dispatch: while a thread's selector says
// "block", each of its system calls traps to SIGSYS, whose handler counts the call, makes it and
// hands back its result. The handler's return (rt_sigreturn, made from the C library's restorer)
// is let through. Not counted under ThreadSanitizer, whose signal handling runs code of its own
// around a handler.

#include "Platform/Vst2/Vst2Abi.h"

#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZORVIK_FIRST_BLOCKS_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ZORVIK_FIRST_BLOCKS_HOOKS 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define ZORVIK_FIRST_BLOCKS_NO_SYSCALLS 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZORVIK_FIRST_BLOCKS_NO_SYSCALLS 1
#endif
#endif

namespace ThreadFirstBlocks {

// The program's own thread-local storage is static: touching it allocates nothing.
inline thread_local bool t_counting = false;
inline thread_local long t_allocations = 0;
inline thread_local long t_syscalls = 0;
// The first system call counted, for the reader of a failure.
inline thread_local long t_firstSyscall = -1;
inline thread_local volatile char t_selector = 0;

inline void CountAllocation()
{
    if (t_counting)
        ++t_allocations;
}

} // namespace ThreadFirstBlocks

#ifdef ZORVIK_FIRST_BLOCKS_HOOKS
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                          void (*)(const volatile void*));
#else
// Exported, also from a program (linked with its symbols exported), so that every module's calls
// come here.
#define ZORVIK_FIRST_BLOCKS_EXPORT __attribute__((visibility("default")))
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
void* __libc_memalign(std::size_t, std::size_t);

ZORVIK_FIRST_BLOCKS_EXPORT void* malloc(std::size_t size)
{
    ThreadFirstBlocks::CountAllocation();
    return __libc_malloc(size);
}
ZORVIK_FIRST_BLOCKS_EXPORT void* calloc(std::size_t count, std::size_t size)
{
    ThreadFirstBlocks::CountAllocation();
    return __libc_calloc(count, size);
}
ZORVIK_FIRST_BLOCKS_EXPORT void* realloc(void* memory, std::size_t size)
{
    ThreadFirstBlocks::CountAllocation();
    return __libc_realloc(memory, size);
}
ZORVIK_FIRST_BLOCKS_EXPORT void free(void* memory)
{
    if (memory != nullptr)
        ThreadFirstBlocks::CountAllocation();
    __libc_free(memory);
}
ZORVIK_FIRST_BLOCKS_EXPORT void* memalign(std::size_t alignment, std::size_t size)
{
    ThreadFirstBlocks::CountAllocation();
    return __libc_memalign(alignment, size);
}
ZORVIK_FIRST_BLOCKS_EXPORT void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    return memalign(alignment, size);
}
ZORVIK_FIRST_BLOCKS_EXPORT int posix_memalign(void** memory, std::size_t alignment, std::size_t size)
{
    void* got = memalign(alignment, size);
    if (got == nullptr)
        return ENOMEM;
    *memory = got;
    return 0;
}
}
#endif

namespace ThreadFirstBlocks {

namespace Vst2 = Platform::Vst2;

constexpr int kHostKeys = 40;
constexpr int kThreadsInTurn = 40;
constexpr int kPoolThreads = 4;
constexpr int kLaterBlocks = 20;
constexpr int kFrames = 64;
constexpr double kRate = 48000.0;

struct CCounts {
    long allocations = 0;
    long syscalls = 0;
    long firstSyscall = -1;
};

// One thread's: its first block's and its later blocks' together.
struct CThreadCounts {
    CCounts first;
    CCounts later;
    // Whether the script changed the thread's last block: a block passed through unprocessed
    // keeps the input.
    bool processed = false;
};

struct CRun {
    bool played = false;
    bool syscallsCounted = false;
    std::vector<CThreadCounts> inTurn;
    std::vector<CThreadCounts> pool;
};

#ifndef ZORVIK_FIRST_BLOCKS_NO_SYSCALLS
constexpr int kSetSyscallUserDispatch = 59;
constexpr int kDispatchOn = 1;
constexpr char kAllow = 0;
constexpr char kBlock = 1;

// Where the C library's restorer makes rt_sigreturn: let through, as the handler returns with
// the selector saying "block".
inline std::uintptr_t g_restorer = 0;

inline void CountSyscall(int, siginfo_t* info, void* context)
{
    t_selector = kAllow;
    ++t_syscalls;
    if (t_firstSyscall < 0)
        t_firstSyscall = info->si_syscall;
    greg_t* registers = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
    const long result = ::syscall(info->si_syscall, registers[REG_RDI], registers[REG_RSI], registers[REG_RDX],
                                  registers[REG_R10], registers[REG_R8], registers[REG_R9]);
    registers[REG_RAX] = result == -1 ? -errno : result;
    t_selector = kBlock;
}

inline bool PrepareSyscallCounting()
{
    struct sigaction action {};
    action.sa_sigaction = &CountSyscall;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    struct sigaction installed {};
    if (sigaction(SIGSYS, &action, nullptr) != 0 || sigaction(SIGSYS, nullptr, &installed) != 0)
        return false;
    g_restorer = reinterpret_cast<std::uintptr_t>(installed.sa_restorer);
    return g_restorer != 0;
}

// On the calling thread, with the selector saying "allow" until a count starts.
inline bool WatchSyscalls()
{
    t_selector = kAllow;
    return ::prctl(kSetSyscallUserDispatch, kDispatchOn, g_restorer, 16, &t_selector) == 0;
}
#else
inline bool PrepareSyscallCounting() { return false; }
inline bool WatchSyscalls() { return false; }
constexpr char kAllow = 0;
constexpr char kBlock = 0;
#endif

inline void StartCount()
{
    t_allocations = 0;
    t_syscalls = 0;
    t_firstSyscall = -1;
    t_counting = true;
    t_selector = kBlock;
}

inline CCounts StopCount()
{
    t_selector = kAllow;
    t_counting = false;
    return CCounts{t_allocations, t_syscalls, t_firstSyscall};
}

inline Vst2::VstIntPtr AnswerAsAHost(Vst2::AEffect*, Vst2::VstInt32 opcode, Vst2::VstInt32, Vst2::VstIntPtr, void*,
                                     float)
{
    switch (opcode) {
    case Vst2::audioMasterVersion: return 2400;
    case Vst2::audioMasterGetSampleRate: return static_cast<Vst2::VstIntPtr>(kRate);
    case Vst2::audioMasterGetBlockSize: return kFrames;
    default: return 0;
    }
}

// Buffers of its own for each thread, made before its count starts.
// The input alternates at the Nyquist frequency, which the Biquad script's low-pass takes out and
// the Gain script, set to -12 dB when the host opens it, lowers.
struct CBlockBuffers {
    std::vector<std::vector<float>> channels = std::vector<std::vector<float>>(16, std::vector<float>(kFrames, 0.25f));
    std::vector<float*> pointers;
    CBlockBuffers()
    {
        for (std::vector<float>& channel : channels)
            pointers.push_back(channel.data());
        for (int channel = 0; channel < 8; ++channel)
            for (int frame = 1; frame < kFrames; frame += 2)
                channels[static_cast<std::size_t>(channel)][static_cast<std::size_t>(frame)] = -0.25f;
    }
    bool WasProcessed() const { return std::abs(channels[8][kFrames - 1]) < 0.2f; }
    // A block as hosts play it: the block's events (none) and an automated parameter first, through
    // the dispatcher and setParameter, then the audio.
    void Play(Vst2::AEffect* effect)
    {
        struct {
            std::int32_t count = 0;
            std::intptr_t reserved = 0;
            void* events[2] = {};
        } noEvents;
        effect->dispatcher(effect, Vst2::effProcessEvents, 0, 0, &noEvents, 0.0f);
        if (effect->numParams > 0)
            effect->setParameter(effect, 0, effect->getParameter(effect, 0));
        effect->processReplacing(effect, pointers.data(), pointers.data() + 8, kFrames);
    }
};

// The blocks of one thread: its first, counted alone, and kLaterBlocks more.
inline CThreadCounts PlayCounted(Vst2::AEffect* effect, CBlockBuffers& buffers)
{
    CThreadCounts counts;
    StartCount();
    buffers.Play(effect);
    counts.first = StopCount();
    StartCount();
    for (int block = 0; block < kLaterBlocks; ++block)
        buffers.Play(effect);
    counts.later = StopCount();
    counts.processed = buffers.WasProcessed();
    return counts;
}

inline void InstallAllocationHooks()
{
#ifdef ZORVIK_FIRST_BLOCKS_HOOKS
    __sanitizer_install_malloc_and_free_hooks([](const volatile void*, std::size_t) { CountAllocation(); },
                                              [](const volatile void* memory) {
                                                  if (memory != nullptr)
                                                      CountAllocation();
                                              });
#endif
}

// Threads wait here, awake, for their turn; a turn of -1 lets them end.
class CTurns {
public:
    void WaitFor(int turn) const
    {
        while (m_turn.load(std::memory_order_acquire) != turn && m_turn.load(std::memory_order_acquire) != -1)
            std::this_thread::yield();
    }
    void Give(int turn) { m_turn.store(turn, std::memory_order_release); }
    void AwaitDone(int done) const
    {
        while (m_done.load(std::memory_order_acquire) < done)
            std::this_thread::yield();
    }
    void Done() { m_done.fetch_add(1, std::memory_order_acq_rel); }

private:
    std::atomic<int> m_turn{0};
    std::atomic<int> m_done{0};
};

// The module loaded with dlopen after the host made its own keys, an instance opened, set up,
// resumed and played for a while on the loading thread; effect is null when none was made.
struct COpenedModule {
    std::vector<pthread_key_t> keys = std::vector<pthread_key_t>(kHostKeys);
    void* handle = nullptr;
    Vst2::AEffect* effect = nullptr;
};

inline void Open(const std::string& module, COpenedModule& opened)
{
    for (pthread_key_t& key : opened.keys)
        pthread_key_create(&key, nullptr);
    opened.handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    using Entry = Vst2::AEffect* (*)(Vst2::audioMasterCallback);
    Entry entry = opened.handle != nullptr ? reinterpret_cast<Entry>(dlsym(opened.handle, "VSTPluginMain")) : nullptr;
    if (entry == nullptr && opened.handle != nullptr)
        entry = reinterpret_cast<Entry>(dlsym(opened.handle, "main"));
    Vst2::AEffect* effect = entry != nullptr ? entry(&AnswerAsAHost) : nullptr;
    if (effect == nullptr)
        return;
    effect->dispatcher(effect, Vst2::effOpen, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, Vst2::effSetSampleRate, 0, 0, nullptr, static_cast<float>(kRate));
    effect->dispatcher(effect, Vst2::effSetBlockSize, 0, kFrames, nullptr, 0.0f);
    effect->dispatcher(effect, Vst2::effMainsChanged, 0, 1, nullptr, 0.0f);
    for (int index = 0; index < effect->numParams; ++index) {
        char name[64] = {};
        effect->dispatcher(effect, Vst2::effGetParamName, index, 0, name, 0.0f);
        if (std::string(name) == "Gain")
            effect->setParameter(effect, index, 0.25f);
    }
    CBlockBuffers buffers;
    for (int block = 0; block < 50; ++block)
        buffers.Play(effect);
    opened.effect = effect;
}

// Suspends and closes the instance, unloads the module and deletes the host's keys.
inline void Close(COpenedModule& opened)
{
    if (opened.effect != nullptr) {
        opened.effect->dispatcher(opened.effect, Vst2::effMainsChanged, 0, 0, nullptr, 0.0f);
        opened.effect->dispatcher(opened.effect, Vst2::effClose, 0, 0, nullptr, 0.0f);
    }
    if (opened.handle != nullptr)
        dlclose(opened.handle);
    for (pthread_key_t key : opened.keys)
        pthread_key_delete(key);
}

// One new thread's blocks, the thread ended when this returns; its kernel identifier in id.
inline CThreadCounts PlayOnANewThread(Vst2::AEffect* effect, pid_t& id)
{
    CThreadCounts counts;
    std::thread([&] {
        CBlockBuffers buffers;
        WatchSyscalls();
        id = ::gettid();
        counts = PlayCounted(effect, buffers);
    }).join();
    return counts;
}

// A host that starts a thread per job and never sets the instance up again: threads new threads
// one after another, each ending before the next starts (in inTurn). Then, with reuseLimit, new
// threads that play nothing are made, the loading thread playing now and then, until the kernel
// gives one the first thread's identifier again, at most that many, and that one plays (in pool;
// empty when the identifier did not come back). The instance is closed and the module unloaded at the end.
inline CRun RunEndingThreads(const std::string& module, int threads, int reuseLimit = 0)
{
    CRun run;
    InstallAllocationHooks();
    run.syscallsCounted = PrepareSyscallCounting();
    COpenedModule opened;
    Open(module, opened);
    if (opened.effect != nullptr) {
        run.played = true;
        pid_t first = 0;
        for (int index = 0; index < threads; ++index) {
            pid_t id = 0;
            run.inTurn.push_back(PlayOnANewThread(opened.effect, id));
            first = index == 0 ? id : first;
        }
        // The host plays on meanwhile from its own thread, as a host's other threads would.
        CBlockBuffers buffers;
        pid_t id = 0;
        for (int made = 0; made < reuseLimit && id != first; ++made) {
            std::thread([&id] { id = ::gettid(); }).join();
            if (made % 256 == 0)
                buffers.Play(opened.effect);
        }
        if (reuseLimit > 0 && id == first)
            run.pool.push_back(PlayOnANewThread(opened.effect, id));
    }
    Close(opened);
    return run;
}

// The whole run in this process; played is false when the module made no instance.
inline CRun Run(const std::string& module)
{
    CRun run;
    InstallAllocationHooks();
    run.syscallsCounted = PrepareSyscallCounting();
    COpenedModule opened;
    Open(module, opened);
    Vst2::AEffect* effect = opened.effect;
    if (effect == nullptr) {
        Close(opened);
        return run;
    }
    run.played = true;

    // In turn, each thread left alive until the last has played.
    run.inTurn.resize(kThreadsInTurn);
    CTurns inTurn;
    std::vector<std::thread> threads;
    for (int index = 0; index < kThreadsInTurn; ++index) {
        threads.emplace_back([&, index] {
            CBlockBuffers buffers;
            WatchSyscalls();
            inTurn.WaitFor(index);
            run.inTurn[static_cast<std::size_t>(index)] = PlayCounted(effect, buffers);
            inTurn.Done();
            inTurn.WaitFor(-1);
        });
        inTurn.Give(index);
        inTurn.AwaitDone(index + 1);
    }

    // A pool taking the blocks in rotation, its threads' first blocks among the others'.
    run.pool.resize(kPoolThreads);
    CTurns pool;
    std::vector<std::thread> poolThreads;
    for (int index = 0; index < kPoolThreads; ++index)
        poolThreads.emplace_back([&, index] {
            CBlockBuffers buffers;
            WatchSyscalls();
            CThreadCounts& counts = run.pool[static_cast<std::size_t>(index)];
            for (int round = 0; round <= kLaterBlocks; ++round) {
                pool.WaitFor(round * kPoolThreads + index);
                StartCount();
                buffers.Play(effect);
                const CCounts block = StopCount();
                CCounts& into = round == 0 ? counts.first : counts.later;
                into.allocations += block.allocations;
                into.syscalls += block.syscalls;
                if (into.firstSyscall < 0)
                    into.firstSyscall = block.firstSyscall;
                counts.processed = buffers.WasProcessed();
                pool.Done();
            }
        });
    for (int turn = 0; turn < (kLaterBlocks + 1) * kPoolThreads; ++turn) {
        pool.Give(turn);
        pool.AwaitDone(turn + 1);
    }
    for (std::thread& thread : poolThreads)
        thread.join();
    inTurn.Give(-1);
    for (std::thread& thread : threads)
        thread.join();

    Close(opened);
    return run;
}

// "first-allocations first-syscalls later-allocations later-syscalls first-syscall-number" a
// line per thread, those in turn first.
inline std::string Describe(const CRun& run)
{
    std::string text;
    for (const std::vector<CThreadCounts>* group : {&run.inTurn, &run.pool})
        for (const CThreadCounts& thread : *group)
            text += std::to_string(thread.first.allocations) + " " + std::to_string(thread.first.syscalls) + " " +
                    std::to_string(thread.later.allocations) + " " + std::to_string(thread.later.syscalls) + " " +
                    std::to_string(thread.first.firstSyscall >= 0 ? thread.first.firstSyscall
                                                                   : thread.later.firstSyscall) +
                    "\n";
    return text;
}

} // namespace ThreadFirstBlocks
