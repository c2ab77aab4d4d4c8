#include "Platform/System/DynamicLibrary.h"
#include "Platform/System/Module.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/LastError.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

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

} // namespace
