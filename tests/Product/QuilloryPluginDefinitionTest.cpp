/*
 * Pins down what the plug-in definition functions answer while the player project is unloaded. One
 * test records the message boxes of two data checks; the other reads the fallback values and
 * compares pointers with the project GetPlayerProject returns. Both rely on the state module start
 * left, so nothing may load a project first.
 */
#include "Platform/Backends/Headless/CHeadlessMessageBoxes.h"
#include "Platform/Shell/MessageBox.h"
#include "PluginsFilters/CQuilloryPlayer.h"
#include "PluginsFilters/CQvyPlayerProject.h"
#include "Products/QuilloryPlayer/QuilloryPluginDefinition.h"
#include "Zorvik/Audio/DSP/CFilterProductInfo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The test program has no data folder when it starts, as a module whose project is missing:
// module start left the project unloaded.
TEST(QuilloryPluginDefinition, MissingProjectShowsTheLoadErrorAtEveryCheck)
{
    Platform::Headless::CHeadlessMessageBoxes boxes;
    // The provider points at a local object, so it must be taken back before the test ends: the
    // checks between use EXPECT, which carries on after a failure, and the ASSERT follows the
    // reset.
    Platform::SetMessageBoxProvider(&boxes);
    EXPECT_FALSE(PluginsFilters::CheckPluginData());
    EXPECT_FALSE(PluginsFilters::CheckPluginData());
    Platform::SetMessageBoxProvider(nullptr);

    const auto shown = boxes.GetShown();
    ASSERT_EQ(2u, shown.size());
    for (const auto& box : shown)
    {
        EXPECT_EQ(nullptr, box.owner);
        // Searching backwards from position 0 can match only at the start, so this tests a prefix.
        EXPECT_EQ(0u, box.text.rfind("Failed to load plug-in: detected corrupted plug-in data. /", 0)) << box.text;
        EXPECT_NE(std::string::npos,
                  box.text.find("/Resources/plugin.dat cannot be read (missing, empty or larger than 16 MB)."))
            << box.text;
        EXPECT_EQ("Load Plugin Error", box.caption);
        EXPECT_EQ(Platform::MB_OK | Platform::MB_ICONINFORMATION, box.type);
    }
}

TEST(QuilloryPluginDefinition, DefinitionOfAnUnloadedProject)
{
    EXPECT_EQ(0x30303030, PluginsFilters::GetPluginUniqueID()) << "\"0000\"";
    EXPECT_EQ(50.0, PluginsFilters::GetPluginOutputDataRate());
    EXPECT_EQ(&PluginsFilters::GetPlayerProject().metadata.productInfo, PluginsFilters::GetPluginProductInfo());
    EXPECT_EQ(&PluginsFilters::GetPlayerProject().metadata.packageInfo, PluginsFilters::GetPluginPackageInfo());
    const PluginsFilters::CQuilloryPlayer player(PluginsFilters::GetPlayerProject());
    EXPECT_EQ(nullptr, PluginsFilters::CreatePluginGUI(player));

    Zorvik::Audio::Plugin::CAudioPluginOptions options;
    // Starts from values unlike the expected ones, to show that GetPluginOptions overwrites them:
    // 3 becomes 128.
    options.maxUndoSteps = 3;
    options.guiThreadProgramChanges = true;
    PluginsFilters::GetPluginOptions(options);
    EXPECT_EQ(128u, options.maxUndoSteps);
    const bool expected[] = {false, true, true, false, false};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(expected[i], options.editorOptions[i]) << i;
    EXPECT_FALSE(options.guiThreadCustomProperties);
    EXPECT_FALSE(options.guiThreadProgramChanges);
}

} // namespace
