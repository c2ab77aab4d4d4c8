#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Zorvik/Audio/Plugin/CAudioPluginDllFilePaths.h"
#include "Zorvik/Audio/Plugin/CPackageInfo.h"
#include "Zorvik/Audio/Plugin/CXMLPresetFile.h"
#include "Zorvik/Audio/Plugin/IPresetFileLoader.h"
#include "Zorvik/System/CModuleInfo.h"
#include "Zorvik/System/FileFunctions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Zorvik::Audio::Plugin;
using Platform::Headless::CHeadlessDriver;

std::string ThisModuleDataFolder()
{
    const std::string path = Zorvik::System::CModuleInfo(Zorvik::System::CModuleInfo::ThisModule).GetFilePath();
    return path.substr(0, path.rfind('/') + 1) + "AudioPluginTests data";
}

TEST(CAudioPluginDllFilePaths, WithoutPackageTheDefaultManufacturerAndTheModuleName)
{
    CHeadlessDriver driver;
    const std::string home = driver.GetHomeFolder();
    const std::string data = ThisModuleDataFolder();
    const CAudioPluginDllFilePaths paths(nullptr);

    EXPECT_EQ(std::string(paths.GetDataFolder()), data);
    EXPECT_EQ(std::string(paths.GetModelFilePath()), data + "/Model/model.model");
    EXPECT_EQ(std::string(paths.GetSharedModelFilePath()), data + "/Model/shared.model");
    EXPECT_EQ(std::string(paths.GetGlobalModelFilePath()), data + "/Model/global.model");
    EXPECT_EQ(std::string(paths.GetManualFilePath()), data + "/manual.pdf");
    EXPECT_EQ(std::string(paths.GetAboutFilePath()), data + "/About/about.xml");
    EXPECT_EQ(std::string(paths.GetDefaultSkinFilePath()), data + "/Skins/default.xml");
    EXPECT_EQ(std::string(paths.GetFactoryPresetsFolder()), data + "/Presets/");
    EXPECT_EQ(std::string(paths.GetFactorySkinsFolder()), data + "/Skins/");
    EXPECT_EQ(std::string(paths.GetLegalFolder()), data + "/Legal/");
    EXPECT_FALSE(Zorvik::System::FileExists(data.c_str())) << "nothing is made in the data folder";

    const std::string settings = home + "/.config/Tarnwick Audio/AudioPluginTests/";
    EXPECT_EQ(std::string(paths.GetGlobalSettingsFolder()), settings);
    EXPECT_EQ(std::string(paths.GetGlobalSettingsFilePath()), settings + "global.pref");
    EXPECT_TRUE(Zorvik::System::IsFolder(settings.c_str())) << "made at construction";

    const std::string user = home + "/Documents/Tarnwick Audio/AudioPluginTests/";
    EXPECT_EQ(std::string(paths.GetUserFolder()), user);
    EXPECT_EQ(std::string(paths.GetUserPresetsFolder()), user + "Presets/");
    EXPECT_EQ(std::string(paths.GetUserSkinsFolder()), user + "Skins/");
    for (const char* folder : {"", "Presets", "Skins"})
        EXPECT_TRUE(Zorvik::System::IsFolder((user + folder).c_str())) << "made at construction: " << folder;
    EXPECT_EQ(std::string(paths.GetUniqueName()), "Tarnwick Audio__");
}

// Construction makes the user folder with its missing parents, its "Skins" and "Presets", and the
// settings folder, for a package, one without a component name, and one without a name.
TEST(CAudioPluginDllFilePaths, APackageNamesTheUserFoldersMadeOnTheDiskAndTheUniqueName)
{
    struct CCase {
        const char* manufacturer;
        const char* name;
        const char* component;
        const char* user;
        const char* uniqueName;
    };
    const CCase cases[] = {
        {"Maker", "Echo", "Stereo", "/Documents/Maker/Echo/Stereo/", "Maker_Echo_Stereo"},
        {"Maker", "Echo", "", "/Documents/Maker/Echo/", "Maker_Echo_"},
        {"Maker", "", "", "/Documents/Maker/AudioPluginTests/", "Maker__"},
        {"", "Echo", "Mono", "/Documents/Tarnwick Audio/Echo/Mono/", "Tarnwick Audio_Echo_Mono"},
    };
    for (const CCase& each : cases) {
        CHeadlessDriver driver;
        const std::string home = driver.GetHomeFolder();
        const CPackageInfo package(each.manufacturer, each.name, each.component);
        const CAudioPluginDllFilePaths paths(&package);

        const std::string user = home + each.user;
        EXPECT_EQ(std::string(paths.GetUserFolder()), user);
        EXPECT_EQ(std::string(paths.GetUserPresetsFolder()), user + "Presets/");
        EXPECT_EQ(std::string(paths.GetUserSkinsFolder()), user + "Skins/");
        for (const char* folder : {"", "Presets", "Skins"})
            EXPECT_TRUE(Zorvik::System::IsFolder((user + folder).c_str())) << user << folder;
        const std::string manufacturer = each.manufacturer[0] != '\0' ? each.manufacturer : "Tarnwick Audio";
        const std::string settings = home + "/.config/" + manufacturer + "/AudioPluginTests/";
        EXPECT_EQ(std::string(paths.GetGlobalSettingsFilePath()), settings + "global.pref")
            << "the settings folder is named after the module, not the package";
        EXPECT_TRUE(Zorvik::System::IsFolder(settings.c_str())) << settings;
        EXPECT_EQ(std::string(paths.GetUniqueName()), each.uniqueName);
    }
}

struct CPresetLoaderLog : IPresetFileLoader {
    bool LoadPresetFile(const char* path, const char* context, int index) override
    {
        loadedPath = path;
        loadedContext = context != nullptr ? context : "<none>";
        loadedIndex = index;
        return true;
    }
    std::string loadedPath;
    std::string loadedContext;
    int loadedIndex = -2;
};

TEST(CXMLPresetFile, NamedAfterItsFileAndLoadedByItsOwner)
{
    CXMLPresetFile preset;
    EXPECT_FALSE(preset.Load()) << "without an owner nothing loads";
    preset.SetFile(4, "/x/Presets/Pads/Warm Pad.preset");
    EXPECT_STREQ(preset.GetName(), "Warm Pad");

    CPresetLoaderLog loader;
    preset.SetOwner(&loader);
    const CXMLPresetFile copy(preset);
    IPreset& asPreset = const_cast<CXMLPresetFile&>(copy);
    EXPECT_TRUE(asPreset.Load());
    EXPECT_EQ(loader.loadedPath, "/x/Presets/Pads/Warm Pad.preset");
    EXPECT_EQ(loader.loadedContext, "<none>");
    EXPECT_EQ(loader.loadedIndex, 4);
    EXPECT_TRUE(preset.Load("Init"));
    EXPECT_EQ(loader.loadedContext, "Init");
}

} // namespace
