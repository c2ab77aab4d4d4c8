#pragma once

#include "Zorvik/Core/THolder.h"
#include "Zorvik/DataModel/Controls/CParamTextViewer.h"
#include "Zorvik/GUI/Widgets/CTooltipBase.h"

namespace Zorvik::DataModel::GUIWidgets {

// A tip showing a parameter's current value as text; the skin builder may connect the
// parameter later through the viewer.
class CGUISysParamTooltip : public Core::THolder<Controls::CParamTextViewer>, public GUI::Widgets::CTooltipBase {
public:
    explicit CGUISysParamTooltip(Objects::IConstCaptureParam* param = nullptr, int style = 0)
        : CTooltipBase(m_held, style)
    {
        if (param != nullptr)
            m_held.Connect(param);
    }

    Controls::CParamTextViewer& GetTextViewer() { return m_held; }
};

} // namespace Zorvik::DataModel::GUIWidgets
