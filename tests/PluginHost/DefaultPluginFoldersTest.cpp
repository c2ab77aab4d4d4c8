/*
 * Checks which default plug-in folder is found as folders come into existence. The fixture's
 * headless driver supplies the root; Make creates a folder below it, and the tests compare the
 * finders' answers before and after. Order of creation matters within a test, since each check
 * builds on the folders made so far.
 */
#include "Zorvik/Audio/PluginHost/DefaultPluginFolders.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/System/FileSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Zorvik::Audio::PluginHost;

// The layer's home and system root both redirected into one temporary tree.
class DefaultPluginFolders : public ::testing::Test {
protected:
    std::string Make(const char* relative)
    {
        const std::string folder = m_driver.GetHomeFolder() + relative;
        Platform::CreateDirectoryTree(folder.c_str());
        return folder;
    }
    const std::string& Root() const { return m_driver.GetHomeFolder(); }

    Platform::Headless::CHeadlessDriver m_driver;
};

TEST_F(DefaultPluginFolders, VSTTakesTheFirstExistingCandidateElseNone)
{
    EXPECT_EQ(FindDefaultVSTPluginsFolder(), "") << "none exists";
    // Folders are made from the last candidate to the first, so each new one has to displace the
    // answer before it; the other way round, the later checks would prove nothing about order.
    const std::string lxvst = Make("/usr/lib/lxvst");
    EXPECT_EQ(FindDefaultVSTPluginsFolder(), lxvst);
    const std::string system = Make("/usr/lib/vst");
    EXPECT_EQ(FindDefaultVSTPluginsFolder(), system);
    const std::string home = Make("/.vst");
    EXPECT_EQ(FindDefaultVSTPluginsFolder(), home);
    EXPECT_EQ(FindExistingVSTPluginsFolders(), (std::vector<std::string>{home, system, lxvst})) << "all, in order";
    EXPECT_STREQ(GetVSTPluginExtension(), "so");
}

TEST_F(DefaultPluginFolders, VST3NamesTheHomeFolderEvenWhenMissing)
{
    EXPECT_EQ(GetVST3PluginsFolders(),
              (std::vector<std::string>{Root() + "/.vst3", Root() + "/usr/local/lib/vst3", Root() + "/usr/lib/vst3"}));
    EXPECT_EQ(FindDefaultVST3PluginsFolder(), Root() + "/.vst3");
    // The home folder is first in the list but still missing, so an existing later candidate beats
    // it.
    const std::string system = Make("/usr/lib/vst3");
    EXPECT_EQ(FindDefaultVST3PluginsFolder(), system);
    EXPECT_STREQ(GetVST3PluginExtension(), "vst3");
}

} // namespace
