#include "VST3TestBundle.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/System/FileSystem.h"
#include "Platform/System/UserFolders.h"
#include "Zorvik/Audio/Plugin/IPreset.h"
#include "Zorvik/Audio/VST3Host/CVST3PluginAdapter.h"
#include "Zorvik/System/IFileLoader.h"
#include "Zorvik/System/IFileSaver.h"
#include "RunTestBounded.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

using Zorvik::Audio::VST3Host::CVST3PluginAdapter;

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(VST3Presets, TheRootProgramListGivesOnePresetPerProgramSpreadOverTheRange)
{
    const struct {
        int programs;
        std::vector<double> values;
    } cases[] = {{4, {0.0, 1.0 / 3.0, 2.0 / 3.0, 1.0}}, {1, {0.0}}, {0, {}}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.programs);
        CVST3TestBehaviour behaviour;
        behaviour.Set(0, nullptr, test.programs);
        auto adapter = LoadTestVst3();
        ASSERT_NE(adapter, nullptr);
        auto& presets = adapter->GetPresets();
        ASSERT_EQ(presets.GetCount(), static_cast<int>(test.values.size()));
        for (int i = 0; i < presets.GetCount(); ++i) {
            EXPECT_EQ(std::string(presets.GetAt(i)->GetName()), "Program " + std::to_string(i + 1));
            EXPECT_TRUE(presets.GetAt(i)->Load());
            EXPECT_DOUBLE_EQ(adapter->GetController()->getParamNormalized(104), test.values[i]);
            EXPECT_DOUBLE_EQ(adapter->GetAudioProcessor().GetParams().GetAt(4)->GetValue(), test.values[i])
                << "the parameter object followed";
        }
    }
}

TEST(VST3Presets, APresetFileRestoresBothStates)
{
    Platform::Headless::CHeadlessDriver driver;
    CVST3TestBehaviour behaviour;
    auto adapter = LoadTestVst3();
    ASSERT_NE(adapter, nullptr);
    EXPECT_STREQ(adapter->GetPresetLoader()->GetFileFilter(), "*.vstpreset");
    Zorvik::Tests::TempFolder folder;
    const std::string path = folder.PathOf("a.vstpreset");
    behaviour.SetStates(11, 12);
    ASSERT_TRUE(adapter->GetPresetSaver()->SaveFile(path.c_str()));
    behaviour.SetStates(0, 0);
    ASSERT_TRUE(adapter->GetPresetLoader()->LoadFile(path.c_str()));
    EXPECT_EQ(behaviour.GetLifecycle().componentValue, 11);
    EXPECT_EQ(behaviour.GetLifecycle().controllerValue, 12);

    EXPECT_FALSE(adapter->GetPresetLoader()->LoadFile(folder.PathOf("missing.vstpreset").c_str()));
    EXPECT_FALSE(adapter->GetPresetLoader()->LoadFile(folder.WriteFile("b.vstpreset", "damaged").c_str()));
}

// A FIFO in a preset's place would hold the loading thread for as long as no one writes to it.
TEST(VST3Presets, APresetThatIsNoRegularFileIsNotRead)
{
    if (Zorvik::Tests::RanCurrentTestBounded(60))
        return;
    Platform::Headless::CHeadlessDriver driver;
    CVST3TestBehaviour behaviour;
    auto adapter = LoadTestVst3();
    ASSERT_NE(adapter, nullptr);
    Zorvik::Tests::TempFolder folder;
    const std::string fifo = folder.PathOf("pipe.vstpreset");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(adapter->GetPresetLoader()->LoadFile(fifo.c_str()));
}

TEST(VST3Presets, AFailedSaveLeavesTheFileAsItWas)
{
    Platform::Headless::CHeadlessDriver driver;
    CVST3TestBehaviour behaviour;
    behaviour.Set(TestVst3ComponentStateFails);
    auto adapter = LoadTestVst3();
    ASSERT_NE(adapter, nullptr);
    Zorvik::Tests::TempFolder folder;
    const std::string path = folder.WriteFile("a.vstpreset", "earlier preset");
    EXPECT_FALSE(adapter->GetPresetSaver()->SaveFile(path.c_str()));
    EXPECT_EQ(ReadFile(path), "earlier preset");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.GetPath()), {}), 1) << "nothing left beside it";
    EXPECT_FALSE(adapter->GetPresetSaver()->SaveFile(folder.PathOf("missing/a.vstpreset").c_str()));
}

TEST(VST3Presets, TheDefaultFolderIsTheDocumentsPresetsFolderWhenItExists)
{
    Platform::Headless::CHeadlessDriver driver;
    const std::string documents = Platform::GetDocumentsFolder();
    EXPECT_EQ(std::string(LoadTestVst3()->GetPresetLoader()->GetDefaultFolder()), documents);
    Platform::CreateDirectoryTree((documents + "/VST3 Presets").c_str());
    EXPECT_EQ(std::string(LoadTestVst3()->GetPresetSaver()->GetDefaultFolder()), documents + "/VST3 Presets");
}

} // namespace
