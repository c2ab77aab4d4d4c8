#pragma once

#include "Zorvik/Core/TCommand.h"
#include "Zorvik/DataModel/Controls/CParamControl.h"
#include "Zorvik/GUI/Widgets/CCheckBoxBase.h"

namespace Zorvik::DataModel::GUIWidgets {

// A check box bound to a parameter (not owned): checked while the parameter's position is
// above 0.5; a click writes position 1 or 0 inside one capture gesture.
class CGUISysParamCheckBox : public GUI::Widgets::CCheckBoxBase {
public:
    explicit CGUISysParamCheckBox(Objects::ICaptureParam* param = nullptr);
    ~CGUISysParamCheckBox() override;

    Controls::CParamControl& GetControl() { return m_control; }
    GUI::IButtonEventsHandler* GetButtonEventsHandler() override { return &m_eventsHandler; }
    // Sets the check mark from the parameter, then redraws.
    void Invalidate() override;
    using CCheckBoxBase::Invalidate;

private:
    class CGUISysParamCheckBoxEventsHandler : public GUI::IButtonEventsHandler {
    public:
        explicit CGUISysParamCheckBoxEventsHandler(CGUISysParamCheckBox& box) : m_box(box) {}
        void OnClick() override;

    private:
        CGUISysParamCheckBox& m_box;
    };

    Controls::CParamControl m_control;
    Core::TCommand<CGUISysParamCheckBox, void> m_positionChangedCommand;
    CGUISysParamCheckBoxEventsHandler m_eventsHandler;
};

} // namespace Zorvik::DataModel::GUIWidgets
