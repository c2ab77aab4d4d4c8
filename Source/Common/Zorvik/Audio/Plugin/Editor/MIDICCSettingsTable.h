#pragma once

#include "Zorvik/DataModel/Objects/CaptureInterfaces.h"
#include "Zorvik/GUI/CLightWidgetAdapter.h"
#include "Zorvik/GUI/CLightWidgetLayoutCell.h"
#include "Zorvik/GUI/CWidget.h"
#include "Zorvik/GUI/CWidgetLayoutCell.h"
#include "Zorvik/Graphics/IFont.h"
#include "Zorvik/Layout/CLayoutOptions.h"
#include "Zorvik/Layout/CTableLayoutCell.h"

#include <memory>

namespace Zorvik::DataModel::GUIWidgets {
class CGUIParamTextControl;
class CGUISysParamCheckBox;
class CGUISysParamDropDownList;
class CGUISysParamTextEditBox;
} // namespace Zorvik::DataModel::GUIWidgets

namespace Zorvik::Audio::Plugin {

// The controls that edit one MIDI CC setting; those not shown are null.
struct CMIDICCSettingControls {
    DataModel::GUIWidgets::CGUISysParamCheckBox* automation = nullptr;
    DataModel::GUIWidgets::CGUISysParamCheckBox* midi = nullptr;
    DataModel::GUIWidgets::CGUISysParamTextEditBox* channel = nullptr;
    DataModel::GUIWidgets::CGUISysParamTextEditBox* number = nullptr;
    DataModel::GUIWidgets::CGUISysParamCheckBox* learn = nullptr;
    DataModel::GUIWidgets::CGUISysParamDropDownList* response = nullptr;
    DataModel::GUIWidgets::CGUIParamTextControl* min = nullptr;
    DataModel::GUIWidgets::CGUIParamTextControl* max = nullptr;
};

// The fonts of the MIDI control page: the default GUI font, a bold copy for the headers and
// an italic copy of that for the "All Parameters" row.
struct MIDICCSettingsFonts {
    MIDICCSettingsFonts();

    const Graphics::IFont& standard;
    std::unique_ptr<Graphics::IFont> header;
    std::unique_ptr<Graphics::IFont> italicHeader;
};

// Fills the page's table one row at a time: native controls are child windows of the content,
// labels light widgets of its root; the table owns every cell.
class CMIDICCSettingsTableBuilder {
public:
    CMIDICCSettingsTableBuilder(Layout::CTableLayoutCell& table, GUI::CLightWidgetAdapter& content)
        : m_table(table), m_content(content)
    {
    }

    void AddRow(int height = -1);
    // Created hidden in the content and placed centred, unless aligned otherwise.
    void AddControl(GUI::CWidget& control, Core::Align::EHAlign align = Core::Align::kHAlignCenter);
    // Owned by the content's root from now on.
    void AddLightWidget(GUI::ILightWidget* widget, Core::Align::EHAlign align = Core::Align::kHAlignCenter);
    void AddLabel(const char* text, const Graphics::IFont& font, Core::Align::EHAlign align);
    // A heading of one or two lines at the top of its cell; no lower line for null.
    void AddHeading(const char* upper, const char* lower, const Graphics::IFont& upperFont,
                    const Graphics::IFont& lowerFont);
    // Two texts side by side in one cell, at its left.
    void AddLabels(const char* first, const char* second, const Graphics::IFont& firstFont,
                   const Graphics::IFont& secondFont);
    void AddEmpty(int count);

private:
    // The texts' cell: each text a light widget of the content's root.
    Layout::CGroupLayoutCell* NewTextGroup(const char* first, const char* second, const Graphics::IFont& firstFont,
                                           const Graphics::IFont& secondFont, Layout::ELayoutType direction);
    Layout::CLayoutOptions Options(Core::Align::EHAlign align, Core::Align::EVAlign vAlign = Core::Align::kVAlignCenter);

    Layout::CTableLayoutCell& m_table;
    GUI::CLightWidgetAdapter& m_content;
};

// The controls a setting's response and range are edited with, on the settings page and in a
// control's own setup window. The response drop-down is 72 by 22 pixels, its 13 curve names
// added once its window exists: from "Fast 5" to "Slow 5" for an input parameter, the other
// way for an output parameter, as the output follows its parameter.
DataModel::GUIWidgets::CGUISysParamDropDownList* NewResponseList(DataModel::Objects::ICaptureParam* binding,
                                                                 const Graphics::IFont& font);
void AddResponseNames(DataModel::GUIWidgets::CGUISysParamDropDownList& list, bool isOutput);
// A channel or controller number box, 30 by 20 pixels: a whole number, without decimals.
DataModel::GUIWidgets::CGUISysParamTextEditBox* NewWholeNumberBox(DataModel::Objects::ICaptureParam* binding);
// One end of the range as text in the parameter's unit, right-aligned, 70 pixels wide and
// as high as its text, dragged 100 pixels over the whole range.
DataModel::GUIWidgets::CGUIParamTextControl* NewRangeControl(DataModel::Objects::ICaptureParam* binding,
                                                             const Graphics::IFont& font);

} // namespace Zorvik::Audio::Plugin
