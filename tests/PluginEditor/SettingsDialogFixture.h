/*
 * Sets up a settings dialog on its own, without an editor, over values that the test can read and
 * change directly. Make() builds the dialog hidden and Open() also creates and shows it; each
 * replaces the dialog before it, so references to its pages and controls end there. The dialog
 * works on the fixture's own objects, which is why it is closed before they are resized or
 * destroyed.
 */
#pragma once

#include "Zorvik/Audio/Plugin/CMIDICCMessage.h"
#include "Zorvik/Audio/Plugin/CMIDICCSetting.h"
#include "Zorvik/Audio/Plugin/Editor/CPluginSettingsDialog.h"
#include "Zorvik/Core/TValue.h"
#include "Zorvik/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "Zorvik/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Zorvik/CoreUtilities/TDynamicCollection.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"

#include "GUI/DialogDriving.h"
#include "GUI/TestWidget.h"
#include "PluginEditor/TestParams.h"

#include "Platform/Backends/Headless/CHeadlessDriver.h"
#include "Platform/Win32/Constants.h"
#include "Platform/Win32/WindowConstants.h"
#include "Platform/Win32/WindowGeometry.h"
#include "Platform/Win32/Windows.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ZorvikTest {

// Parameters, their settings, a last message and a host
// window that owns the dialog; the driver clicks and types into the dialog's controls.
class CSettingsDialogFixture : public ::testing::Test {
protected:
    CSettingsDialogFixture()
    {
        CTestWidget::RegisterClass();
        // The class has to be registered before this call. The window is given the address of the
        // host widget, so it must be destroyed while that member still exists.
        host = Platform::CreateWindowEx(0, CTestWidget::ClassName, "", Platform::WS_POPUP | Platform::WS_VISIBLE, 0, 0,
                                        200, 100, nullptr, nullptr, nullptr, &hostWidget);
        SetCounts(3, 3, 2, 2);
    }
    ~CSettingsDialogFixture() override
    {
        // From the inside out: the dialog is owned by the host window, and a window class can be
        // unregistered only when no window of it is left.
        dialog.reset();
        Platform::DestroyWindow(host);
        Platform::UnregisterClass(CTestWidget::ClassName, nullptr);
    }

    // Closes the dialog, which reads them.
    void SetCounts(int inputParams, int inputCount, int outputParams, int outputCount)
    {
        dialog.reset();
        inputParams_.Resize(inputParams);
        outputParams_.Resize(outputParams);
        inputSettings.GetVector().Resize(inputCount, true);
        outputSettings.GetVector().Resize(outputCount, true);
    }
    // The preset dialog's values (flags) or the global one's (refresh rate), created hidden.
    Zorvik::Audio::Plugin::CPluginSettingsDialog& Make(bool preset, bool showSkinChoice = true)
    {
        // Done by hand because the assignment below would destroy the old dialog only after the
        // new one was built, and both would exist for a moment.
        dialog.reset();
        // The null pointers decide the kind of dialog: the global one gets the refresh rate and no
        // flags, the preset one three flags and no refresh rate.
        dialog = std::make_unique<Zorvik::Audio::Plugin::CPluginSettingsDialog>(
            message, skinPath, inputParams_, inputSettings, outputParams_, outputSettings,
            preset ? nullptr : &refreshRate, preset ? &useGlobalSkin : nullptr, preset ? &inputDefault : nullptr,
            preset ? &outputDefault : nullptr);
        // Set before the dialog is created, so the pages are built accordingly.
        dialog->SetShowSkinChoice(showSkinChoice);
        return *dialog;
    }
    Zorvik::Audio::Plugin::CPluginSettingsDialog& Open(bool preset, bool showSkinChoice = true)
    {
        Make(preset, showSkinChoice);
        EXPECT_TRUE(dialog->Create(host));
        dialog->Show(true);
        driver.PumpUntilIdle();
        return *dialog;
    }

    void Click(Zorvik::GUI::CWidgetRoot& widget) { ClickControl(driver, widget); }
    void Type(Zorvik::GUI::Widgets::CTextEditBoxBase& box, const char* text) { TypeInto(driver, box, text); }
    void Choose(Zorvik::GUI::CWidgetRoot& list, int item) { ChooseItem(driver, list, item); }

    // Declared first and so destroyed last: it outlives the widget and the dialog that run on it.
    Platform::Headless::CHeadlessDriver driver;
    CTestWidget hostWidget;
    Platform::HWND host = nullptr;
    Zorvik::Audio::Plugin::CMIDICCMessage message;
    // A path with no file behind it, for the tests that need one.
    Zorvik::DataModel::CCaptureText skinPath{"/nowhere/skin.xml"};
    CTestParams inputParams_;
    CTestParams outputParams_;
    CTestSettings inputSettings;
    CTestSettings outputSettings;
    Zorvik::Core::TValue<double> refreshRate{20.0};
    Zorvik::Core::TValue<bool> useGlobalSkin{false};
    Zorvik::Core::TValue<bool> inputDefault{false};
    Zorvik::Core::TValue<bool> outputDefault{false};
    // Declared after the values it works on, so it is destroyed before them in any case.
    std::unique_ptr<Zorvik::Audio::Plugin::CPluginSettingsDialog> dialog;
};

} // namespace ZorvikTest
