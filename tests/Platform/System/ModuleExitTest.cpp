// A module's static object is destroyed at the module's unload, and never at the process's exit,
// however late in the exit it was first made: threads of ours, or a host's thread inside a call
// of ours, may use it until the process ends. Each exit row is a process of its own whose status
// tells whether the object was destroyed (3) or not (0).
#include "RunTestInNewProcess.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

using MakeStatic = void (*)(void (*onDestroyed)());
using GiveCall = void (*)(void (*call)());

// When the row's process first makes the module's static object.
enum class EMade {
    kBeforeExit,            // in the program, before exit()
    kInEarlyExitHandler,    // in an exit handler the program registered before it loaded the module
    kAfterExitList,         // as the loader finalises another module, after the exit list
};

struct CExitRow {
    const char* name;
    EMade made;
};

const CExitRow kExitRows[] = {
    {"made before the exit", EMade::kBeforeExit},
    {"made in an exit handler registered before the module was loaded", EMade::kInEarlyExitHandler},
    {"made while the loader finalises another module at the exit", EMade::kAfterExitList},
};

constexpr char kRowVariable[] = "ZORVIK_TEST_STATICS_ROW";
constexpr int kDestroyedStatus = 3;

MakeStatic g_make = nullptr;

void EndAsDestroyed()
{
    ::_exit(kDestroyedStatus);
}

void MakeDyingAtDestruction()
{
    g_make(&EndAsDestroyed);
}

// One row, in this process (a new one): it exits here.
[[noreturn]] void RunExitRow(const CExitRow& row)
{
    if (row.made == EMade::kInEarlyExitHandler)
        std::atexit(&MakeDyingAtDestruction);
    void* statics = dlopen(ZORVIK_STATICS_MODULE, RTLD_NOW | RTLD_LOCAL);
    g_make = statics != nullptr ? reinterpret_cast<MakeStatic>(dlsym(statics, "zorvik_statics_make")) : nullptr;
    // Loaded after the statics module, it is finalised before it.
    void* late = dlopen(ZORVIK_LATE_FINALISER, RTLD_NOW | RTLD_LOCAL);
    const auto give = late != nullptr ? reinterpret_cast<GiveCall>(dlsym(late, "zorvik_late_finaliser_call")) : nullptr;
    if (g_make == nullptr || give == nullptr)
        ::_exit(1);
    if (row.made == EMade::kBeforeExit)
        MakeDyingAtDestruction();
    if (row.made == EMade::kAfterExitList)
        give(&MakeDyingAtDestruction);
    std::exit(0);
}

TEST(ModuleExit, AStaticObjectOfTheModuleIsNeverDestroyedAtTheExit)
{
    if (const char* index = std::getenv(kRowVariable))
        RunExitRow(kExitRows[std::stoul(index)]);
    for (std::size_t index = 0; index < std::size(kExitRows); ++index) {
        const int status = Zorvik::Tests::RunTestInNewProcess(
            "ModuleExit.AStaticObjectOfTheModuleIsNeverDestroyedAtTheExit",
            {std::string(kRowVariable) + "=" + std::to_string(index)});
        EXPECT_EQ(0, status) << kExitRows[index].name
                             << (status == kDestroyedStatus ? ": destroyed at the exit" : ": the process failed");
    }
}

bool g_destroyed = false;

TEST(ModuleExit, AStaticObjectOfTheModuleIsDestroyedAtItsUnload)
{
    void* statics = dlopen(ZORVIK_STATICS_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(statics, nullptr) << dlerror();
    const auto make = reinterpret_cast<MakeStatic>(dlsym(statics, "zorvik_statics_make"));
    ASSERT_NE(make, nullptr);
    g_destroyed = false;
    make([] { g_destroyed = true; });
    EXPECT_FALSE(g_destroyed);
    EXPECT_EQ(0, dlclose(statics));
    EXPECT_TRUE(g_destroyed);
}

} // namespace
