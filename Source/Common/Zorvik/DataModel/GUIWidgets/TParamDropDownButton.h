#pragma once

#include "Zorvik/Core/THolder.h"
#include "Zorvik/DataModel/GUIWidgets/CDropDownListButtonAction.h"
#include "Zorvik/DataModel/GUIWidgets/CSkinParamDropDownUserControl.h"

namespace Zorvik::DataModel::GUIWidgets {

// A parameter menu button: an action button (TActionButton, built with an action) whose held
// action pops up the parameter's menu, and whose wheel, arrow, "+"/"-", right-click and "d"
// gestures step or reset the parameter before its own control sees them.
template <class TActionButton>
class TParamDropDownButton : public Core::THolder<CDropDownListButtonAction>, public TActionButton {
public:
    // The parameter is not owned; without one, connect the control later.
    explicit TParamDropDownButton(Objects::ICaptureParam* param = nullptr)
        : TActionButton(&this->m_held),
          m_dropDownControl(&this->GetUserControl(), &this->GetUserControl(), this->m_held.GetControl())
    {
        this->m_held.SetWidget(this);
        if (param != nullptr)
            this->m_held.GetControl().Connect(param);
    }

    GUI::IKeyboardTarget* GetKeyboardHandler() override { return &m_dropDownControl; }
    GUI::IMouseTarget* GetMouseHandler() override { return &m_dropDownControl; }

    CDropDownListButtonAction& GetDropDownAction() { return this->m_held; }
    Controls::CParamControl& GetControl() { return this->m_held.GetControl(); }

private:
    CSkinParamDropDownUserControl m_dropDownControl;
};

} // namespace Zorvik::DataModel::GUIWidgets
