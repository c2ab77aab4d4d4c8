#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Zorvik/System/CModuleInfo.h"
#include "Zorvik/System/FileFunctions.h"
#include "Zorvik/System/ShellOpen.h"
#include "Zorvik/System/ModuleAndUserFolders.h"

#include "OwnedText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using Platform::Headless::CHeadlessDriver;
using namespace Zorvik::System;
using SystemTests::TakeText;

TEST(ModuleInfoTest, ThisModuleAndTheHost)
{
    CModuleInfo module(CModuleInfo::ThisModule);
    CModuleInfo host;
    EXPECT_STREQ(module.GetFileName(), "SystemTests");
    EXPECT_STREQ(module.GetFilePath(), host.GetFilePath()) << "the tests link the framework into the program";
    EXPECT_EQ(module.GetModuleHandle(), host.GetModuleHandle());
    EXPECT_EQ(CModuleInfo(static_cast<Platform::HMODULE>(nullptr)).GetModuleHandle(), host.GetModuleHandle());

    int local = 0;
    CModuleInfo none(static_cast<const void*>(&local));
    EXPECT_STREQ(none.GetFilePath(), "");
    EXPECT_STREQ(none.GetFileName(), "");
}

TEST(ModuleAndUserFoldersTest, FoldersOfTheModuleAndTheUser)
{
    CHeadlessDriver driver;
    const std::string& home = driver.GetHomeFolder();
    CModuleInfo module(CModuleInfo::ThisModule);
    std::string path = module.GetFilePath();
    char* text = nullptr;

    GetModuleDataFolder(text);
    EXPECT_EQ(TakeText(text), path.substr(0, path.rfind('/') + 1) + "SystemTests data");

    GetDocumentsFolder(text);
    EXPECT_EQ(TakeText(text), home + "/Documents");
    EXPECT_TRUE(IsFolder((home + "/Documents").c_str())) << "created when missing";
    GetAppDataFolder(text);
    EXPECT_EQ(TakeText(text), home + "/.config");
    GetProgramFiles64Folder(text);
    EXPECT_EQ(TakeText(text), home + "/Programs");

    GetAppDataModuleFolder("Company", text);
    EXPECT_EQ(TakeText(text), home + "/.config/Company/SystemTests");
    EXPECT_TRUE(IsFolder((home + "/.config/Company/SystemTests").c_str()));
    GetDocumentsModuleFolder("", text);
    EXPECT_EQ(TakeText(text), home + "/Documents/SystemTests");
    GetUserDataFolder("Maker", "Product", text);
    EXPECT_EQ(TakeText(text), home + "/Documents/Maker/Product");
    EXPECT_TRUE(IsFolder((home + "/Documents/Maker/Product").c_str()));

    std::ofstream(home + "/blocker") << "";
    CreateFolderPath((home + "/blocker").c_str(), nullptr, "x", text);
    EXPECT_EQ(TakeText(text), home + "/blocker/x") << "the path is given even when it cannot be made";
}

TEST(ModuleAndUserFoldersTest, TemporaryFileNames)
{
    CHeadlessDriver driver;
    char* first = nullptr;
    char* second = nullptr;
    ASSERT_TRUE(CreateTempFileName("Qvy", first));
    ASSERT_TRUE(CreateTempFileName("Qvy", second));
    std::string a = TakeText(first);
    std::string b = TakeText(second);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.rfind(driver.GetHomeFolder() + "/Temp/Qvy", 0), 0u);
    EXPECT_TRUE(FileExists(a.c_str()));

    std::filesystem::remove_all(driver.GetHomeFolder() + "/Temp");
    char* failed = reinterpret_cast<char*>(1);
    EXPECT_FALSE(CreateTempFileName("Qvy", failed));
    EXPECT_EQ(failed, nullptr);
}

TEST(ShellOpenTest, OpensAndRevealsAndReportsTheRealResult)
{
    CHeadlessDriver driver;
    const std::string& home = driver.GetHomeFolder();
    std::string file = home + "/song.wav";
    std::ofstream(file) << "";

    EXPECT_TRUE(ShellOpen("https://example.org", nullptr));
    EXPECT_TRUE(ShellOpen(("\"" + file + "\"").c_str(), "explorer.exe")) << "explorer.exe shows the file's folder";
    EXPECT_TRUE(ShellOpen(file.c_str(), ""));
    EXPECT_EQ(driver.GetOpenedTargets(), (std::vector<std::string>{"https://example.org", home, file}));

    driver.SetOpenerFails(true);
    EXPECT_FALSE(ShellOpen(file.c_str(), nullptr)) << "the opener's failure is reported";
    EXPECT_FALSE(ShellOpen("", nullptr)) << "an empty target opens nothing";
    EXPECT_TRUE(ShellOpen(file.c_str(), "true"));
    EXPECT_FALSE(ShellOpen(file.c_str(), "no-such-program-of-zorvik"));
}

} // namespace
