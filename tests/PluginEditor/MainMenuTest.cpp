/*
 * Compares the editor's main menu as a single line of text, in which " | " parts the entries, "-"
 * is a separator, "~" marks a greyed entry and braces enclose a sub-menu. The tests vary the files
 * in the data and user folders and the fields of the connection record, then open the menu and
 * compare the text. Changed files show at the next opening, while changes to the record are
 * followed here by a new Connect.
 */
#include "PluginEditor/EditorFixture.h"
#include "PluginEditor/MemoryPresets.h"
#include "PluginEditor/MenuSnapshots.h"
#include "SkinUI/TestHistory.h"

#include "Zorvik/Audio/DSP/CFilterProductInfo.h"

#include "Platform/Win32/WindowGeometry.h"

#include <filesystem>
#include <string>

namespace ZorvikTest {
namespace {

class CMainMenuTest : public CEditorFixture {
protected:
    CMainMenuTest() { record.presetsManager = &presets; }
    // The record points at presets, history and product, which are destroyed before the base
    // class's editor, so the editor lets go of them here.
    ~CMainMenuTest() override
    {
        editor.Close();
        editor.Connect(nullptr);
    }
    // The main menu as it shows now, dismissed.
    std::string MainMenu()
    {
        // The snapshots must exist before the menu opens to record it; if no menu came up, the
        // answer is an empty string.
        CMenuSnapshots menus(driver.GetMenus());
        editor.OpenMenu();
        return menus.shown.empty() ? std::string() : menus.shown.back();
    }
    // The items of the main menu's sub-menu of that name.
    std::string SubMenu(const std::string& menu, const std::string& name)
    {
        const std::size_t start = menu.find(name + "{");
        // A missing sub-menu gives a text that no expected list equals, so the failure message
        // names what was missing.
        if (start == std::string::npos)
            return "(no " + name + ")";
        int depth = 0;
        // Starts on the opening brace and ends where the depth is back at 0, so nested sub-menus
        // stay whole: "Presets{A | B{C}}" gives "A | B{C}".
        for (std::size_t i = start + name.size(); i < menu.size(); ++i) {
            depth += menu[i] == '{' ? 1 : menu[i] == '}' ? -1 : 0;
            if (depth == 0)
                return menu.substr(start + name.size() + 1, i - start - name.size() - 1);
        }
        // Reached only when the braces do not balance; the whole text then shows in the failure.
        return menu;
    }

    CMemoryPresets presets;
    CTestHistory history;
    Zorvik::Audio::DSP::CFilterProductInfo product{"Tarnwick Audio", "Gain", "1.0", "2026", "", 0};
};

TEST_F(CMainMenuTest, EveryPartInItsPlace)
{
    // The list below shows this file as "R&&D Skin", with the first letter raised and the
    // ampersand doubled.
    Write("data/Skins/r&D Skin.xml", SizedSkin(10, 10));
    Write("user/Skins/Mine.xml", SizedSkin(10, 10));
    Write("data/Manual.pdf", "");
    Write("data/Legal/licence.txt", "");
    record.historyManager = &history;
    record.productInfo = &product;
    editor.Connect(&record);
    ASSERT_TRUE(editor.Open(host));
    const std::string menu = MainMenu();
    // The sub-menus' contents are pasted in from the menu itself, so this compares only the order
    // of the top level; the contents are checked separately below.
    EXPECT_EQ(menu, "Presets{" + SubMenu(menu, "Presets") + "} | - | Preset Skin{" + SubMenu(menu, "Preset Skin") +
                        "} | - | ~Undo | ~Redo | - | Preset Settings... | Global Settings... | - | User Manual | "
                        "~Check for Updates | - | Legal Information | About");
    // rfind with position 0 tests for a prefix, leaving the rest of the sub-menu open.
    EXPECT_EQ(SubMenu(menu, "Presets").rfind("~(None) | - | MIDI Program Change{", 0), 0u);
    // Each "&" shows as such, none a mnemonic; factory skins, then the user's.
    EXPECT_EQ(SubMenu(menu, "Preset Skin"),
              "Default | R&&D Skin | - | Mine | - | Use Global Skin | Load... | - | Save As Global Skin");
}

TEST_F(CMainMenuTest, WhatTheMenuLeavesOut)
{
    ASSERT_TRUE(editor.Open(host));
    const std::string plain = "Preset Settings... | Global Settings... | - | About";
    // Without an undo history the separator stays; no manual, no legal folder.
    const std::string menu = MainMenu();
    // Cuts off everything up to the last sub-menu's closing brace, leaving the plain entries at
    // the end.
    EXPECT_EQ(menu.substr(menu.rfind('}') + 1), " | - | - | " + plain);

    editor.UseGlobalSkin();
    EXPECT_EQ(SubMenu(MainMenu(), "Preset Skin"), "Default | - | ~Use Global Skin* | Load... | - | ~Save As Global Skin");

    std::filesystem::remove(paths.GetDefaultSkinFilePath());
    EXPECT_EQ(SubMenu(MainMenu(), "Preset Skin").rfind("~Use Global Skin* | Load...", 0), 0u) << "no skins installed";

    // Differs from the fixture's product only in the case of the maker's first letter, yet the
    // update check is not offered.
    const Zorvik::Audio::DSP::CFilterProductInfo others("tarnwick Audio", "Gain", "1.0", "2026", "", 0);
    record.productInfo = &others;
    record.options.editorOptions[0] = false;
    record.presetsManager = nullptr;
    editor.Connect(&record);
    ASSERT_TRUE(editor.Open(host));
    EXPECT_EQ(MainMenu(), "- | " + plain) << "no presets, no skin choice, another maker";
}

// The data folder is looked at each time the menu opens: a manual installed while the editor is
// open is offered, and can be chosen, at once; one taken away is no longer offered.
TEST_F(CMainMenuTest, TheManualIsLookedForEachTimeTheMenuOpens)
{
    ASSERT_TRUE(editor.Open(host));
    EXPECT_EQ(MainMenu().find("User Manual"), std::string::npos);
    // An empty file is enough, as its presence alone makes the entry appear.
    const std::string manual = Write("data/Manual.pdf", "");
    EXPECT_NE(MainMenu().find(" | - | User Manual | "), std::string::npos) << "enabled";
    std::filesystem::remove(manual);
    EXPECT_EQ(MainMenu().find("User Manual"), std::string::npos);
}

TEST_F(CMainMenuTest, ARightClickOnTheSkinOpensTheMenuAtThePointer)
{
    ASSERT_TRUE(editor.Open(host));
    CMenuSnapshots menus(driver.GetMenus());
    Platform::RECT frame{};
    Platform::GetWindowRect(editor.GetSystemWindow(), &frame);
    driver.Click(frame.left + 30, frame.top + 20, Platform::Headless::CHeadlessDriver::kRight);
    driver.PumpUntilIdle();
    // One click must open one menu, not a second one as well.
    ASSERT_EQ(menus.points.size(), 1u);
    EXPECT_EQ(menus.points[0].x, frame.left + 30);
    EXPECT_EQ(menus.points[0].y, frame.top + 20);

    // "About", the last entry, with no about skin: the box.
    driver.GetMenus().AddChoice({static_cast<int>(driver.GetMenus().GetShown().back().items.size()) - 1});
    // The choice queued above is the last index of the menu just shown, for example 7 of 8
    // entries, so the right click has to come first.
    editor.OpenMenu();
    driver.PumpUntilIdle();
    ASSERT_FALSE(driver.GetMessageBoxes().GetShown().empty());
    EXPECT_EQ(driver.GetMessageBoxes().GetShown().back().caption, "About This Plug-in");
}

} // namespace
} // namespace ZorvikTest
