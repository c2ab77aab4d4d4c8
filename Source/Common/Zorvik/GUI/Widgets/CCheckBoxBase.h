#pragma once

#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/GUI/CWidget.h"
#include "Zorvik/GUI/Widgets/IButtonEventsHandler.h"

namespace Zorvik::GUI::Widgets {

// A check box: the native "Button" control of the automatic check-box kind as a widget. The
// control holds the check state; each click is told to the concrete box's handler, then
// notified through the clicked event.
class CCheckBoxBase : public CWidget {
public:
    // 13 x 13 until sized otherwise.
    CCheckBoxBase();

    Core::IEventProvider* GetClickedEvent() { return &m_clickedEvent; }
    // False before the window exists.
    bool IsChecked() const;
    void SetChecked(bool checked);
    // The push-button look that stays pressed while checked.
    void SetButtonStyle(bool pushLike);

    bool CreateInWidget(IWidget& parent) override;
    void HandleEvent(INativeEvent& event) override;
    Graphics::I2DGraphics* GetGraphics() override { return nullptr; }
    virtual IButtonEventsHandler* GetButtonEventsHandler() = 0;

private:
    // The click notification the parent reflects back.
    static constexpr Platform::UINT ReflectedCommand = ReflectedMessageBase + Platform::WM_COMMAND;

    Core::CEventProvider m_clickedEvent;
    bool m_pushLike = false;
};

} // namespace Zorvik::GUI::Widgets
