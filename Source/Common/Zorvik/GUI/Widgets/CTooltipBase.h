#pragma once

#include "Zorvik/Core/TArgCommand.h"
#include "Zorvik/Core/TCommand.h"
#include "Zorvik/Core/TIValue.h"
#include "Zorvik/GUI/CWidget.h"

#include <cstdint>
#include <optional>

namespace Zorvik::Graphics {
class IFont;
}

namespace Zorvik::GUI {
class ILightWidget;
}

namespace Zorvik::GUI::Widgets {

// A native tip ("tooltips_class32") shown over a target widget, native or light, with the text
// of a text source (not owned) that it follows. The tip never draws itself: the target's mouse
// events are relayed to the control, which shows and hides the tip.
class CTooltipBase : public CWidget {
public:
    // Style 1 is the balloon, any other the standard tip.
    CTooltipBase(Core::TIConstValue<const char*>& text, int style);
    ~CTooltipBase() override;
    CTooltipBase(const CTooltipBase&) = delete;
    CTooltipBase& operator=(const CTooltipBase&) = delete;

    // The whole window of the target is the tool.
    bool CreateInWidget(IWidget& target) override;
    // The tool is the adapter's window; the pointer over the light widget or over a widget
    // inside it shows the tip (the children, a knob in a panel, take the events).
    bool CreateInLightWidget(ILightWidget& target) override;
    IWidgetEventsTarget* GetWidgetEventsTarget() override { return &m_eventsTarget; }

    // Colours are 0xRRGGBB; set before creation, they and the delays apply at creation.
    void SetBackgroundColor(std::uint32_t rgb);
    void SetTextColor(std::uint32_t rgb);
    // The initial and reshow delays in milliseconds; -1 asks for the defaults.
    void SetDelay(int milliseconds);
    void SetShowTime(int milliseconds);
    // A press over the target shows the tip at once instead of hiding it.
    void SetShowOnClick(bool showOnClick) { m_showOnClick = showOnClick; }
    // Kept as a copy; set before creation, it applies at creation.
    void SetFont(const Graphics::IFont& font);
    // The control's font, owned by the tooltip.
    Graphics::IFont* GetFont();

private:
    class CEventsTarget : public CWidgetEventsTarget {
    public:
        CEventsTarget(CTooltipBase& tooltip, IWidgetEventsTarget& next) : CWidgetEventsTarget(next), m_tooltip(tooltip) {}
        void OnDestroy(const IEvent& event) override;

    private:
        CTooltipBase& m_tooltip;
    };

    bool CreateTooltipWindow(IWidget& widget);
    void OnDestroy();
    void OnTargetEvent(const IEvent& event);
    void OnInnerMouseEvent(const IEvent& event);
    // Whether the widget under the pointer is the light target or lies inside it.
    bool IsPointerOverLightTarget() const;
    void Reactivate();
    void OnTargetMouseOverChanged();
    void OnTargetDeleted();
    void OnTextChanged();
    void SendTipText();
    void RelayMouseMove();
    void Activate(bool active);
    void SendDelay(Platform::WPARAM which, int milliseconds);
    void DropTargetCommands();

    CEventsTarget m_eventsTarget;
    Core::TIArgCommand<const IEvent&>* m_eventCommand = nullptr;
    Core::ICommand* m_mouseOverCommand = nullptr;
    Core::ICommand* m_deletedCommand = nullptr;
    Core::TIArgCommand<const IEvent&>* m_innerEventCommand = nullptr;
    Core::TIArgEventProvider<const IEvent&>* m_innerEvents = nullptr;
    Platform::HWND m_toolWindow = nullptr;
    Core::TIConstValue<const char*>& m_text;
    int m_style;
    bool m_showOnClick = false;
    // What was set before the control existed.
    std::optional<std::uint32_t> m_backgroundColor;
    std::optional<std::uint32_t> m_textColor;
    std::optional<int> m_delay;
    std::optional<int> m_showTime;
    Graphics::IFont* m_font;
    bool m_fontSet = false;
    IWidgetBase* m_target = nullptr;
    ILightWidget* m_lightTarget = nullptr;
    Core::TCommand<CTooltipBase, void> m_textChangedCommand{this, &CTooltipBase::OnTextChanged};
};

} // namespace Zorvik::GUI::Widgets
