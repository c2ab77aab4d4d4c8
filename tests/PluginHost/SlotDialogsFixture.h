/*
 * Drives the slot's dialogs without a user. The constructor completes the model and makes the
 * action, so a test can start straight away. What the headless driver has shown is read through
 * TakeBoxes and TakeFileDialogs, which each remember how far they have read. AnswerSelection
 * prepares a script that notes what the selection dialog offers in `selection` and then types the
 * given keys.
 */
#pragma once

#include "SlotWindowFixture.h"

#include "GUI/CModalScript.h"
#include "TempFolder.h"

#include "Zorvik/Audio/PluginHost/CParamsMappingTable.h"
#include "Zorvik/Audio/PluginHost/CPluginEditorWindow.h"
#include "Zorvik/GUI/Dialogs/CDropDownDialog.h"
#include "Zorvik/GUI/WidgetWindowFunctions.h"
#include "Zorvik/GUI/WindowProperties.h"
#include "Zorvik/GUI/Widgets/CDropDownListWidgetBase.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/CommonControls.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/Messages.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/WindowState.h"
#include "Platform/Win32/Windows.h"

#include <string>
#include <vector>

namespace PluginHostTests {

// What the selection dialog offered.
struct CShownSelection {
    std::string title;
    std::vector<std::string> items;
};

// The slot in a shown skin window, with the VST path string "vst_path", the mapping property
// "map" and the show-editor parameter "show"; the headless driver answers the file dialogs and
// records the boxes, a modal script the selection dialog.
class CSlotDialogsFixture : public CSlotWindowFixture {
protected:
    CSlotDialogsFixture()
    {
        // All these objects must be in the model before Make, which connects the action to them by
        // id.
        model.AddString("vst_path", vstPath, nullptr, true);
        model.AddCustomProperty("map", mapping, nullptr, true);
        show->GetWritableInfo().SetMax(1.0);
        model.AddCaptureParam("show", show, nullptr, true);
        Make({{"plugin_show_editor_param_id", "show"}, {"vst_path_string_id", "vst_path"},
              {"param_mapping_property_id", "map"}});
    }
    // Variant("TestVst2") gives the path of TestVst2.so in the folder set at build time.
    static std::string Variant(const char* name) { return std::string(ZORVIK_TEST_VST2_FOLDER) + "/" + name + ".so"; }

    // The boxes shown since the last call, each as "caption: text".
    std::vector<std::string> TakeBoxes()
    {
        // The driver's list keeps growing, and m_boxesSeen is the index of the first box not yet
        // returned: with 2 seen and 3 shown, the third is returned and the count becomes 3.
        std::vector<std::string> boxes;
        const auto shown = driver.GetMessageBoxes().GetShown();
        for (std::size_t i = m_boxesSeen; i < shown.size(); ++i)
            boxes.push_back(shown[i].caption + ": " + shown[i].text);
        m_boxesSeen = shown.size();
        return boxes;
    }
    // The file dialogs shown since the last call.
    std::vector<Platform::CFileDialogSettings> TakeFileDialogs()
    {
        auto shown = driver.GetFileDialogs().GetShown();
        // Copies the tail that starts at the first unseen dialog. The cast gives the signed offset
        // that iterators take.
        std::vector<Platform::CFileDialogSettings> fresh(shown.begin() + static_cast<long>(m_dialogsSeen), shown.end());
        m_dialogsSeen = shown.size();
        return fresh;
    }

    // Answers the next selection dialog with the keys, recording what it offered.
    ZorvikTest::CModalScript AnswerSelection(std::vector<int> keys)
    {
        // The keys are captured by value because the script runs after this function has returned.
        // It also captures the fixture, which must still exist by then.
        return ZorvikTest::CModalScript([this, keys] {
            auto* dialog = dynamic_cast<Zorvik::GUI::Dialogs::CDropDownDialog*>(
                Zorvik::GUI::GetWindowBaseOfWindow(Platform::GetActiveWindow()));
            // A failure here leaves just the script: no key is typed, and `selection` keeps what
            // it held before.
            ASSERT_NE(dialog, nullptr);
            // The title and items are copied before the keys are typed, since a key may change or
            // close the dialog.
            selection.title = dialog->GetTitle();
            selection.items = ItemsOf(*dialog);
            for (int key : keys)
                driver.TypeKey(key);
            // Lets the typed keys take effect before the script ends.
            driver.PumpUntilIdle();
        });
    }

    std::string SlotName() const { return name->GetValue(); }

    Zorvik::DataModel::Objects::CCaptureString* vstPath = new Zorvik::DataModel::Objects::CCaptureString;
    Zorvik::DataModel::Objects::CCaptureCustomProperty* mapping =
        new Zorvik::DataModel::Objects::CCaptureCustomProperty;
    Zorvik::DataModel::Objects::CCaptureParam* show = new Zorvik::DataModel::Objects::CCaptureParam;
    CShownSelection selection;
    Zorvik::Tests::TempFolder folder;

private:
    static std::vector<std::string> ItemsOf(Zorvik::GUI::Dialogs::CDropDownDialog& dialog)
    {
        std::vector<std::string> items;
        // Walks the direct children of the dialog's content, not their own children. Items of
        // several lists would follow one another in the result.
        for (Platform::HWND child = Platform::GetWindow(dialog.GetContent()->GetSystemObject(), Platform::GW_CHILD);
             child != nullptr; child = Platform::GetWindow(child, Platform::GW_HWNDNEXT)) {
            auto* list = dynamic_cast<Zorvik::GUI::Widgets::CDropDownListWidgetBase*>(
                Zorvik::GUI::GetWidgetOfWindow(child));
            // A child that is no drop-down list leaves `list` null and is passed over.
            for (int i = 0; list != nullptr && i < list->GetItemCount(); ++i) {
                // CB_GETLBTEXT is not told the buffer's size, so an item's text may have at most
                // 255 characters before its closing null.
                char text[256] = {};
                Platform::SendMessage(child, Platform::CB_GETLBTEXT, static_cast<Platform::WPARAM>(i),
                                      reinterpret_cast<Platform::LPARAM>(text));
                items.emplace_back(text);
            }
        }
        return items;
    }

    std::size_t m_boxesSeen = 0;
    std::size_t m_dialogsSeen = 0;
};

} // namespace PluginHostTests
