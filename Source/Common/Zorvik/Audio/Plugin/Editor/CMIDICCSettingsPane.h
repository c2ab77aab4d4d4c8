#pragma once

#include "Zorvik/Audio/Plugin/Editor/MIDICCSettingsTable.h"
#include "Zorvik/Audio/Plugin/IMIDICCMessage.h"
#include "Zorvik/Audio/Plugin/IMIDICCSetting.h"
#include "Zorvik/Containers/IConstVector.h"
#include "Zorvik/Containers/IVector.h"
#include "Zorvik/Core/TIValue.h"
#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/GUI/CNativeWidgetEventsHandler.h"
#include "Zorvik/GUI/Widgets/CScrollablePane.h"

#include <memory>
#include <vector>

namespace Zorvik::DataModel::Objects {
class CCaptureParamLink;
class CMultipleCaptureParamLink;
} // namespace Zorvik::DataModel::Objects
namespace Zorvik::GUI {
class CLightWidgetAdapter;
}
namespace Zorvik::Layout {
class CTableLayoutCell;
}
namespace Zorvik::Graphics {
class IFont;
}

namespace Zorvik::Audio::Plugin {


// A page of the settings dialog with one table row per parameter and its MIDI control setting:
// MIDI on, channel, controller, "Learn", response curve, and the controlled range in the
// parameter's own units; on the output page also the automation switch. An "All Parameters"
// row sets a column in every row; "Learn" on a row takes the channel and controller of the
// control changes received while it is down, and releases every other row's. The controls
// write straight into the settings given, which stay the caller's.
class CMIDICCSettingsPane : public GUI::Widgets::CScrollablePane, public GUI::CWidgetEventsTarget {
public:
    using Params = Containers::IConstVector<DataModel::Objects::IConstCaptureParam>;
    using Settings = Containers::IVector<IMIDICCSetting>;

    // The controls of a table row; those the row has not are null.
    using CRowControls = CMIDICCSettingControls;

    // Everything is borrowed and must outlive the page; useGlobal may be null. Rows are made
    // for the parameters that have a setting.
    CMIDICCSettingsPane(IConstMIDICCMessage& lastMessage, const Params& params, Settings& settings,
                        Core::TIValue<bool>* useGlobal);
    CMIDICCSettingsPane(const CMIDICCSettingsPane&) = delete;
    CMIDICCSettingsPane& operator=(const CMIDICCSettingsPane&) = delete;
    ~CMIDICCSettingsPane() override;

    GUI::IWidgetEventsTarget* GetWidgetEventsTarget() override { return this; }
    bool OnCreate(const GUI::IWindowCreateEvent& event) override;
    void OnDestroy(const GUI::IEvent& event) override;

    // With a use-global value, the control is disabled through the link while it is set.
    void LinkEnableToUseGlobal(Core::IEnable& control, DataModel::Objects::CMultipleCaptureParamLink& link);

    // What the window shows, once made.
    const std::vector<CRowControls>& GetRows() const { return m_rows; }
    const CRowControls& GetAllParametersRow() const { return m_allRow; }
    DataModel::GUIWidgets::CGUISysParamCheckBox* GetUseGlobalCheckBox() const { return m_useGlobalCheckBox; }

    // Set by the dialog before the window is made.
    bool isOutput = false;

private:

    // Owned by the page until it tears down.
    template <class T>
    T* Keep(T* binding)
    {
        m_bindings.emplace_back(binding);
        return binding;
    }
    template <class T>
    T* KeepControl(T* control)
    {
        m_controls.emplace_back(control);
        return control;
    }
    DataModel::Objects::CMultipleCaptureParamLink* NewMultipleLink();
    DataModel::Objects::ICaptureParam* NewObject(int type, double min, double max, double defaultValue);
    void AddHeaderRow(CMIDICCSettingsTableBuilder& table, const MIDICCSettingsFonts& fonts);
    void AddAllParametersRow(CMIDICCSettingsTableBuilder& table, const MIDICCSettingsFonts& fonts);
    void AddParameterRow(CMIDICCSettingsTableBuilder& table, const MIDICCSettingsFonts& fonts, int index);
    int GetMinChannel() const { return isOutput ? 1 : 0; }

    IConstMIDICCMessage& m_lastMessage;
    const Params& m_params;
    Settings& m_settings;
    Core::TIValue<bool>* m_useGlobal;
    std::unique_ptr<GUI::CLightWidgetAdapter> m_content;
    std::vector<std::unique_ptr<GUI::IWidget>> m_controls;
    std::vector<std::unique_ptr<DataModel::Objects::IConstCaptureParam>> m_bindings;
    std::vector<std::unique_ptr<DataModel::Objects::CCaptureParamLink>> m_links;
    std::vector<std::unique_ptr<DataModel::Objects::CMultipleCaptureParamLink>> m_multipleLinks;
    // Made by OnCreate, gone with OnDestroy.
    DataModel::Objects::IConstCaptureParam* m_lastChannel = nullptr;
    DataModel::Objects::IConstCaptureParam* m_lastNumber = nullptr;
    DataModel::Objects::CMultipleCaptureParamLink* m_exclusiveLearnLink = nullptr;
    DataModel::Objects::CMultipleCaptureParamLink* m_useGlobalLink = nullptr;
    DataModel::Objects::CMultipleCaptureParamLink* m_allLinks[4] = {};
    DataModel::GUIWidgets::CGUISysParamCheckBox* m_useGlobalCheckBox = nullptr;
    std::vector<CRowControls> m_rows;
    CRowControls m_allRow;
};

} // namespace Zorvik::Audio::Plugin
