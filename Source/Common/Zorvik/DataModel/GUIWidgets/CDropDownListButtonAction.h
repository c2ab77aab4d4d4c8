#pragma once

#include "Zorvik/Core/CEnable.h"
#include "Zorvik/Core/CEventProvider.h"
#include "Zorvik/DataModel/Controls/CParamControl.h"
#include "Zorvik/DataModel/Controls/CParamTextViewer.h"
#include "Zorvik/DataModel/Objects/CActionInfo.h"
#include "Zorvik/DataModel/Objects/CCaptureParam.h"
#include "Zorvik/DataModel/Objects/IConstAction.h"

#include <memory>

namespace Zorvik::GUI {
class ILightWidget;
}

namespace Zorvik::DataModel::GUIWidgets {

// The action of a parameter menu button: a popup menu, at the centre of the button, of every
// position of the parameter by its value text, the current one checked; choosing an item moves
// the parameter there. Shown or dismissed, the menu is one gesture of the parameter. A
// continuous parameter, or one of more positions than a menu can sensibly list, has no menu.
class CDropDownListButtonAction : public virtual Objects::IConstAction, public virtual Core::IEnable {
public:
    // More positions than this show no menu: building it would stall the editor.
    static constexpr int kMaxMenuItems = 4096;

    CDropDownListButtonAction() = default;
    CDropDownListButtonAction(const CDropDownListButtonAction&) = delete;
    CDropDownListButtonAction& operator=(const CDropDownListButtonAction&) = delete;

    // Where the menu is shown; not owned. Without one, or without a native host, no menu.
    void SetWidget(GUI::ILightWidget* widget) { m_widget = widget; }
    Controls::CParamControl& GetControl() { return m_control; }
    // Formats the item texts.
    Controls::CParamTextViewer& GetTextViewer() { return m_textViewer; }

    // The menu; the widget may be deleted while it is open or by the choice (a skin reloaded),
    // and nothing of this action is touched afterwards.
    bool Execute() override;

    bool IsEnabled() const override { return m_enable.IsEnabled(); }
    Core::IEventProvider* GetEnableChangedEvent() override { return m_enable.GetEnableChangedEvent(); }
    void Enable(bool enable) override { m_enable.Enable(enable); }
    bool IsRunning() const override { return m_runningCount > 0; }
    Core::IEventProvider* GetRunningChangedEvent() override { return &m_runningChanged; }
    const Objects::IConstActionInfo& GetInfo() const override { return m_info; }
    Objects::IConstActionInfo& GetInfo() override { return m_info; }

private:
    // False when the action was deleted meanwhile.
    bool ShowMenu();

    Core::CEnable m_enable;
    Objects::CActionInfo m_info;
    // Holds each item's value, in the parameter's description, while its text is made.
    Objects::CCaptureParam m_itemParam;
    int m_runningCount = 0;
    Core::CEventProvider m_runningChanged;
    GUI::ILightWidget* m_widget = nullptr;
    Controls::CParamControl m_control;
    Controls::CParamTextViewer m_textViewer{&m_itemParam};
    // Expires with the action.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Zorvik::DataModel::GUIWidgets
