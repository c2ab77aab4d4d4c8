#include "Platform/System/DynamicLibrary.h"
#include "Platform/System/Module.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/LastError.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>

namespace {

TEST(DynamicLibrary, HandlesAreLoadAddressesCountedPerLoad)
{
    Platform::HMODULE first = Platform::LoadLibrary("libm.so.6");
    ASSERT_NE(nullptr, first);
    Platform::HMODULE second = Platform::LoadLibrary("libm.so.6");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, Platform::GetModuleHandleFromAddress(Platform::GetProcAddress(first, "cos")));
    std::string path;
    EXPECT_TRUE(Platform::GetModuleFilePath(first, path));
    EXPECT_NE(std::string::npos, path.find("libm")) << path;
    EXPECT_EQ(nullptr, Platform::GetProcAddress(first, "NoSuchExportAnywhere"));

    EXPECT_TRUE(Platform::FreeLibrary(first));
    EXPECT_NE(nullptr, Platform::GetProcAddress(first, "cos")) << "one reference is left";
    EXPECT_TRUE(Platform::FreeLibrary(second));
    EXPECT_FALSE(Platform::FreeLibrary(second)) << "no reference left";
    EXPECT_EQ(nullptr, Platform::GetProcAddress(second, "cos"));
}

TEST(DynamicLibrary, FailuresKeepTheLoadersReason)
{
    Zorvik::Tests::TempFolder folder;
    const struct {
        std::string path;
        Platform::DWORD error;
    } cases[] = {
        {folder.PathOf("missing.so"), Platform::ERROR_MOD_NOT_FOUND},
        {folder.WriteFile("text.so", "not a shared object"), Platform::ERROR_BAD_EXE_FORMAT},
    };
    for (const auto& row : cases)
    {
        Platform::SetLastError(0);
        EXPECT_EQ(nullptr, Platform::LoadLibrary(row.path.c_str())) << row.path;
        EXPECT_EQ(row.error, Platform::GetLastError()) << row.path;
        EXPECT_NE(std::string::npos, Platform::FormatSystemMessage(row.error).find(row.path)) << row.path;
    }
    EXPECT_EQ("", Platform::FormatSystemMessage(Platform::ERROR_ACCESS_DENIED)) << "no text for other errors";
}

// How many descriptors of the process are open on a memory file of the name.
int CountMemoryFiles(const std::string& name)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        char target[PATH_MAX] = {};
        const ssize_t length = ::readlink(entry.path().c_str(), target, sizeof target - 1);
        count += length > 0 && std::string(target, static_cast<std::size_t>(length)).rfind("/memfd:" + name, 0) == 0;
    }
    return count;
}

// Each copy runs the file as it is when it is loaded, although the first copy of each module stays
// mapped after its unload (it defines a unique symbol) and a later copy's memory file may be
// given the descriptor such a copy had: another module loaded in turn, and a module rebuilt in
// place.
TEST(DynamicLibrary, EachCopyRunsTheFileAsItIsWhenLoaded)
{
    Zorvik::Tests::TempFolder folder;
    const struct {
        const char* file;
        const char* build; // the module written to the file first; null: the file as it is
        double factor;
    } steps[] = {
        {"first.x64", "NativeUniqueTimes2", 2.0},
        {"second.x64", "NativeUniqueTimes3", 3.0},
        {"first.x64", nullptr, 2.0},
        {"first.x64", "NativeUniqueTimes3", 3.0},
        {"first.x64", "NativeUniqueTimes2", 2.0},
        {"second.x64", nullptr, 3.0},
    };
    void (*first)(double*) = nullptr;
    for (const auto& step : steps) {
        const std::string path = folder.PathOf(step.file);
        SCOPED_TRACE(path + (step.build != nullptr ? std::string(" built as ") + step.build : ""));
        if (step.build != nullptr)
            std::filesystem::copy_file(std::string(ZORVIK_NATIVE_TEST_MODULES) + "/" + step.build + ".x64", path,
                                       std::filesystem::copy_options::overwrite_existing);
        Platform::HMODULE module = Platform::LoadLibraryCopy(path.c_str());
        ASSERT_NE(nullptr, module);
        auto* outputs = static_cast<std::uint32_t*>(Platform::GetProcAddress(module, "audioOutputsCount"));
        void (*process)(double*) = nullptr;
        ASSERT_TRUE(outputs != nullptr && Platform::ResolveProcAddress(module, "processSample", process));
        *outputs = 1;
        double sample = 1.0;
        process(&sample);
        EXPECT_EQ(step.factor, sample);
        EXPECT_TRUE(Platform::FreeLibrary(module));
        EXPECT_EQ(0, CountMemoryFiles(step.file)) << "no descriptor of the copy is left open";
        first = first != nullptr ? first : process;
    }
    Dl_info mapped{};
    EXPECT_NE(0, ::dladdr(reinterpret_cast<void*>(first), &mapped)) << "the first module stays, as the case needs";
}

} // namespace
