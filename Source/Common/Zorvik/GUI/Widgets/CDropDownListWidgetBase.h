#pragma once

#include "Zorvik/GUI/CWidget.h"
#include "Zorvik/GUI/Widgets/IDropDownListEventsHandler.h"

#include <memory>

namespace Zorvik::Graphics {
class IFont;
}

namespace Zorvik::GUI::Widgets {

// A drop-down list: the native "ComboBox" control in its drop-down-list form as a widget. Its
// items live in the control: before the window exists item operations do nothing and answer 0,
// and the items go with the window. The control's selection notifications go to the events
// handler the concrete list supplies.
class CDropDownListWidgetBase : public CWidget {
public:
    // 75 x 23 until sized otherwise.
    CDropDownListWidgetBase();
    ~CDropDownListWidgetBase() override;

    // The new item's index.
    int AddItem(const char* text);
    int GetItemCount() const;
    // -1 when none is selected.
    int GetSelection() const;
    // Raises no notification; -1 clears the selection.
    void SetSelection(int index);
    void ReserveItems(int count, int bytes);
    void RemoveAllItems();
    // Keeps a copy of the font.
    void SetFont(const Graphics::IFont& font);

    bool CreateInWidget(IWidget& parent) override;
    void HandleEvent(INativeEvent& event) override;
    Graphics::I2DGraphics* GetGraphics() override { return nullptr; }
    virtual IDropDownListEventsHandler* GetEventsHandler() = 0;

private:
    // The selection notifications the parent reflects back.
    static constexpr Platform::UINT ReflectedCommand = ReflectedMessageBase + Platform::WM_COMMAND;

    Platform::LRESULT Send(Platform::UINT message, Platform::WPARAM wParam, Platform::LPARAM lParam) const;

    std::unique_ptr<Graphics::IFont> m_font;
};

} // namespace Zorvik::GUI::Widgets
