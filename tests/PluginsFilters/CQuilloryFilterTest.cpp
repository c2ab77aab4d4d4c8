#include "PluginsFilters/CQuilloryFilter.h"
#include "Platform/System/UserFolders.h"
#include "TempFolder.h"
#include "Zorvik/CoreUtilities/CLogWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace PluginsFilters;
using Zorvik::Tests::ReadFile;
using Zorvik::Tests::TempFolder;

namespace {

// Filters built with their user folders in a temporary home and their scripts in a temporary
// factory folder.
class CQuilloryFilterFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Platform::RedirectUserFolders(home.GetPath().c_str());
        settings.scriptsFolder = factory.GetPath().c_str();
        settings.scriptFileName = "default.cxx";
        settings.packageManufacturer = "Acme";
        settings.packageName = "Box";
    }
    // The log's writer is done with the home before it goes.
    void TearDown() override
    {
        Zorvik::CoreUtilities::CLogWriter::WaitUntilWritten();
        Platform::RedirectUserFolders(nullptr);
    }

    std::filesystem::path LogFolder() const { return home.GetPath() / "Documents" / "Acme" / "Box" / "Logs"; }

    TempFolder home;
    TempFolder factory;
    PlayerSettings settings;
};

TEST_F(CQuilloryFilterFixture, DefaultStereoFilterShowsItsFixedLists)
{
    CQuilloryFilter filter(settings, 2, 2);
    ASSERT_EQ(55, filter.GetInputParams().GetCount());
    EXPECT_STREQ("Reload", filter.GetInputParams().GetAt(0)->GetName());
    EXPECT_STREQ("Enable Meters", filter.GetInputParams().GetAt(1)->GetName());
    EXPECT_STREQ("Reserved 6", filter.GetInputParams().GetAt(6)->GetName());
    EXPECT_STREQ("Param 47", filter.GetInputParams().GetAt(54)->GetName());
    ASSERT_EQ(32, filter.GetOutputParams().GetCount());
    EXPECT_STREQ("Param 31", filter.GetOutputParams().GetAt(31)->GetName());
    ASSERT_EQ(301, filter.GetPrivateOutputParams().GetCount());
    EXPECT_EQ(301, filter.GetPrivateOutputParamValues().GetCount());
    EXPECT_STREQ("Level", filter.GetPrivateOutputParams().GetAt(291)->GetName());
    EXPECT_STREQ("Level", filter.GetPrivateOutputParams().GetAt(295)->GetName());
    EXPECT_STREQ("In Strings Count", filter.GetPrivateOutputParams().GetAt(299)->GetName());
    EXPECT_STREQ("Source Type", filter.GetPrivateOutputParams().GetAt(300)->GetName());
    ASSERT_EQ(18, filter.GetInputStrings().GetCount());
    EXPECT_STREQ("%FACTORY_SCRIPTS_PATH%/default.cxx", filter.GetInputStrings().GetAt(0)->GetDefaultValue());
    EXPECT_EQ(346, filter.GetOutputStrings().GetCount());
    EXPECT_EQ(346, filter.GetOutputStringValues().GetCount());
    EXPECT_EQ(32, filter.GetOutputParamValues().GetCount());
    EXPECT_FALSE(filter.HandlesBypass());
}

TEST_F(CQuilloryFilterFixture, TrimmedFilterHasNoReservedParameters)
{
    settings.useCustomParameters = true;
    settings.hideUnusedParameters = true;
    CQuilloryFilter filter(settings, 2, 2);
    EXPECT_EQ(0, filter.GetLayout().reservedParameters);
    // No script file: the script declares nothing, and a trimmed filter shows nothing of it.
    EXPECT_EQ(0, filter.GetInputParams().GetCount());
    EXPECT_EQ(0, filter.GetOutputParams().GetCount());
    EXPECT_EQ(3 + 2 * 4 + 2, filter.GetPrivateOutputParams().GetCount());
    EXPECT_EQ(26, filter.GetOutputStrings().GetCount());
}

// The log's folder and its file, empty, are made at construction, and the file is removed by the
// filter's destructor (once the log's writer has caught up) whether or not anything was written to
// it; the folder stays.
TEST_F(CQuilloryFilterFixture, LogFileIsMadeAtConstructionAndGoesWithItsFilter)
{
    using Zorvik::CoreUtilities::CLogWriter;
    std::string logPath;
    std::string clonePath;
    {
        CQuilloryFilter silent(settings, 2, 2);
        logPath = silent.GetLogFilePath();
        EXPECT_EQ(LogFolder().string(), std::filesystem::path(logPath).parent_path().string());
        EXPECT_EQ(0u, std::filesystem::path(logPath).filename().string().find("dsplog-"));
        ASSERT_TRUE(std::filesystem::is_regular_file(logPath)) << "made before any message";
        EXPECT_TRUE(CLogWriter::WaitUntilWritten());
        EXPECT_EQ("", ReadFile(logPath));
    }
    EXPECT_TRUE(CLogWriter::WaitUntilWritten());
    EXPECT_FALSE(std::filesystem::exists(logPath)) << "a log nothing was written to goes too";
    EXPECT_TRUE(std::filesystem::is_directory(LogFolder())) << "the folder stays";

    std::ofstream(factory.PathOf("default.cxx")) << "void processSample(array<double>& s) {}";
    settings.useCustomParameters = true;
    {
        CQuilloryFilter filter(settings, 2, 2);
        logPath = filter.GetLogFilePath();
        EXPECT_TRUE(CLogWriter::WaitUntilWritten());
        EXPECT_TRUE(std::filesystem::exists(logPath));
        EXPECT_STREQ(logPath.c_str(), filter.GetOutputStringValues().GetValueAt(5)) << "published to the editor";
        EXPECT_TRUE(filter.GetOutputStringChanges().GetAt(5)->IsDirty());

        std::unique_ptr<Zorvik::Audio::DSP::IFilter> clone(filter.Clone());
        clonePath = dynamic_cast<CQuilloryFilter*>(clone.get())->GetLogFilePath();
        EXPECT_NE(logPath, clonePath) << "a clone writes a log of its own";
        EXPECT_TRUE(std::filesystem::exists(clonePath));
        EXPECT_EQ(301, clone->GetPrivateOutputParams().GetCount());
        clone.reset();
        EXPECT_TRUE(CLogWriter::WaitUntilWritten());
        EXPECT_FALSE(std::filesystem::exists(clonePath));
        EXPECT_TRUE(std::filesystem::exists(logPath));
    }
    EXPECT_TRUE(CLogWriter::WaitUntilWritten());
    EXPECT_FALSE(std::filesystem::exists(logPath));
    EXPECT_TRUE(std::filesystem::is_directory(LogFolder()));
}

TEST_F(CQuilloryFilterFixture, StatusIsErrorBeforeAnyScriptLoaded)
{
    CQuilloryFilter filter(settings, 2, 2);
    filter.ComputeOutputData();
    EXPECT_EQ(2.0, filter.GetPrivateOutputParamValues().GetValueAt(0));
    EXPECT_EQ(0.0, filter.GetPrivateOutputParamValues().GetValueAt(300)) << "source text";

    filter.RefreshOutputObjects();
    EXPECT_STREQ("", filter.GetOutputStringValues().GetValueAt(0)) << "nothing logged yet";
}

} // namespace
