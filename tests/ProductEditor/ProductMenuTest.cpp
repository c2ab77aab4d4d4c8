#include "VSTPlugin/VstTestHost.h"
#include "ZorvikExt/VSTModule/ModuleEffect.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Zorvik/Core/CCharString.h"
#include "Zorvik/CoreUtilities/CLogWriter.h"
#include "Zorvik/System/CEndingThreads.h"
#include "Zorvik/System/ModuleAndUserFolders.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/Windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace Vst2 = Platform::Vst2;
using Platform::Headless::CHeadlessDriver;

constexpr int kMenuHostX = 100, kMenuHostY = 80;

// The editor's menu of the product linked into this program, the example installed as the
// program's data folder, after a right click on the panel where no control takes it.
std::vector<std::string> ShowMenu(CHeadlessDriver& driver)
{
    ZorvikTest::CVstTestHost host;
    EXPECT_TRUE(host.InstantiateWith(&ZorvikExt::VSTPlugin::CreateModuleEffect));
    host.Dispatch(Vst2::effOpen);
    host.Dispatch(Vst2::effMainsChanged, 0, 1);
    const Platform::HWND hostWindow = driver.CreateHostWindow(kMenuHostX, kMenuHostY, 400, 260);
    const auto idle = [&] {
        for (int round = 0; round < 4; ++round) {
            driver.AdvanceClock(50);
            host.Dispatch(Vst2::effEditIdle);
            driver.PumpUntilIdle();
        }
    };
    Vst2::ERect* rect = nullptr;
    std::vector<std::string> items;
    if (host.Dispatch(Vst2::effEditGetRect, 0, 0, &rect) == 1 && host.Dispatch(Vst2::effEditOpen, 0, 0, hostWindow) == 1) {
        idle();
        const std::size_t before = driver.GetMenus().GetShown().size();
        driver.Click(kMenuHostX + 8, kMenuHostY + 8, CHeadlessDriver::kRight);
        idle();
        const auto shown = driver.GetMenus().GetShown();
        if (shown.size() > before)
            items = shown[before].items;
        host.Dispatch(Vst2::effEditClose);
    }
    host.Unload();
    Zorvik::System::CEndingThreads::DestroyAll();
    Zorvik::CoreUtilities::CLogWriter::WaitUntilWritten();
    Platform::DestroyWindow(hostWindow);
    return items;
}

bool MenuHas(const std::vector<std::string>& items, const char* item)
{
    return std::find(items.begin(), items.end(), item) != items.end();
}

// What the pages say of the editor's menu: the example's shows no skin choice, no manual, no
// legal information and no update check; a data folder with "manual.pdf" and a folder "Legal"
// shows the manual and the legal information; a second skin in "Skins" brings no skin choice,
// which the product's options do not allow.
TEST(ProductMenu, ShowsTheManualAndTheLegalInformationWhenTheDataFolderHoldsThem)
{
    CHeadlessDriver driver;
    char* text = nullptr;
    Zorvik::System::GetModuleDataFolder(text);
    const std::filesystem::path data(Zorvik::Core::CCharString(text, true).GetString());
    const std::vector<std::string> plain = ShowMenu(driver);
    ASSERT_TRUE(MenuHas(plain, "About")) << "the menu was shown";
    for (const char* item : {"Preset Skin", "User Manual", "Legal Information", "Check for Updates"})
        EXPECT_FALSE(MenuHas(plain, item)) << item;

    std::ofstream(data / "manual.pdf") << "%PDF-1.4\n";
    std::filesystem::create_directory(data / "Legal");
    std::filesystem::copy_file(data / "Skins" / "default.xml", data / "Skins" / "Other.xml");
    const std::vector<std::string> full = ShowMenu(driver);
    std::filesystem::remove(data / "manual.pdf");
    std::filesystem::remove(data / "Legal");
    std::filesystem::remove(data / "Skins" / "Other.xml");
    EXPECT_TRUE(MenuHas(full, "User Manual"));
    EXPECT_TRUE(MenuHas(full, "Legal Information"));
    EXPECT_FALSE(MenuHas(full, "Preset Skin")) << "two skins, no choice";
}

} // namespace
