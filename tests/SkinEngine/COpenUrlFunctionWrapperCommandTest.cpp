/*
 * Decides which texts a command may open and then runs that command on a connected string. The
 * static GetOpenTarget turns a text and a data folder into the target to open, or an empty string
 * for a refusal. Execute takes the text from the connected string at the time of the call and
 * hands accepted targets to the platform driver, whose headless form records them.
 */
#include "Zorvik/CoreUtilities/CMemMessageLog.h"
#include "Zorvik/DataModel/Objects/CCaptureString.h"
#include "Zorvik/SkinEngine/COpenUrlFunctionWrapperCommand.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using Zorvik::AppEngine::COpenUrlFunctionWrapperCommand;
using Zorvik::DataModel::Objects::CCaptureString;

TEST(COpenUrlFunctionWrapperCommand, OpensOnlyAddressesAndFilesOfTheDataFolder)
{
    Zorvik::Tests::TempFolder data;
    data.WriteFile("manual.txt", "read me");
    std::filesystem::create_directories(data.GetPath() / "docs");
    Zorvik::Tests::TempFolder outside;
    const std::string secret = outside.WriteFile("secret.sh", "#!/bin/sh");
    // The link lies in the data folder but leads out of it, so a check of the written path alone
    // would accept it.
    std::filesystem::create_symlink(secret, data.GetPath() / "link.sh");
    // Accepted files come back as resolved absolute paths, and the temporary folder may itself be
    // reached through a link, so the expected paths start from its canonical form.
    const std::string folder = std::filesystem::canonical(data.GetPath()).string();
    const std::string docs = folder + "/docs";
    struct Case {
        const char* text;
        std::string opened;
    };
    const Case cases[] = {
        {"https://example.org/a?b=c", "https://example.org/a?b=c"},
        {"HTTP://example.org", "HTTP://example.org"},
        {"mailto:someone@example.org", "mailto:someone@example.org"},
        {"manual.txt", folder + "/manual.txt"},
        {"docs/../manual.txt", folder + "/manual.txt"},
        {docs.c_str(), docs},
        {"http://", ""},
        {"ftp://example.org", ""},
        {"javascript:alert(1)", ""},
        {"/bin/sh", ""},
        {"../", ""},
        {"docs/../../", ""},
        {"link.sh", ""},
        {"missing.txt", ""},
        {"", ""},
    };
    // Parent steps count by where they end: "docs/../manual.txt" stays in the folder and opens,
    // "docs/../../" leaves it and is refused.
    for (const Case& c : cases)
        EXPECT_EQ(c.opened, COpenUrlFunctionWrapperCommand::GetOpenTarget(c.text, data.GetPath().c_str())) << c.text;
    EXPECT_EQ("", COpenUrlFunctionWrapperCommand::GetOpenTarget("manual.txt", nullptr));
}

TEST(COpenUrlFunctionWrapperCommand, OpensTheConnectedStringsText)
{
    Platform::Headless::CHeadlessDriver driver;
    Zorvik::CoreUtilities::CMemMessageLog log;
    CCaptureString url("https://example.org");
    COpenUrlFunctionWrapperCommand command(&log);
    EXPECT_FALSE(command.Execute()) << "nothing connected";
    command.Connect(&url);
    EXPECT_TRUE(command.Execute());
    url.SetValue("/bin/sh");
    EXPECT_FALSE(command.Execute());
    // Just the refused text has been logged; the earlier failure with nothing connected added no
    // warning.
    ASSERT_EQ(1, log.GetMessageCount(Zorvik::Core::kMessageWarning));
    EXPECT_NE(std::string(log.GetMessageAt(0)->text.GetString()).find("'/bin/sh'"), std::string::npos);

    url.SetValue("mailto:a@example.org");
    command.Disconnect();
    EXPECT_FALSE(command.Execute());
    command.Connect(&url);
    // Connecting null drops the string connected just before, so Execute fails as it does after
    // Disconnect.
    command.Connect(nullptr);
    EXPECT_FALSE(command.Execute());
    // The mail address was set but never opened, as both later calls ran without a connection.
    EXPECT_EQ(std::vector<std::string>{"https://example.org"}, driver.GetOpenedTargets());
}
