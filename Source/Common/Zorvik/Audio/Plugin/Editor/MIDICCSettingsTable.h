#pragma once

#include "Zorvik/GUI/CLightWidgetAdapter.h"
#include "Zorvik/GUI/CLightWidgetLayoutCell.h"
#include "Zorvik/GUI/CWidget.h"
#include "Zorvik/GUI/CWidgetLayoutCell.h"
#include "Zorvik/Graphics/IFont.h"
#include "Zorvik/Layout/CLayoutOptions.h"
#include "Zorvik/Layout/CTableLayoutCell.h"

#include <memory>

namespace Zorvik::Audio::Plugin {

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
    void AddEmpty(int count);

private:
    Layout::CLayoutOptions Options(Core::Align::EHAlign align, Core::Align::EVAlign vAlign = Core::Align::kVAlignCenter);

    Layout::CTableLayoutCell& m_table;
    GUI::CLightWidgetAdapter& m_content;
};

} // namespace Zorvik::Audio::Plugin
