#pragma once

#include "Zorvik/Core/ICommand.h"

namespace Zorvik::AppEngine {

class CCustomWidgetWrapper;
class CSkinModelFactory;

// Connects a custom widget to the model once the model is linked. While it connects, the widget
// logs to the model factory's log, and the model offers the native widget that hosts it under
// "zorvikUI.current_widget"; both are taken back after. The wrapper belongs to the widget tree.
class CCustomWidgetConnect : public Core::TIReturnCommand<bool> {
public:
    CCustomWidgetConnect(CSkinModelFactory& modelFactory, CCustomWidgetWrapper& wrapper)
        : m_modelFactory(modelFactory), m_wrapper(wrapper)
    {
    }

    // The widget's answer; false without a widget.
    bool Execute() override;

private:
    CSkinModelFactory& m_modelFactory;
    CCustomWidgetWrapper& m_wrapper;
};

} // namespace Zorvik::AppEngine
