#pragma once

#include "Zorvik/Core/CCharString.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/GUI/CWidget.h"
#include "Zorvik/GUI/IButton.h"

#include <memory>

namespace Zorvik::Graphics {
class IFont;
}

namespace Zorvik::GUI::Widgets {

// A push button: the native "Button" control as a widget. It shows its caption, can be the
// default button of its window and notifies a click event. Caption, font and default look set
// before the window exists are applied when it is created.
class CButton : public CWidget, public virtual IButton {
public:
    // 75 x 23 until sized otherwise.
    CButton();
    ~CButton() override;

    Core::IEventProvider* GetClickEvent() { return &m_clickEvent; }
    void SetText(const char* caption);
    const char* GetText() const { return m_caption.GetString(); }
    // Keeps a copy of the font.
    void SetFont(const Graphics::IFont& font);

    // IButton
    void SetDefault(bool isDefault) override;
    void Click() override;

    bool CreateInWidget(IWidget& parent) override;
    void HandleEvent(INativeEvent& event) override;
    Graphics::I2DGraphics* GetGraphics() override { return nullptr; }

protected:
    // Runs at each click, before the click event.
    virtual void OnClicked() {}

private:
    // The click notification the parent reflects back.
    static constexpr Platform::UINT ReflectedCommand = ReflectedMessageBase + Platform::WM_COMMAND;

    Core::CEventProvider m_clickEvent;
    Core::CCharString m_caption;
    bool m_default = false;
    std::unique_ptr<Graphics::IFont> m_font;
};

} // namespace Zorvik::GUI::Widgets
